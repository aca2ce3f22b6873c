#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/content/StageDataManager.hpp"
#include "run/e2e/RunHarness.hpp"
#include "run/obstacle/Bus.hpp"
#include "run/track/PlatformBuilder.hpp"
#include "run/track/ZibInGameConfig.hpp"

using namespace runtest;
using zib::Bus;
using zib::ZibInGameObjectType;
using zib::ZibRunnerController;

// Moving obstacles and the spring's coin sheet in a headless run of the Main scene.
namespace {

// The stage table is read again by every harness.
struct FreshStageTable {
    FreshStageTable() { zib::StageDataManager::Instance().DataClear(); }
};

class ObstacleRun : public ::testing::Test {
protected:
    FreshStageTable freshStages;
    RunHarness h;

    // Rows in file order: the last one is placed first.
    bool StartStage(const std::vector<std::string>& rows)
    {
        zib::HeadlessRun::Options o;
        o.stageTable = PatternTable({{"stage_000", rows}});
        o.challengeTable = PatternTable({});
        return h.Start(o);
    }
    std::vector<Bus*> Buses() const { return h.track()->gameObject()->GetComponentsInChildren<Bus>(); }
    int LiveCount(ZibInGameObjectType kind) const
    {
        int n = 0;
        for (zib::ZibInGameObject* o : h.LiveObjects())
            n += o->m_type == kind ? 1 : 0;
        return n;
    }
};

} // namespace

TEST_F(ObstacleRun, AMovingBusMeetsThePlayerAtItsRow)
{
    // A bus in the left lane 60 rows in; the runner keeps to the middle.
    ASSERT_TRUE(StartStage(Join({Repeat(",,", 30), {"B,,"}, Repeat(",,", 60)})));
    h.runner()->SetInvicible(1000.0f, false, false); // this test is about the bus, not the runner's hits
    const float rowZ = 60.0f * zib::ZibInGameConfig::patternUnitSize();
    float gapAtArrival = NAN;
    float lastPlayerZ = h.runner()->GetPlatformPos().z;
    bool sawStanding = false;
    auto watch = [&] {
        for (Bus* bus : Buses()) {
            ASSERT_TRUE(std::isfinite(bus->m_pos.z) && std::isfinite(bus->m_pos.x) && std::isfinite(bus->moveSpeed))
                << "frame " << h.frames;
        }
        float z = h.runner()->GetPlatformPos().z;
        sawStanding = sawStanding || h.runner()->moveSpeed() == 0.0f;
        for (Bus* bus : Buses())
            if (!bus->prev() && std::abs(bus->GetTargetPosition().z - rowZ) < 0.01f && lastPlayerZ < rowZ && z >= rowZ)
                gapAtArrival = bus->m_pos.z - rowZ;
        lastPlayerZ = z;
    };
    h.onFrame = watch;
    h.RunUntil([&] { return h.runner()->GetPlatformPos().z > rowZ + 20.0f; }, 30.0);
    EXPECT_TRUE(sawStanding) << "the run start, with the runner standing, was watched too";
    ASSERT_FALSE(std::isnan(gapAtArrival)) << "the player passed the bus row";
    // Within a frame's travel of both.
    EXPECT_LT(std::abs(gapAtArrival), 1.0f);
}

TEST_F(ObstacleRun, TheSpringSheetFollowsThePogoAndStopsWhenTheRunnerLeavesIt)
{
    ASSERT_TRUE(StartStage(Repeat(",,", 400)));
    h.runner()->SetInvicible(1000.0f, false, false);
    h.RunUntil([&] { return h.runner()->GetPlatformPos().z > 30.0f; }, 20.0);
    ZibRunnerController* runner = h.runner();
    ASSERT_EQ(LiveCount(ZibInGameObjectType::Coin), 0);

    // Not on the pogo: no sheet at all.
    runner->m_jumpType = ZibRunnerController::JUMPTYPE::NONE;
    h.builder()->AddSpecialCoinPattern(runner->GetPlatformPos(), ZibInGameObjectType::Spring, 0.0f);
    h.RunUntil([] { return false; }, 0.5);
    EXPECT_EQ(LiveCount(ZibInGameObjectType::Coin), 0);

    // On the pogo: coins in every lane along the curve; cancelled half-way, the sheet ends there.
    runner->SetJump(ZibRunnerController::JUMPTYPE::POGO);
    ASSERT_EQ(runner->m_jumpType, ZibRunnerController::JUMPTYPE::POGO);
    h.builder()->AddSpecialCoinPattern(runner->GetPlatformPos(), ZibInGameObjectType::Spring, 0.0f);
    h.Frame();
    int laid = LiveCount(ZibInGameObjectType::Coin);
    EXPECT_GT(laid, 0);
    EXPECT_EQ(laid % 3, 0) << "a coin in each lane";
    runner->CancelJump();
    const int before = laid;
    h.RunUntil([] { return false; }, 2.0);
    EXPECT_LE(LiveCount(ZibInGameObjectType::Coin), before) << "no more rows once off the pogo";
    EXPECT_LT(before, 3 * 300) << "never the whole thousand units";
}

