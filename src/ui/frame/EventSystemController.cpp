/*
 * Turns a physical drag distance into the event system's pixel threshold, once, on waking.
 */
#include "ui/frame/EventSystemController.hpp"

#include "engine/core/Input.hpp"
#include "engine/ui/EventSystem.hpp"

namespace zib {

int EventSystemController::ThresholdPixels(float dragThresholdCM, float dpi)
{
    // The cast cuts the fraction off: 0.5 cm at 160 dpi is 31.49, so 31 pixels.
    return static_cast<int>(dragThresholdCM * dpi / inchToCm);
}

void EventSystemController::Awake()
{
    engine::EventSystem::current().SetPixelDragThreshold(ThresholdPixels(dragThresholdCM, engine::Screen::dpi()));
}

} // namespace zib
