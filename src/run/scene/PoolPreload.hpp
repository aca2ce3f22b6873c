#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"

namespace zib {

// Makes the pools' idle instances before the first run, so a run does not build copies of templates while it
// plays (a copy is a whole object tree: a hitch and a burst of allocations in the frame that needs it).
class PoolPreload final : public engine::Component {
public:
    struct Entry {
        std::string pool;
        std::string name;
        int count = 0;
    };
    std::vector<Entry> entries;

    PoolPreload() = default;
    PoolPreload(const PoolPreload& other) : engine::Component(other), entries(other.entries) {}

protected:
    // After every template pool registered (they do in Awake).
    void Start() override;
};

} // namespace zib
