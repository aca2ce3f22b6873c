/*
 * Serves the clocks from the TimeState of the current Runtime, reading it anew on each call.
 * During a fixed step the scaled time and delta come from the fixed clock, while the unscaled ones
 * do not switch.
 */
#include "engine/core/Time.hpp"

#include "engine/core/Runtime.hpp"

namespace engine {

namespace {
TimeState& T() { return Runtime::Current().time; }
} // namespace

float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
// Narrowing to float loses precision as time grows: at 131072 s neighbouring floats lie 1/64 s
// apart.
float Time::time() { return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time); }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
double Time::timeAsDouble() { return T().inFixedStep ? T().fixedTime : T().time; }
double Time::unscaledTimeAsDouble() { return T().unscaledTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
float Time::maximumDeltaTime() { return T().maximumDeltaTime; }
float Time::timeScale() { return T().timeScale; }
uint64_t Time::frameCount() { return T().frameCount; }
int Time::targetFrameRate() { return T().targetFrameRate; }
bool Time::inFixedTimeStep() { return T().inFixedStep; }

// NaN fails the comparison as well and is stored as 0.
void Time::SetTimeScale(float scale) { T().timeScale = scale > 0.0f ? scale : 0.0f; }
void Time::SetFixedDeltaTime(float seconds)
{
    // Zero, negative and NaN steps are ignored and the old value stays.
    if (seconds > 0.0f)
        T().fixedDeltaTime = seconds;
}
void Time::SetMaximumDeltaTime(float seconds)
{
    if (seconds > 0.0f)
        T().maximumDeltaTime = seconds;
}
void Time::SetTargetFrameRate(int fps) { T().targetFrameRate = fps; }

} // namespace engine
