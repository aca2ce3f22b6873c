// The hooks the runner's parts share, in their plainest form: a mode is a flag, an animation is played on the
// model's state machine, effects come from the effect manager and follow nobody. The moving modes and
// sequences replace these with their full behaviour.
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Renderer.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/object/EffectManager.hpp"

namespace zib {

engine::Animator* ZibRunnerController::animator() const
{
    return m_animator.get();
}

void ZibRunnerController::SetMovingType(MOVING_TYPE m, bool on, float /*duration*/)
{
    if (m == MOVING_TYPE::FOOT)
        return;
    m_movingTypeOn[static_cast<size_t>(m)] = on;
}

void ZibRunnerController::PlayAnimation(std::string_view state, float fade, float normalizedTime, int layer)
{
    PlayAnimationWithoutMovingType(state, fade, normalizedTime, layer);
}

void ZibRunnerController::PlayAnimationWithoutMovingType(std::string_view state, float fade, float normalizedTime,
                                                         int layer)
{
    engine::Animator* a = m_animator.get();
    if (!a)
        return;
    if (fade <= 0.0f)
        a->Play(state, layer, normalizedTime);
    else
        a->CrossFade(state, fade, layer, normalizedTime);
}

void ZibRunnerController::SetAnimationBool(std::string_view param, bool value)
{
    if (engine::Animator* a = m_animator.get())
        a->SetBool(param, value);
}

void ZibRunnerController::SetAnimationInt(std::string_view param, int value)
{
    if (engine::Animator* a = m_animator.get())
        a->SetInteger(param, value);
}

void ZibRunnerController::AttachEffect(std::string_view /*effectName*/, float /*destroyTime*/,
                                       const engine::Vector3& /*offset*/)
{
}

void ZibRunnerController::DetachEffect(std::string_view /*effectName*/) {}

void ZibRunnerController::SetActiveRenderer(bool isOn)
{
    if (engine::GameObject* model = m_model.get())
        engine::Renderer::SetEnabledBelow(model, isOn);
}

void ZibRunnerController::CreateTapCoin() {}

} // namespace zib
