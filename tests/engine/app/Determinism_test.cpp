/*
 * Plays a small scene twice and compares a running hash, so that any difference in random draws,
 * fixed-step times or routine timing shows up as a different number. Equal seeds must agree, and
 * seeds 7 and 8 must not.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"

using namespace engine;

namespace {

// Mixes the frame's time, random draws and a routine's steps into one number.
class Mixer : public Component {
public:
    // Must be set before the first step, since the updates write through it unchecked.
    uint64_t* hash = nullptr;
    void Start() override { StartRoutine(Pulse()); }
    void Update() override { Mix(static_cast<uint64_t>(Random::Range(0, 1000))); }
    void FixedUpdate() override { Mix(static_cast<uint64_t>(Time::time() * 1000.0f)); }

private:
    Routine Pulse()
    {
        for (;;) {
            co_await Seconds(Random::Range(0.05f, 0.3f));
            Mix(Time::frameCount());
            if (Random::Range(0, 4) == 0)
                Time::SetTimeScale(Random::Range(0.25f, 1.5f));
        }
    }
    // Multiplying after the xor makes the result depend on the order of the values as well as on
    // the values.
    void Mix(uint64_t v) { *hash = (*hash ^ v) * 1099511628211ull; }
};

uint64_t RunOnce(uint64_t seed)
{
    AppOptions options;
    options.seeded = true;
    options.seed = seed;
    options.fps = 30;
    Application app(options);
    uint64_t hash = 1469598103934665603ull;
    {
        BuildScope build;
        for (int i = 0; i < 5; ++i)
            GameObject::Create("m")->AddComponent<Mixer>()->hash = &hash;
    }
    // At 30 frames a second this is 20 s, enough for many pulses of at most 0.3 scaled seconds.
    app.Step(600);
    return hash;
}

} // namespace

TEST(Determinism, TheSameSeedPlaysTheSameFrames)
{
    EXPECT_EQ(RunOnce(7), RunOnce(7));
    EXPECT_NE(RunOnce(7), RunOnce(8));
}
