#pragma once

#include "support/MainSceneHarness.hpp"

namespace popuptest {

// The harness stepping frames of `frameSeconds` (the popups' timers are checked at 1/30, 1/60 and 1/144 s).
inline testsupport::MainSceneHarness::Options AtStep(double frameSeconds)
{
    testsupport::MainSceneHarness::Options o;
    o.frameSeconds = frameSeconds;
    return o;
}

} // namespace popuptest
