/*
 * Drives the engine's global time scale in two independent ways. Pause and Resume set up a
 * transition that Update interpolates on unscaled time, because scaled time would stand still at
 * scale 0. StartTimeScale and FinishTimeScale drive a slow-motion ramp run by a routine. Both
 * write the same global value, so when they overlap the last write in a frame wins.
 */
#include "run/manager/InGameTimeManager.hpp"

#include "engine/core/Time.hpp"
#include "engine/math/Mathf.hpp"

namespace zib {

void InGameTimeManager::Awake()
{
    ClaimInstance(this);
}

void InGameTimeManager::OnDestroy()
{
    ReleaseInstance(this);
}

void InGameTimeManager::StartTransition(float duration, float target, OnEvent e)
{
    // Without a duration neither the pending callback nor e is called; both are dropped.
    if (duration <= 0.0f) {
        endTime = 0.0f;
        onEndEvent = nullptr;
        engine::Time::SetTimeScale(target);
        return;
    }
    startTime = engine::Time::unscaledTime();
    endTime = startTime + duration;
    // Starting from the present scale avoids a jump: a resume that interrupts a pause at 0.4 rises
    // from 0.4.
    startValue = engine::Time::timeScale();
    endValue = target;
    onEndEvent = std::move(e);
}

void InGameTimeManager::Pause(float duration, OnEvent e)
{
    StartTransition(duration, 0.0f, std::move(e));
}

void InGameTimeManager::Resume(float duration, OnEvent e)
{
    StartTransition(duration, 1.0f, std::move(e));
}

bool InGameTimeManager::IsPaused() const
{
    // Exact comparison, so a transition still at 0.2 does not count as paused.
    return engine::Time::timeScale() == 0.0f;
}

void InGameTimeManager::SetTimeScale(float t)
{
    engine::Time::SetTimeScale(t);
}

void InGameTimeManager::Update()
{
    if (endTime == 0.0f)
        return;
    const float now = engine::Time::unscaledTime();
    if (now < endTime) {
        const float span = endTime - startTime;
        engine::Time::SetTimeScale(engine::Mathf::Lerp(startValue, endValue, span > 0.0f ? (now - startTime) / span : 1.0f));
        return;
    }
    // The callback may start another transition; what it sets is kept.
    OnEvent done = std::move(onEndEvent);
    // A moved-from std::function has no guaranteed content, so it is emptied explicitly.
    onEndEvent = nullptr;
    const float last = endValue;
    endTime = 0.0f;
    engine::Time::SetTimeScale(last);
    if (done)
        done();
}

void InGameTimeManager::StartTimeScale(float start, float step, std::function<void()> done)
{
    m_StartValue = start;
    m_EndValue = step;
    m_CallBack = std::move(done);
    engine::Time::SetTimeScale(start);
}

void InGameTimeManager::FinishTimeScale()
{
    // Two ramps running together would add the step twice per frame.
    StopRoutine("RaiseTimeScale");
    StartRoutine(RaiseTimeScale(), "RaiseTimeScale");
}

engine::Routine InGameTimeManager::RaiseTimeScale()
{
    // A step that cannot raise the scale would never end: finish at once instead.
    while (engine::Time::timeScale() < 1.0f && m_EndValue > 0.0f) {
        // From 0.4 with a step of 0.25 the scale goes 0.65, 0.9, then 1, capped by Min.
        engine::Time::SetTimeScale(engine::Mathf::Min(1.0f, engine::Time::timeScale() + m_EndValue));
        co_await engine::EndOfFrame();
    }
    engine::Time::SetTimeScale(1.0f);
    if (auto done = std::move(m_CallBack)) {
        m_CallBack = nullptr;
        done();
    }
}

} // namespace zib
