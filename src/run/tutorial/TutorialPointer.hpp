#pragma once

#include <array>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {
class Animator;
class GameObject;
class Transform;
} // namespace engine

namespace zib {

class TutorialController;

// The tutorial's pointer on the screen: the pointer model (a gloved hand with a trail, whose animator plays the
// swipe the step asks for) drawn big over the run on a canvas of its own, in the middle of the screen just below
// the runner, with a dark outline and an arrow along the swipe. Being a screen overlay, nothing of the scene (the cat
// above all) can stand in front of it. It follows what the animator plays: the arrow of the asked direction, and
// the hand's path centred on the screen.
class TutorialPointer final : public engine::Component {
public:
    // Model units to canvas units: the hand is about 1.7 units tall (190 canvas units, a sixth of the screen's
    // height) and slides 1.5 units (165) along the swipe.
    static constexpr float kUnit = 110.0f;
    // The middle of the hand's path, from the screen's centre in canvas units: just below the runner, where the
    // thumb swipes, leaving the runner and the obstacle ahead in view.
    static constexpr engine::Vector2 kCentre{0.0f, -340.0f};

    // Builds the pointer's canvas, gives the tutorial the pointer's animator and the canvas (which the tutorial
    // destroys when it is done), and returns the canvas; none when the pointer model is missing.
    static engine::GameObject* Build(TutorialController& tutorial);

    // The swipe direction an animator state shows (screen x right, y up); zero for "Hidden" or any other state.
    static engine::Vector2 DirectionOf(std::string_view state);

    TutorialPointer() = default;
    TutorialPointer(const TutorialPointer& other);

    engine::Ref<engine::Animator> i_animator;
    engine::Ref<engine::Transform> i_model;
    // Right, up, left, down.
    std::array<engine::Ref<engine::GameObject>, 4> i_arrows;

protected:
    void LateUpdate() override;
};

} // namespace zib
