#pragma once

#include <functional>

#include "engine/core/Component.hpp"

namespace testsupport {

// A component that runs a test's function in its Update, to act from a chosen
// place in the frame's update order.
class UpdateHook : public engine::Component {
public:
    std::function<void()> onUpdate;
    void Update() override
    {
        if (onUpdate)
            onUpdate();
    }
};

} // namespace testsupport
