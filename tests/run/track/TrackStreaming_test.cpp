#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "run/track/PlatformDataLoader.hpp"
#include "run/track/PlatformPoolRegister.hpp"
#include "TrackFixture.hpp"

using namespace engine;
using namespace zib;
using track_test::FakePlayer;
using track_test::FakeRunManager;
using track_test::TrackScene;

namespace {

TEST(TrackStreaming, InitBuildsTheFirstWindowFromTheStartPiece)
{
    TrackScene s;
    s.track->Init(false);
    const auto& list = s.track->platformList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->gameObject()->name(), "start");
    EXPECT_FLOAT_EQ(list[0]->bounds.min, 0.0f);
    EXPECT_GE(list.back()->bounds.max, 130.0f);
    EXPECT_TRUE(s.WindowHolds(0.0f));
    // Nothing covers the track behind 0.
    TrackFrame f;
    EXPECT_EQ(s.track->Convert(0.0f, 0.0f, -1.0f, f), nullptr);
    EXPECT_TRUE(s.track->IsInDumpZone({0, 0, -1}));
    EXPECT_FALSE(s.track->IsInDumpZone({0, 0, 1}));
    EXPECT_FALSE(s.track->IsInDumpZone({0, 0, 5000})) << "ahead of the player is not behind it";
}

// Walking the player forward keeps the window covered and contiguous, disposes what falls behind, and leaks
// nothing into the pool.
TEST(TrackStreaming, WindowFollowsThePlayer)
{
    TrackScene s;
    s.track->Init(false);
    for (float z = 0.0f; z <= 3000.0f; z += 7.5f) {
        s.track->UpdatePlayerPosition(0.0f, 0.0f, z);
        ASSERT_TRUE(s.WindowHolds(z)) << "at z " << z;
        ASSERT_LE(s.track->platformList().size(), 4u);
    }
    int spawned = 0;
    for (const char* name : {"start", "ground_01", "ground_hanok", "ground_village", "ground_end"})
        spawned += s.pool->CountSpawned(name);
    EXPECT_EQ(spawned, static_cast<int>(s.track->platformList().size()));
    // A piece whose end is exactly the window's start stays.
    PlatformNode* oldest = s.track->TheOldest();
    const float edge = oldest->bounds.max + 40.0f;
    s.track->UpdatePlayerPosition(0.0f, 0.0f, edge);
    EXPECT_EQ(s.track->TheOldest(), oldest);
    s.track->UpdatePlayerPosition(0.0f, 0.0f, edge + 0.01f);
    EXPECT_NE(s.track->TheOldest(), oldest);
}

TEST(TrackStreaming, ConvertOnAndOffTheTrack)
{
    TrackScene s;
    s.track->Init(false);
    TrackFrame f;
    PlatformNode* piece = s.track->Convert(1.0f, 0.5f, 50.0f, f);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->gameObject()->name(), "start");
    EXPECT_LT((f.center - Vector3(0, 0, 50)).magnitude(), 1e-4f);
    EXPECT_LT((f.position - Vector3(3.3f, 0.5f, 50)).magnitude(), 1e-4f);
    // On a border the first piece in list order holds the position.
    EXPECT_EQ(s.track->Convert(0.0f, 0.0f, 100.0f, f), piece);
    EXPECT_EQ(s.track->Convert(0.5f, 1.0f, 5000.0f, f), nullptr);
    EXPECT_LT((f.position - (ZibInGameObject::andromeda + Vector3(0.5f, 1.0f, 5000.0f))).magnitude(), 1e-3f);
    EXPECT_EQ(f.forward, Vector3::forward());
    EXPECT_EQ(f.right, Vector3::right());
}

