#pragma once

#include "run/character/ZibRunnerController.hpp"

namespace zib {

// The companion runner: the runner's frame, closing on its place `distanceGap` ahead of the player. Its
// steering and sequences come with the companion's own behaviour; until then it only keeps its place.
class ZibFriendController : public ZibRunnerController {
public:
    ZibFriendController() = default;
    ZibFriendController(const ZibFriendController& other) : ZibRunnerController(other) {}

    // Starts running from just behind its place ahead of the player at z.
    void SetFriendAndStartRunning(float playerZ);

protected:
    float ForwardStep(float dt) override;
};

} // namespace zib
