#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "data/content/ZibInGameObjectType.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/math/Vector2.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/manager/InGameManager.hpp"

namespace engine {
class Animator;
class GameObject;
} // namespace engine

namespace zib {

// The first-run tutorial on the player runner: five steps, each freezing the game when the runner comes up to
// its kind of obstacle and showing the swipe to make; only that swipe unfreezes the game and moves the runner.
// During PLAYING_TUTORIAL it takes the touches (and arrow keys) itself; the regular input acts only in PLAYING.
class TutorialController : public engine::Component, public IStateReceiver {
public:
    enum class SWIPE_TYPE : int32_t { LEFT = 0, RIGHT = 1, LEFT_CLIMB = 2, RIGHT_CLIMB = 3, UP = 4, DOWN = 5 };
    struct RunStep {
        ZibInGameObjectType objType;
        SWIPE_TYPE swipeType;
    };
    static constexpr size_t kStepCount = 5;
    static constexpr float kLookAhead = 7.0f;
    static constexpr float kCompletionDelay = 0.2f;

    TutorialController() = default;
    TutorialController(const TutorialController& other);

    // Scene values.
    float minSwipeInch = 0.03f;
    engine::Ref<engine::Animator> i_aniPointer;
    engine::Ref<engine::GameObject> i_pointerObject;

    float minSwipeDistancePixels = 0.0f;
    engine::Ref<ZibRunnerController> runner;
    std::array<RunStep, kStepCount> runSteps{};
    size_t currentdRunStepID = 0;
    TrackObjectRef frontObj;
    TrackObjectRef leftObj;
    TrackObjectRef rightObj;
    engine::Vector2 touchStartPos;
    bool m_bDrag = false;

    void OnStateChanged(IRunState::STATE s) override;
    // The screen swipe's angle (as the input's: 0 toward the up-right diagonal, clockwise) against the step.
    static bool CheckTouchCorrectly(float angle, const RunStep& step);
    void SwipeGesture(float angle);
    void MoveCharacter(SWIPE_TYPE swipe);
    void PlayPointer(std::string_view state);
    // The tutorial holds the game still, waiting for the step's swipe.
    bool isFrozen() const { return m_frozen; }
    bool isFinished() const { return m_completing; }

    // Pointer events (screen pixels, y up), as the touch receiver delivers them.
    void OnPointerDown(engine::Vector2 position);
    void OnPointerMove(engine::Vector2 position);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Watch();
    void WatchSide(engine::Transform* probe, TrackObjectRef& seen, SWIPE_TYPE climb, std::string_view pointer);
    void Freeze(std::string_view pointer);
    void PollInput();
    engine::Routine Completion();
    bool Watching() const;

    bool m_frozen = false;
    bool m_completing = false;
    bool m_touching = false;
    int m_finger = -1;
};

} // namespace zib