// A broken piece template (no length) or a non-finite player position never hangs the window update.
TEST(TrackStreaming, WindowLoopIsBounded)
{
    {
        TrackScene s(0.0f); // grounds of no length are refused at registration
        EXPECT_FALSE(s.pool->HasTemplate("ground_01"));
        s.track->Init(false);
        EXPECT_EQ(s.track->platformList().size(), 1u);
    }
    {
        TrackScene s;
        // Registered straight into the pool, bypassing the check: the window stops at the first such piece.
        GameObject* holder = GameObject::Create("late");
        TrackScene::Piece("flat", 0.0f, holder);
        holder->SetActive(false);
        s.pool->CreateTemplatePool(holder->transform()->GetChild(0)->gameObject());
        s.track->Init(false);
        s.builder->m_platformQueue.assign(10, "flat");
        s.track->UpdatePlayerPosition(0.0f, 0.0f, 60.0f);
        EXPECT_EQ(s.pool->CountSpawned("flat"), 0);
        const float nan = std::numeric_limits<float>::quiet_NaN();
        s.track->UpdatePlayerPosition(0.0f, 0.0f, nan);
        s.track->UpdatePlayerPosition(0.0f, 0.0f, std::numeric_limits<float>::infinity());
        EXPECT_FLOAT_EQ(s.track->m_playerPos.z, 60.0f);
    }
}

// A refused ground template stayed in the ground groups: whenever the refill drew it, the piece could not be
// spawned and the window ahead of the player came up short for that frame.
TEST(TrackStreaming, ARefusedGroundIsLeftOutOfTheGroundGroups)
{
    {
        TrackScene s(200.0f, "ground_hanok");
        ASSERT_FALSE(s.pool->HasTemplate("ground_hanok"));
        s.track->Init(false);
        ASSERT_TRUE(s.builder->HasGround());
        for (const auto& group : s.builder->m_groups)
            for (const std::string& name : group.platforms)
                EXPECT_NE(name, "ground_hanok");
        // Far enough for every refill to have drawn each group many times over.
        for (float z = 0.0f; z <= 6000.0f; z += 7.5f) {
            s.track->UpdatePlayerPosition(0.0f, 0.0f, z);
            ASSERT_TRUE(s.WindowHolds(z)) << "at z " << z;
        }
    }
    // With no ground left the run refuses to start instead of running off the start piece.
    TrackScene none(0.0f);
    none.track->Init(false);
    EXPECT_FALSE(none.builder->HasGround());
    EXPECT_NE(none.track->RunStartProblem().find("no ground piece"), std::string::npos);
}

// A piece model with bones and no mesh was registered: the runner ran on air with no road drawn.
TEST(TrackStreaming, APieceWithBonesButNoMeshIsRefused)
{
    TrackScene s;
    GameObject* holder = GameObject::Create("late");
    GameObject* model = GameObject::Create("ground_bare", holder->transform());
    for (int i = 1; i <= 4; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Bone%03d", i);
        GameObject::Create(name, model->transform())->transform()->SetLocalPosition({0.0f, 0.0f, 10.0f * (i - 1)});
    }
    EXPECT_EQ(PlatformPoolRegister::MakePieceTemplate(model), nullptr) << "nothing to bend";
    holder->AddComponent<PlatformPoolRegister>();
    EXPECT_FALSE(s.pool->HasTemplate("ground_bare"));
}

class StageEnd : public ::testing::Test {
protected:
    StageEnd()
    {
        PlatformDataLoader::DestroyInstance();
        manager = GameObject::Create("Manager")->AddComponent<FakeRunManager>();
        s.track->Init(false);
        manager->Force(IRunState::STATE::PLAYING);
    }
    ~StageEnd() override { PlatformDataLoader::DestroyInstance(); }

    // Stage 0 of `rows` blank rows, queued as the run's placement queues it with its first row.
    void QueueStage(int rows)
    {
        std::string table = "path0,path1,path2\nName,stage_000,\n";
        for (int i = 0; i < rows; ++i)
            table += ",,\n";
        table += "E,,\n";
        ASSERT_TRUE(PlatformDataLoader::Instance().SetData(table).ok());
        s.track->current_stageID_ = 0;
        const PlatformDataLoader::Row* next = nullptr;
        ASSERT_NE(s.builder->GetPlatformRowData(nullptr, false, next), nullptr);
        ASSERT_TRUE(s.track->is_loaded_stage_);
    }
    // Takes the rest of the queued rows, as the placement does once the track reaches them.
    void TakeAllRows()
    {
        const PlatformDataLoader::Row* next = nullptr;
        while (s.builder->GetPlatformRowData(nullptr, false, next)) {
        }
    }

    TrackScene s;
    FakeRunManager* manager = nullptr;
};

