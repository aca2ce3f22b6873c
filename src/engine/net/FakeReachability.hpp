#pragma once

#include "engine/net/Reachability.hpp"

namespace engine {

// Tests say what the answer is.
class FakeReachability final : public Reachability {
public:
    explicit FakeReachability(bool reachable = true) : m_reachable(reachable) {}
    bool IsReachable() const override { return m_reachable; }
    void SetReachable(bool reachable) { m_reachable = reachable; }

private:
    bool m_reachable;
};

} // namespace engine
