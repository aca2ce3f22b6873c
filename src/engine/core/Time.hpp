#pragma once

#include <cstdint>

namespace engine {

// The game's clocks. Scaled time follows timeScale (0 while paused); unscaled
// time always runs. Values belong to the running application's frame loop.
class Time {
public:
    static float deltaTime();         // scaled; the fixed step inside FixedUpdate
    static float unscaledDeltaTime();
    static float time();              // scaled seconds since start
    static float unscaledTime();
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static float realtimeSinceStartup() { return unscaledTime(); }
    static float fixedDeltaTime();
    static float maximumDeltaTime();
    static float timeScale();
    static uint64_t frameCount();
    static int targetFrameRate();     // -1: the platform's default
    static bool inFixedTimeStep();

    static void SetTimeScale(float scale); // negative values clamp to 0
    static void SetFixedDeltaTime(float seconds);
    static void SetMaximumDeltaTime(float seconds);
    static void SetTargetFrameRate(int fps);
};

// A timed wait of t (routine waits, timed destroys, timed despawns) ends on
// the frame where the elapsed time reaches t. Summed frame steps of 1/30 or
// 1/60 s round to just under t, so the comparison allows a slack far below any
// frame step.
constexpr double kTimeReachedSlack = 1e-4;
inline bool TimeReached(double now, double due) { return now + kTimeReachedSlack >= due; }

struct TimeState {
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    uint64_t frameCount = 0;
    int targetFrameRate = -1;
    bool inFixedStep = false;
    bool clampNextUnscaled = false;
    double fixedAccumulator = 0.0;
};

} // namespace engine