TEST_F(StageEnd, FiresOnceWhereTheStageRowsEndWhateverPieceHoldsThem)
{
    s.track->UpdatePlayerPosition(0.0f, 0.0f, 10.0f);
    EXPECT_EQ(manager->endGames, 0) << "the stage pattern is not queued yet";
    // Rows 2.625 apart from z 0: 50 rows end at 131.25, inside the first ground piece (100 to 300).
    QueueStage(50);
    const float end = 50.0f * ZibInGameConfig::patternUnitSize();
    EXPECT_FLOAT_EQ(s.builder->StageEndZ(), end);
    s.track->UpdatePlayerPosition(0.0f, 0.0f, end - 0.01f);
    EXPECT_EQ(manager->endGames, 0);
    s.track->UpdatePlayerPosition(0.0f, 0.0f, end);
    EXPECT_EQ(manager->endGames, 1);
    s.track->UpdatePlayerPosition(0.0f, 0.0f, end + 5.0f);
    EXPECT_EQ(manager->endGames, 1);
    // Once the stage's rows are all taken, every further piece is the end piece.
    TakeAllRows();
    s.track->UpdatePlayerPosition(0.0f, 0.0f, 400.0f);
    EXPECT_EQ(s.track->TheLatest()->gameObject()->name(), "ground_end");
}

TEST_F(StageEnd, AStageIsAsLongAsItsRows)
{
    for (int rows : {1, 37, 150, 343}) {
        s.track->Init(false);
        manager->Force(IRunState::STATE::PLAYING);
        manager->endGames = 0;
        PlatformDataLoader::DestroyInstance();
        QueueStage(rows);
        const float end = static_cast<float>(rows) * ZibInGameConfig::patternUnitSize();
        for (float z = 0.0f; z < end + 20.0f && manager->endGames == 0; z += 0.5f)
            s.track->UpdatePlayerPosition(0.0f, 0.0f, z);
        EXPECT_EQ(manager->endGames, 1) << rows;
        EXPECT_NEAR(s.track->m_playerPos.z, end, 0.5f) << rows << " rows end at " << end;
    }
}

// The end of the stage sends the run back to the lobby from inside EndGame: the lobby's fresh track stays.
TEST_F(StageEnd, ResetFromInsideEndGameKeepsTheFreshTrack)
{
    QueueStage(300);
    s.track->UpdatePlayerPosition(0.0f, 0.0f, 700.0f);
    manager->endGames = 0;
    manager->Force(IRunState::STATE::PLAYING);
    manager->onEndGame = [this] { s.track->Init(false); };
    s.track->UpdatePlayerPosition(0.0f, 0.0f, 800.0f);
    EXPECT_EQ(manager->endGames, 1);
    EXPECT_EQ(s.track->TheOldest()->gameObject()->name(), "start");
    EXPECT_TRUE(s.WindowHolds(0.0f));
    EXPECT_FLOAT_EQ(s.track->m_playerPos.z, 0.0f);
    EXPECT_EQ(s.builder->StageEndZ(), std::numeric_limits<float>::infinity()) << "a track reset forgets the end";
}

TEST_F(StageEnd, NeverInATutorialOrAChallengeRun)
{
    QueueStage(4);
    manager->Force(IRunState::STATE::PLAYING_TUTORIAL);
    s.track->UpdatePlayerPosition(0.0f, 0.0f, 50.0f);
    EXPECT_EQ(manager->endGames, 0);

    // A challenge run's queue is empty between two patterns with nothing placed ahead; it never ends.
    manager->Force(IRunState::STATE::PLAYING);
    s.track->is_challengeMode = true;
    for (float z = 0.0f; z < 500.0f * 200.0f; z += 20.0f)
        s.track->UpdatePlayerPosition(0.0f, 0.0f, z);
    EXPECT_EQ(manager->endGames, 0);
}