TEST_F(ObstacleRun, RowsKeepComingThroughABusHeavyStage)
{
    std::vector<std::string> busy;
    for (int i = 0; i < 330; ++i)
        busy.push_back(i % 6 == 0 ? "BS,B,SB" : ",,");
    ASSERT_TRUE(StartStage(Join({Repeat(",,", 20), busy, Repeat(",,", 20)})));
    h.runner()->SetInvicible(1000.0f, false, false);
    float farthest = 0.0f;
    auto watch = [&] {
        if (!h.builder()->m_platformObjects.empty())
            farthest = std::max(farthest, h.builder()->m_platformObjects.back().m_z);
    };
    h.onFrame = watch;
    const float unit = zib::ZibInGameConfig::patternUnitSize();
    h.RunUntil([&] { return h.runner()->GetPlatformPos().z > 500.0f || h.runner()->isDead(); }, 90.0);
    ASSERT_GT(h.runner()->GetPlatformPos().z, 500.0f);
    // The window ahead of the runner always has its rows.
    EXPECT_GE(farthest, std::min(h.runner()->GetPlatformPos().z + 100.0f, 369.0f * unit));
}

TEST_F(ObstacleRun, TheJetpackTrailZigzagsFromFiftyAheadToTheFlightsEnd)
{
    ASSERT_TRUE(StartStage(Repeat(",,", 400)));
    h.runner()->SetInvicible(1000.0f, false, false);
    h.RunUntil([&] { return h.runner()->GetPlatformPos().z > 30.0f; }, 20.0);
    zib::PlatformBuilder* builder = h.builder();
    const engine::Vector3 start = h.runner()->GetPlatformPos();

    // A flight too short to reach the trail's start lays nothing.
    builder->AddSpecialCoinPattern(start, ZibInGameObjectType::Jetpack, 1.0f);
    h.Frame();
    EXPECT_EQ(LiveCount(ZibInGameObjectType::Coin), 0);

    builder->AddSpecialCoinPattern(start, ZibInGameObjectType::Jetpack, 12.0f);
    const float ending = builder->GetJetpackEndingZ(h.runner());
    h.RunUntil([] { return false; }, 1.0);
    const float height = zib::ZibInGameConfig::config()->jetpackJumpHeight;
    int coins = 0;
    for (zib::ZibInGameObject* o : h.LiveObjects()) {
        if (o->m_type != ZibInGameObjectType::Coin)
            continue;
        ++coins;
        EXPECT_GE(o->platformPos.z, start.z + 50.0f - 1e-3f);
        EXPECT_LT(o->platformPos.z, ending + 20.0f) << "within the flight (the runner's speed grows a little)";
        EXPECT_FLOAT_EQ(o->platformPos.y, height);
        const float x2 = o->platformPos.x * 2.0f;
        EXPECT_TRUE(x2 == std::round(x2) && std::abs(o->platformPos.x) <= 1.0f) << o->platformPos.x;
    }
    EXPECT_GT(coins, 8);
}

// Every shipped stage, with the runner kept alive, streams its rows and buses (the harness checks the track, the
// rows, the bus links and the pickups every frame) and reaches its end.
class ShippedStage : public ObstacleRun, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedStage, RunsToItsEnd)
{
    zib::HeadlessRun::Options o;
    o.stage = GetParam();
    ASSERT_TRUE(h.Start(o));
    h.runner()->SetInvicible(100000.0f, false, false);
    const bool ended = h.RunUntil([&] { return h.state() == STATE::GAME_END; }, 150.0);
    EXPECT_TRUE(ended) << "stage " << GetParam() << ": runner at z " << h.runner()->GetPlatformPos().z;
}

INSTANTIATE_TEST_SUITE_P(Stages, ShippedStage, ::testing::Range(0, 30));
