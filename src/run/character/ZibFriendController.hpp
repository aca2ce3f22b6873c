#pragma once

#include <array>
#include <limits>
#include <string>

#include "run/character/ZibRunnerController.hpp"

namespace zib {

// The companion: the player's toy running `distanceGap` ahead of the cat on the same track. It reuses the
// runner's whole frame and steers itself, once per physics step, from the placed row a few units ahead: a
// lane, a jump, a roll or a rolling jump over ground traps. It never dies from a hit; at the stage's end it
// stops before the wall, turns round and is knocked away by the cat.
class ZibFriendController : public ZibRunnerController {
public:
    ZibFriendController() = default;
    ZibFriendController(const ZibFriendController& other);

    // The lead it keeps over the player, and how far around it ground traps are looked for in a rolling jump.
    float maxDistance = 10.0f;
    float check_radius_ = 30.0f;
    // The lead now (hides the runner's constant): grows back toward maxDistance by one unit a second.
    float distanceGap = 10.0f;
    Transistor distanceGapUpdater;
    bool isRunning = false;
    engine::Ref<engine::Animator> m_toyAnimator;

    // Called with the player's track distance when the player's start routine ends.
    void SetFriendAndStartRunning(float startZ);
    // The finish routine at the stage's end; the cat's finish waits for it to turn round.
    void FinishRun() override;
    // The cat reached it: it flies up and forward.
    void BlowUP_Dead();
    void OnStateChanged(IRunState::STATE s) override;

    // The steering of one physics step (public for tests that drive it by hand).
    void AutoPlay();
    void Fly();
    // The lane the cells of a row steer to from lane `current`: the last "L" cell within one lane of the lane it
    // started from wins.
    static int LaneHint(const std::array<std::string, 3>& cells, int current);

    // The distance of the row read last (each row steers once).
    float focusedRowZ() const { return m_focusedRowZ; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    float ForwardStep(float dt) override;
    void OnModelBound() override;

private:
    engine::Routine FinishRoutine();
    void PlayToy(std::string_view state, float fade = 0.0f);
    bool CastSide(const engine::Vector3& origin, float side) const;
    bool GroundTrapAhead() const;
    // The stage's stop wall lies within its finish look ahead.
    bool EndWallAhead() const;

    float m_focusedRowZ = -std::numeric_limits<float>::infinity();
};

} // namespace zib
