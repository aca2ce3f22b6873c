/*
 * Turns events from animation clips into game actions, in two independent components.
 * AnimatorProcessor maps the event's number to the special jump's steps: the start slows time,
 * lowers the music pitch and pushes track objects away, and the landing restores normal speed and
 * pitch. AnimationEvent instead walks through a list of registered callbacks, one per event, and
 * starts over when enabled. Both subscribe in Awake and hold the connection as a member.
 */
#include "run/character/AnimatorProcessor.hpp"

#include "engine/anim/AnimationEvents.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/manager/InGameTimeManager.hpp"
#include "run/manager/ZibInGameManager.hpp"
#include "run/sound/SoundManager.hpp"
#include "run/track/DynamicPlatform.hpp"

namespace zib {

namespace {

void SetMusicPitch(float pitch)
{
    if (SoundManager* sound = SoundManager::Instance())
        sound->ChangePitch(pitch);
}

} // namespace

void AnimatorProcessor::Awake()
{
    m_listener = engine::AnimationEvents::Of(gameObject())->On(kEventName, [this](int type) {
        AnimationEvent(static_cast<AnimationType>(type));
    });
}

void AnimatorProcessor::Start()
{
    gameManager = InGameManager::Instance();
}

void AnimatorProcessor::AnimationEvent(AnimationType type)
{
    switch (type) {
    case AnimationType::JumpSp_Start: {
        if (ZibInGameManager* manager = ZibInGameManager::Instance())
            manager->PlayAnimation("Camera_Jump_Sp", 0.0f);
        // The callback handed over here puts the music pitch back to 1; the lowered pitch itself
        // is set separately, so it applies even without a time manager.
        if (InGameTimeManager* time = InGameTimeManager::Instance())
            time->StartTimeScale(m_StartTimeScale, m_EndTimeScale, [] { SetMusicPitch(1.0f); });
        SetMusicPitch(m_BGMPitchValue);
        if (DynamicPlatform* track = DynamicPlatform::Instance())
            track->Blowup(transform()->position(), 30.0f, 2500.0f, 2.0f);
        break;
    }
    case AnimationType::JumpSp_End:
        if (InGameTimeManager* time = InGameTimeManager::Instance())
            time->FinishTimeScale();
        break;
    // Landing from another kind of jump changes nothing. After a special jump, flag, animator and
    // time scale are reset here, so slow motion does not outlast the landing.
    case AnimationType::Jump_Down: {
        ZibRunnerController* player = ZibRunnerController::Player();
        if (player && player->m_jumpType == ZibRunnerController::JUMPTYPE::SPECIAL) {
            player->m_isSpecialJump = false;
            player->SetAnimationBool("JumpSp", false);
            // Without a time manager the engine's scale is set directly, or the game could stay
            // slowed.
            if (InGameTimeManager* time = InGameTimeManager::Instance())
                time->SetTimeScale(1.0f);
            else
                engine::Time::SetTimeScale(1.0f);
            SetMusicPitch(1.0f);
        }
        break;
    }
    default:
        break;
    }
}

void AnimationEvent::Awake()
{
    m_listener = engine::AnimationEvents::Of(gameObject())->On(kEventName, [this]() { CallFunction(); });
}

void AnimationEvent::CallFunction()
{
    if (lst_OnCallMethod.empty()) {
        engine::Log::Warning("Not delegateMethod");
        return;
    }
    // With two callbacks, the first two events use indices 0 and 1, and a third just logs a
    // warning until OnEnable sets the index back to 0.
    if (m_iCallindex < 0 || static_cast<size_t>(m_iCallindex) >= lst_OnCallMethod.size()) {
        engine::Log::Warning("Method listIndex Out!");
        return;
    }
    // This reference points into the vector and dies if a callback adds an entry that makes it
    // grow, so the call goes through a copy.
    const CALL_DELFUNC& entry = lst_OnCallMethod[static_cast<size_t>(m_iCallindex)];
    if (!entry) {
        engine::Log::Warning("Not delegateMethod Index : ", m_iCallindex);
        return;
    }
    // Advance first: the callback may call again (or add entries) and must see the next index.
    CALL_DELFUNC call = entry;
    ++m_iCallindex;
    call();
}

} // namespace zib
