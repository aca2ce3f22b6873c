#pragma once

#include "engine/core/Component.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// Sets the UI's drag threshold to the same distance on every screen density when it is created: a press
// that moves less than dragThresholdCM is still a tap.
class EventSystemController final : public Component {
public:
    static constexpr float inchToCm = 2.54f;
    // Scene value.
    float dragThresholdCM = 0.5f;

    // The threshold in whole pixels for a screen of `dpi` dots per inch.
    static int ThresholdPixels(float dragThresholdCM, float dpi);

protected:
    void Awake() override;
};

} // namespace zib