TEST(TrackStreaming, ArrivalTimeFromThePlayer)
{
    TrackScene s;
    s.track->Init(false);
    s.track->UpdatePlayerPosition(0.0f, 0.0f, 10.0f);
    FakePlayer* player = GameObject::Create("Runner")->AddComponent<FakePlayer>();
    ZibInGameObject::SetPlayer(player);
    EXPECT_EQ(s.track->GetEstimatedArrivalTimeFromPlayer({0, 0, 50}), std::numeric_limits<float>::infinity());
    EXPECT_EQ(s.track->GetEstimatedArrivalTimeFromPlayer({0, 0, 5}), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(s.track->GetEstimatedArrivalTimeFromPlayer({0, 0, 10}), 0.0f);
    player->speed = 20.0f;
    EXPECT_FLOAT_EQ(s.track->GetEstimatedArrivalTimeFromPlayer({0, 0, 50}), 2.0f);
    ZibInGameObject::SetPlayer(nullptr);
    EXPECT_TRUE(std::isinf(s.track->GetEstimatedArrivalTimeFromPlayer({0, 0, 50})));
}

// A blow-up takes obstacles away once, after the delay, and never a piece or a runner; a respawn before the
// delay is not undone by the stale timer.
TEST(TrackStreaming, BlowupSparesPiecesAndRunners)
{
    TrackScene s;
    GameObject* bus = GameObject::Create("Obstacle");
    bus->AddComponent<ZibInGameObject>()->m_type = ZibInGameObject::TYPE::JumpObstacle;
    bus->AddComponent<Rigidbody>();
    for (float z : {-3.0f, 3.0f}) {
        GameObject* car = GameObject::Create("Car", bus->transform());
        car->transform()->SetLocalPosition({0, 1, z});
        car->AddComponent<BoxCollider>();
    }
    s.pool->CreateTemplatePool(bus);
    bus->SetActive(false);

    s.track->Init(false);
    GameObject* runner = GameObject::Create("Runner");
    runner->SetLayer(LayerMask::NameToLayer("Character"));
    runner->AddComponent<FakePlayer>();
    BoxCollider* runnerBox = runner->AddComponent<BoxCollider>();
    runner->transform()->SetPosition({0, 1, 20});
    GameObject* pieceCollider = GameObject::Create("Road", s.track->TheOldest()->transform());
    pieceCollider->SetLayer(LayerMask::NameToLayer("Ground"));
    pieceCollider->AddComponent<BoxCollider>();
    GameObject* stray = GameObject::Create("Kerb", s.track->TheOldest()->transform()); // not on "Ground"
    stray->AddComponent<BoxCollider>();

    GameObject* live = s.pool->Spawn("Obstacle", s.track->TheOldest()->transform());
    ASSERT_NE(live, nullptr);
    ZibInGameObject::UpdateTransform(live->transform(), {0, 0, 20}, true);
    s.app.Step();

    s.track->Blowup({0, 1, 20}, 50.0f, 100.0f, 0.5f);
    for (Collider* c : live->GetComponentsInChildren<Collider>())
        EXPECT_TRUE(c->isTrigger());
    EXPECT_FALSE(runnerBox->isTrigger());
    EXPECT_TRUE(runner->activeSelf());
    EXPECT_EQ(s.track->platformList().size(), 2u);
    s.app.StepSeconds(0.6);
    EXPECT_FALSE(ObjectPool::IsSpawned(live));
    EXPECT_EQ(s.track->platformList().size(), 2u);
    EXPECT_TRUE(ObjectPool::IsSpawned(s.track->TheOldest()->gameObject()));

    // Respawned before a second blow-up's delay ends: the old timer does not take the new spawn.
    GameObject* again = s.pool->Spawn("Obstacle");
    s.track->Blowup(again->transform()->position(), 5.0f, 10.0f, 0.5f);
    s.pool->Despawn(again);
    GameObject* third = s.pool->Spawn("Obstacle");
    ASSERT_EQ(third, again);
    for (Collider* c : third->GetComponentsInChildren<Collider>())
        EXPECT_FALSE(c->isTrigger()) << "a respawn is solid again";
    s.app.StepSeconds(0.6);
    EXPECT_TRUE(ObjectPool::IsSpawned(third));
}

} // namespace

namespace {

TEST(TrackStreaming, FirstFrameSetsTheCameraReachAndFog)
{
    TrackScene s;
    GameObject* cameraObject = GameObject::Create("MainCamera");
    cameraObject->SetTag("MainCamera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    s.app.Step(2);
    EXPECT_FLOAT_EQ(camera->farClipPlane(), s.track->cameraFar);
    EXPECT_FLOAT_EQ(camera->fogEnd(), s.track->cameraFar);
    EXPECT_FLOAT_EQ(camera->fogStart(), s.track->cameraFogStart);
}

} // namespace
