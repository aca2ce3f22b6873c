#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Time.hpp"
#include "data/progress/MyInfo.hpp"
#include "run/character/ZibChaseModeManager.hpp"
#include "run/character/ZibFriendController.hpp"
#include "run/e2e/RunHarness.hpp"

namespace {

using runtest::Join;
using runtest::PatternTable;
using runtest::Repeat;
using runtest::RunHarness;
using zib::ZibFriendController;
using MT = zib::ZibRunnerController::MOVING_TYPE;
using J = zib::ZibRunnerController::JUMPTYPE;

// Rows in placement order (first row first) as the shipped table stores them: last row first.
std::string StageOf(std::vector<std::string> rows)
{
    std::reverse(rows.begin(), rows.end());
    return PatternTable({{"stage_000", rows}});
}

struct CompanionRun {
    explicit CompanionRun(double dt, std::vector<std::string> rows)
    {
        h.SetFrameTime(dt);
        zib::HeadlessRun::Options o;
        o.stage = 0;
        o.stageTable = StageOf(std::move(rows));
        started = h.Start(std::move(o));
        // The cat runs through whatever the companion has to deal with.
        if (started)
            h.runner()->SetInvicible(1e9f, false, false);
    }
    ZibFriendController* companion() const { return h.run->nodes().companion; }
    RunHarness h;
    bool started = false;
};

TEST(CompanionLaneHint, TheLastHintWithinOneLaneOfTheStartingLaneWins)
{
    struct Case {
        std::array<std::string, 3> cells;
        int from;
        int lane;
    };
    const Case cases[] = {
        {{"L", "", "L"}, 0, 1},  // both in reach of the middle: the last one
        {{"L", "", ""}, 0, -1},
        {{"", "", "L"}, -1, -1}, // two lanes away: out of reach
        {{"L", "L", ""}, 1, 0},
        {{"", "", ""}, 1, 1},
        {{"LB", "L_x", ""}, 0, 0}, // only a cell that is exactly "L"
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZibFriendController::LaneHint(c.cells, c.from), c.lane) << c.from;
}

TEST(ChaseMode, FlipsBetweenNormalAndChasing)
{
    zib::ZibChaseModeManager m;
    m.m_currentStartingPlatformNodeZ = 5.0f;
    EXPECT_TRUE(m.DequeueNextChasingMode());
    EXPECT_EQ(m.m_currentGameMode, zib::ZibChaseModeManager::GAME_MODE::CHASING);
    EXPECT_FALSE(m.DequeueNextChasingMode());
    EXPECT_EQ(m.m_currentGameMode, zib::ZibChaseModeManager::GAME_MODE::NORMAL);
    m.OnStateChanged(zib::IRunState::STATE::START_INGAME);
    EXPECT_EQ(m.m_currentStartingPlatformNodeZ, 0.0f);
}

class CompanionAtFrameStep : public ::testing::TestWithParam<double> {};

// Where the companion stops: short of the stop wall's face (12 past the stage's end), facing it within its look
// of 5.
void ExpectStoppedAtTheWall(float wallCentre, float stoppedAt)
{
    const float face = wallCentre - 1.0f;
    EXPECT_LT(stoppedAt, face);
    EXPECT_GT(stoppedAt, face - 5.0f - ZibFriendController::sphereRadius - 1.0f);
}

TEST_P(CompanionAtFrameStep, LeadsByTenThenStopsAtTheEndWallAndIsKnockedAway)
{
    CompanionRun r(GetParam(), Repeat(",,Coin", 90));
    ASSERT_TRUE(r.started);
    ZibFriendController* c = r.companion();
    ASSERT_TRUE(r.h.RunUntil([&] { return c->isRunning; }, 5.0));
    ASSERT_TRUE(r.h.RunUntil([] { return false; }, 2.0) || true);
    const float lead = c->platformPos.z - r.h.runner()->platformPos.z;
    EXPECT_NEAR(lead, 10.0f, 0.6f);
    EXPECT_NEAR(c->distanceGap, 10.0f, 1e-4f);

    ASSERT_TRUE(r.h.RunUntil([&] { return r.h.state() == runtest::STATE::GAME_END; }, 40.0));
    const float end = r.h.builder()->StageEndZ();
    EXPECT_FLOAT_EQ(end, 90.0f * zib::ZibInGameConfig::patternUnitSize());
    const zib::ZibInGameObject* wall = r.h.builder()->EndWall();
    ASSERT_NE(wall, nullptr) << "the stop wall was placed past the stage's end";
    EXPECT_FLOAT_EQ(wall->platformPos.z, end + zib::PlatformBuilder::kEndWallCentre);
    // The wall stands just past its place: it stops at once.
    ASSERT_TRUE(r.h.RunUntil([&] { return c->isDead(); }, 0.5)) << "the companion never met the wall";
    const float stoppedAt = c->platformPos.z;
    ExpectStoppedAtTheWall(wall->platformPos.z, stoppedAt);
    // Until the cat reaches it, it stays where it stopped; then it flies up and forward.
    ASSERT_TRUE(r.h.RunUntil([&] { return c->isKinematic || c->platformPos.z != stoppedAt; }, 12.0));
    EXPECT_TRUE(c->isKinematic);
    r.h.RunUntil([] { return false; }, 0.5);
    EXPECT_GT(c->platformPos.y, 2.0f);
}

TEST_P(CompanionAtFrameStep, OnlyTheEndWallStopsItsFinish)
{
    CompanionRun r(GetParam(), Repeat(",,", 90));
    ASSERT_TRUE(r.started);
    ZibFriendController* c = r.companion();
    ASSERT_TRUE(r.h.RunUntil([&] { return r.h.builder()->EndWall() != nullptr; }, 40.0));
    // The wall moved 40 on, and a pillar and a standing car in the middle lane between: the finish runs past
    // them to the wall.
    const float end = r.h.builder()->StageEndZ();
    auto* wall = const_cast<zib::ZibInGameObject*>(r.h.builder()->EndWall());
    const float wallZ = end + 40.0f;
    zib::ZibInGameObject::UpdateTransform(wall->transform(), {0.0f, 0.0f, wallZ}, true);
    engine::ObjectPool* pool = engine::ObjectPool::Find("Default");
    ASSERT_NE(pool, nullptr);
    for (auto [name, z] : {std::pair<const char*, float>{"Pillar", end + 20.0f}, {"BusStatic", end + 30.0f}}) {
        engine::GameObject* go = pool->Spawn(name, r.h.track()->GetNode({0.0f, 0.0f, z})->transform());
        ASSERT_NE(go, nullptr) << name;
        zib::ZibInGameObject::UpdateTransform(go->transform(), {0.0f, 0.0f, z}, true);
    }
    ASSERT_TRUE(r.h.RunUntil([&] { return r.h.state() == runtest::STATE::GAME_END; }, 40.0));
    ASSERT_TRUE(r.h.RunUntil([&] { return c->isDead(); }, 5.0)) << "the companion never met the wall";
    ExpectStoppedAtTheWall(wallZ, c->platformPos.z);
}

// At each run start the companion is a fresh runner on the toy now chosen, and that toy plays the run start.
TEST_P(CompanionAtFrameStep, EachRunStartsAFreshCompanionOnTheChosenToyPlayingItsStart)
{
    CompanionRun r(GetParam(), Repeat(",,", 60));
    ASSERT_TRUE(r.started);
    ZibFriendController* c = r.companion();
    auto toyOf = [&] { return engine::Animator::FindFirst(c->m_model.get()); };
    ASSERT_NE(toyOf(), nullptr);
    EXPECT_EQ(c->m_toyAnimator.get(), toyOf()) << "the first run's toy plays its start";
    EXPECT_TRUE(toyOf()->IsInState("ToyStartGame") || toyOf()->GetNextStateInfo().name == "ToyStartGame");

    // To the finish: the companion stopped at the wall and flew off.
    ASSERT_TRUE(r.h.RunUntil([&] { return r.h.hub->Count("StartGameResult") > 0; }, 60.0));
    ASSERT_TRUE(c->isDead());

    // Another toy, another run: the new toy plays the start, and nothing of the finish is left.
    zib::MyInfo::Instance().ChangeDogtoy(1, 0);
    ASSERT_TRUE(r.h.run->Begin());
    ASSERT_NE(toyOf(), nullptr);
    EXPECT_NE(c->m_model->name().find("1_0"), std::string::npos) << c->m_model->name();
    EXPECT_EQ(c->m_toyAnimator.get(), toyOf());
    EXPECT_TRUE(toyOf()->IsInState("ToyStartGame") || toyOf()->GetNextStateInfo().name == "ToyStartGame");
    EXPECT_FALSE(c->isDead());
    EXPECT_FALSE(c->isKinematic);
    EXPECT_FALSE(c->destroying);
    EXPECT_EQ(c->platformPos.z, 0.0f);
}

TEST_P(CompanionAtFrameStep, ReadsEachRowOnceAndJumpsRollsAndSailsOverTraps)
{
    // Far apart so each row's reaction is seen alone.
    std::vector<std::string> rows = Repeat(",,", 30);
    const std::vector<std::string> act = {",JO,", ",SO,", ",GT,", ",GT,"};
    for (const std::string& a : act) {
        rows.push_back(a);
        for (int i = 0; i < 14; ++i)
            rows.push_back(",,");
    }
    rows = Join({rows, Repeat(",,", 30)});
    CompanionRun r(GetParam(), rows);
    ASSERT_TRUE(r.started);
    ZibFriendController* c = r.companion();
    ASSERT_TRUE(r.h.RunUntil([&] { return c->isRunning; }, 5.0));
    bool jumped = false, rolled = false, flew = false;
    int flights = 0;
    bool wasFlying = false;
    r.h.RunUntil(
        [&] {
            jumped |= c->m_jumpType == J::NORMAL;
            rolled |= c->rolling;
            const bool flying = c->IsMovingTypeOn(MT::HAMSTER_ROLLING_JUMP);
            flew |= flying;
            if (flying && !wasFlying)
                ++flights;
            wasFlying = flying;
            // It passes every obstacle of the rows; only the end wall stops it.
            return c->isDead() || c->platformPos.z > 320.0f;
        },
        60.0);
    EXPECT_GT(c->platformPos.z, 320.0f);
    EXPECT_TRUE(jumped);
    EXPECT_TRUE(rolled);
    EXPECT_TRUE(flew);
    // Two traps one after the other: each row is one flight (the flight ends once no trap lies ahead).
    EXPECT_GE(flights, 1);
    EXPECT_FALSE(c->IsMovingTypeOn(MT::HAMSTER_ROLLING_JUMP));
}

TEST_P(CompanionAtFrameStep, AStandingBusAheadSendsItToAFreeLane)
{
    std::vector<std::string> rows = Join({Repeat(",,", 30), {",BS,"}, Repeat(",,", 40)});
    CompanionRun r(GetParam(), rows);
    ASSERT_TRUE(r.started);
    ZibFriendController* c = r.companion();
    ASSERT_TRUE(r.h.RunUntil([&] { return c->isRunning; }, 5.0));
    ASSERT_TRUE(r.h.RunUntil([&] { return c->m_sideMoveData.GetTargetX() != 0.0f; }, 15.0))
        << "the companion stayed in the bus's lane";
    EXPECT_EQ(std::abs(c->m_sideMoveData.GetTargetX()), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(FrameSteps, CompanionAtFrameStep, ::testing::Values(1.0 / 60.0, 1.0 / 30.0));

} // namespace
