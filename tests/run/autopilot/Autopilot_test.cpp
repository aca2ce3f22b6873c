/*
 * Plays whole stages headlessly twice per case, once with the autopilot pressing keys and once
 * with no input, and compares how the runs ended. RunStage builds a fresh harness for each run,
 * steps it frame by frame until death, stage end, a stopped harness or a time limit, and returns
 * the result as an Outcome. The parameterised test expects the driven run to clear the stage, and
 * the idle run to die unless NeedsNoInput exempts the stage.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "data/content/StageDataManager.hpp"
#include "data/run/GameDataManager.hpp"
#include "run/autopilot/Autopilot.hpp"
#include "run/e2e/RunHarness.hpp"

namespace {

using runtest::RunHarness;
using runtest::STATE;

constexpr int kShippedStages = 30;
// Stages made to be run without a single move: none (stage 0 opens with the first-run tutorial's obstacles).
bool NeedsNoInput(int /*stage*/)
{
    return false;
}

// How a run ended. With neither cleared nor died set, the run stalled: it never started, the
// harness stopped, or the frame limit ran out.
struct Outcome {
    bool cleared = false;
    bool died = false;
    int64_t score = 0;
    float distance = 0.0f;
    int keys = 0;
};

// One shipped stage with the shipped tuning, driven by the autopilot or by nobody.
Outcome RunStage(int stage, double dt, bool drive)
{
    zib::StageDataManager::Instance().DataClear();
    RunHarness h;
    h.SetFrameTime(dt);
    zib::HeadlessRun::Options o;
    o.stage = stage;
    o.tuning = zib::HeadlessRun::ShippedTuningRow(0);
    Outcome out;
    if (!h.Start(std::move(o))) {
        // ASSERT macros cannot be used in a function that returns a value, so the failure is
        // recorded here and the default Outcome goes back.
        ADD_FAILURE() << "stage " << stage << " did not start";
        return out;
    }
    autopilot::Autopilot pilot(h);
    // 240 seconds of game time in frames: about 14400 at 1/60 and 7200 at 1/30.
    const int limit = static_cast<int>(240.0 / dt);
    for (int i = 0; i < limit; ++i) {
        // Keys must be queued before the frame that is to read them.
        if (drive)
            pilot.BeforeFrame();
        if (!h.Frame())
            break;
        // Death is tested before the end state, so a runner found dead in the frame that ends the
        // stage counts as died.
        if (h.runner()->isDead()) {
            out.died = true;
            if (drive && std::getenv("AUTOPILOT_DEBUG")) {
                for (const auto& row : h.builder()->m_platformObjects)
                    if (row.m_z > out.distance - 20 && row.m_z < h.runner()->platformPos.z + 20)
                        std::printf("  row %6.1f: %s / %s / %s\n", row.m_z, row.m_objectsName[0].c_str(), row.m_objectsName[1].c_str(), row.m_objectsName[2].c_str());
                std::printf("  runner x %.2f y %.2f z %.2f target %.1f\n", h.runner()->platformPos.x, h.runner()->platformPos.y, h.runner()->platformPos.z, h.runner()->m_sideMoveData.GetTargetX());
            }
            break;
        }
        if (h.state() == STATE::GAME_END) {
            out.cleared = true;
            break;
        }
    }
    out.distance = h.runner()->platformPos.z;
    out.keys = pilot.keysPressed;
    if (const zib::RunningData* run = zib::GameDataManager::Instance().RunningData())
        out.score = run->Score();
    return out;
}

// One case per shipped stage and frame step: each drives the stage with the autopilot and then without any input.
class AutopilotStage : public ::testing::TestWithParam<std::tuple<int, double>> {};

TEST_P(AutopilotStage, TheAutopilotClearsItAndARunnerWhoNeverMovesFailsItUnlessItNeedsNoInput)
{
    const auto [stage, dt] = GetParam();
    const Outcome pilot = RunStage(stage, dt, true);
    std::printf("[autopilot 1/%.0f] stage %2d: %s at z %7.1f, score %lld, %d keys\n", 1.0 / dt, stage,
                pilot.cleared ? "cleared" : (pilot.died ? "DIED" : "stalled"), pilot.distance,
                static_cast<long long>(pilot.score), pilot.keys);
    EXPECT_TRUE(pilot.cleared) << "stage " << stage << " at z " << pilot.distance;

    const Outcome idle = RunStage(stage, dt, false);
    if (NeedsNoInput(stage)) {
        EXPECT_TRUE(idle.cleared) << "stage " << stage << " should need no input";
    } else {
        // Not clearing is not enough: an idle run that merely stalls until the limit fails here
        // too.
        EXPECT_TRUE(idle.died) << "stage " << stage << " is cleared without a single move";
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedStages, AutopilotStage,
                         ::testing::Combine(::testing::Range(0, kShippedStages), ::testing::Values(1.0 / 60.0, 1.0 / 30.0)));

} // namespace
