/*
 * Drives the platform builder on a small synthetic track and checks where rows, pickups, buses and
 * rafts end up. The fixture installs an item table and tuning, registers a template for each piece
 * and prop, and joins the builder to the track. A test then writes a stage as rows in placement
 * order, starts the run, and reads the placed rows from the builder and the spawned objects from
 * the track's pieces. The stage has to be loaded before the track is initialised, and the config,
 * item table and pattern data are shared globals which the destructor clears again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/content/InGameConfigData.hpp"
#include "data/content/PatternItemDataManager.hpp"
#include "data/run/GameDataManager.hpp"
#include "data/store/FreshPlayer.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/pool/ISpawnable.hpp"
#include "engine/pool/ObjectPool.hpp"
#include "run/object/ZibInGameObject.hpp"
#include "run/obstacle/Bus.hpp"
#include "run/obstacle/TrackTemplates.hpp"
#include "run/track/DynamicPlatform.hpp"
#include "run/track/PlatformBuilder.hpp"
#include "run/track/PlatformDataLoader.hpp"
#include "run/track/PlatformNode.hpp"
#include "run/track/ZibInGameConfig.hpp"

using namespace zib;
using namespace engine;

namespace {

using Row = std::array<std::string, 3>;

constexpr float kUnit = 2.625f; // 10.5 / 4 rows per bus

// The first column is what a stage cell says, the third is the template that gets spawned; a
// "DailyItem" cell therefore shows up as an "Alphabet" object. "Ghost" resolves here, but no
// template called "NoSuchTemplate" is registered, which gives a cell that is known and still
// cannot be spawned.
const char* kItems = "PatternName,Type,PrefabName,posY\n"
                     "Coin,Coin,Coin,0\n"
                     "JO,JumpObstacle,JumpObstacle,0\n"
                     "WeeklyItem,WeeklyItem,WeeklyItem,1\n"
                     "DailyItem,DailyItem,Alphabet,1\n"
                     "Ghost,JumpObstacle,NoSuchTemplate,0\n"
                     "GT,GroundTrap,GroundTrap,0\n"
                     "LB_c,LongBench,LongBench,0\n";

// Resets the track from inside its own spawn, once: the run restarting from a callback.
class ResetOnSpawn : public Component, public ISpawnable {
public:
    ResetOnSpawn() = default;
    ResetOnSpawn(const ResetOnSpawn& other) : Component(other), ISpawnable(other) {}
    // Shared by all clones, because each spawned trap is an object of its own and only the first
    // spawn may reset the track.
    static inline int resets = 0;
    void OnSpawned() override
    {
        // The counter goes up before Init is called. Init can lead to the same trap being spawned
        // again, and that nested call then sees 1 and stops instead of resetting without end.
        if (resets++ == 0)
            DynamicPlatform::Instance()->Init(true);
    }
};

// A track of straight pieces, every one `pieceLength` long, the pool "Default"
// with the templates the rows name, and a tuning row of round numbers.
class Placement : public storetest::FreshPlayer {
protected:
    // The default length holds exactly four rows: 4 x 2.625 = 10.5.
    explicit Placement(float pieceLength = 10.5f)
    {
        EXPECT_TRUE(PatternItemDataManager::Instance().SetData(kItems));
        config.initSpeed = 10.0f;
        config.finalSpeed = 20.0f;
        config.speedIncreasePerDistance = 0.01f;
        config.patternUnitCountPerBus = 4.0f;
        config.jumpHeight = 2.0f;
        config.gravityScale = 40.0f;
        config.busShiftSpeed = 2.0f;
        config.busShiftTailSpeed = 1.0f;
        config.shiftingTime = 1.0f;
        // The global config now points into this fixture, so the member has to stay alive until
        // the destructor takes the pointer back.
        ZibInGameConfig::SetConfigForTest(&config);
        PlatformDataLoader::Instance().Clear();

        pool = ObjectPool::Create("Default");
        GameObject* templates = GameObject::Create("Templates");
        for (const char* name : {"start", "ground_01", "ground_hanok", "ground_village", "ground_end"}) {
            GameObject* piece = GameObject::Create(name, templates->transform());
            auto* line = piece->AddComponent<PlatformNodeLine>();
            // Two control points on the z axis with upward normals make a straight, level piece,
            // so a row's distance along the track equals its z.
            line->controls = {Vector3::zero(), {0.0f, 0.0f, pieceLength}};
            line->normals = {Vector3::up(), Vector3::up()};
            EXPECT_TRUE(pool->CreateTemplatePool(piece));
        }
        GameObject* trap = GameObject::Create("GroundTrap", templates->transform());
        TrackTemplates::AttachComponents(trap, "GroundTrap");
        // Only this template carries the resetting component, and it is added before the pool
        // takes the template. Stages without a "GT" cell are not affected.
        trap->AddComponent<ResetOnSpawn>();
        EXPECT_TRUE(pool->CreateTemplatePool(trap));
        for (const char* name : {"Coin", "JumpObstacle", "WeeklyItem", "Alphabet", "Bus.Old", "BusHead", "Bus",
                                 "BusStatic", "Raft", "LongBench"}) {
            GameObject* go = GameObject::Create(name, templates->transform());
            TrackTemplates::AttachComponents(go, name);
            EXPECT_TRUE(pool->CreateTemplatePool(go));
        }
        templates->SetActive(false);

        GameObject* trackObject = GameObject::Create("DynamicPlatform");
        builder = trackObject->AddComponent<PlatformBuilder>();
        track = trackObject->AddComponent<DynamicPlatform>();
        track->m_builder = builder;
    }
    ~Placement() override
    {
        // Runs before the members are destroyed, so the global pointer is gone before config is.
        // The two tables are emptied so that the next test does not find this one's stage or
        // items.
        ZibInGameConfig::SetConfigForTest(nullptr);
        PlatformDataLoader::Instance().Clear();
        PatternItemDataManager::Instance().DataClear();
    }

    // Rows in placement order (the first lies under the runner).
    static void LoadStage(const std::vector<Row>& rows)
    {
        // Writes the rows backwards, since the loader's last line is placed first: rows r0, r1, r2
        // are written as r2, r1, r0. Tests can then use the index as the distance, with rows[i] at
        // i x 2.625.
        std::string csv = "path0,path1,path2\nName,stage_000,\n";
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            csv += (*it)[0] + "," + (*it)[1] + "," + (*it)[2] + "\n";
        csv += "E,,\n";
        // A failure here ends only this helper; the calling test goes on.
        ASSERT_TRUE(PlatformDataLoader::Instance().SetData(csv));
    }
    static std::vector<Row> Blank(int n) { return std::vector<Row>(static_cast<size_t>(n)); }

    void StartRun()
    {
        track->current_stageID_ = 0;
        track->is_challengeMode = false;
        track->Init(true);
        // One frame after the reset; the tests read the placed rows right after this.
        app.Step();
    }
    std::vector<GameObject*> Spawned(std::string_view name) const
    {
        std::vector<GameObject*> out;
        // Looks only at active direct children of the pieces now on the track. Objects returned to
        // the pool are not counted, nor are objects nested deeper, such as the coins on a bench.
        for (const Ref<PlatformNode>& piece : track->platformList())
            for (const auto& child : piece->gameObject()->children())
                if (child->activeSelf() && child->name() == std::string(name) + "(Clone)")
                    out.push_back(child.get());
        return out;
    }

    Application app;
    InGameConfigData config;
    ObjectPool* pool = nullptr;
    PlatformBuilder* builder = nullptr;
    DynamicPlatform* track = nullptr;
};

} // namespace

TEST_F(Placement, RowsOnAPieceBorderGoOnThePieceThatBeginsThere)
{
    // Pieces 10.5 long and rows 2.625 apart: every fourth row lies exactly on a border.
    std::vector<Row> rows = Blank(80);
    // Row 4 lies at 10.5 and row 8 at 21, each the end of one piece and the beginning of the next.
    rows[4][1] = "JO";
    rows[8][2] = "JO";
    LoadStage(rows);
    StartRun();
    const auto& placed = builder->m_platformObjects;
    ASSERT_FALSE(placed.empty());
    for (size_t i = 0; i < placed.size(); ++i)
        ASSERT_FLOAT_EQ(placed[i].m_z, kUnit * static_cast<float>(i)) << "rows are contiguous";
    // The whole window ahead of the standing runner is filled, not just the first piece.
    EXPECT_GE(placed.back().m_z, 120.0f);
    std::vector<GameObject*> hurdles = Spawned("JumpObstacle");
    ASSERT_EQ(hurdles.size(), 2u);
    for (GameObject* h : hurdles) {
        PlatformNode* piece = h->transform()->parent()->gameObject()->GetComponent<PlatformNode>();
        ASSERT_NE(piece, nullptr);
        float z = h->GetComponent<ZibInGameObject>()->platformPos.z;
        // The piece before the border also touches z, but with its far end: for z = 10.5 its
        // minimum is 0, so this comparison tells the two apart.
        EXPECT_FLOAT_EQ(piece->bounds.min, z) << "on the piece that begins at " << z;
    }
}

TEST_F(Placement, ACellWithoutTemplateIsSkippedAndTheRowsGoOn)
{
    std::vector<Row> rows = Blank(60);
    // The valid "JO" comes last, so it is spawned only if the two cells before it did not end the
    // row. Spawned() then finds exactly one hurdle.
    rows[21] = {"Ghost", "Airplane_X", "JO"};
    rows[22] = {"Nothing", "", ""};
    rows[30] = {"", "Nothing", "L"};
    LoadStage(rows);
    // Has to exist before the run starts, because the warnings are logged during placement.
    LogCapture log;
    StartRun();
    EXPECT_TRUE(log.Contains("Ghost"));
    EXPECT_TRUE(log.Contains("Airplane_X"));
    // "Nothing" names no pattern item: it used to vanish without a word. Said once however often it comes.
    EXPECT_EQ(log.Count("\"Nothing\" names no pattern item", LogLevel::Warning), 1);
    EXPECT_EQ(Spawned("JumpObstacle").size(), 1u) << "the rest of the row is placed";
    // More than 40 rows means that placement went on past row 30, the last one with an unknown
    // cell.
    EXPECT_GT(builder->m_platformObjects.size(), 40u) << "and the rows after it";
}

TEST_F(Placement, WeeklyItemsOnlyWhileTheHuntTakesThem)
{
    // Rows 24 and 26 lie at 63 and 68.25, inside the stretch that is filled while the runner still
    // stands at the start.
    std::vector<Row> rows = Blank(40);
    rows[24][0] = "WeeklyItem";
    rows[26][1] = "DailyItem";
    LoadStage(rows);
    GameDataManager::Instance().NewGame();
    ASSERT_TRUE(GameDataManager::Instance().CanGenerateWeeklyEventItem());
    StartRun();
    EXPECT_EQ(Spawned("WeeklyItem").size(), 1u);
    EXPECT_EQ(Spawned("Alphabet").size(), 1u) << "the day's word is not complete";

    // A new week: the run's hunt is over, nothing more to pick up.
    clock->AdvanceSeconds(7 * 24 * 3600.0);
    // NewGame is not called again after the clock moves, so the game data still belongs to the
    // earlier week when the second run places the same rows.
    ASSERT_FALSE(GameDataManager::Instance().CanGenerateWeeklyEventItem());
    StartRun();
    EXPECT_EQ(Spawned("WeeklyItem").size(), 0u);
}

TEST_F(Placement, BusCellsLinkOnlyToLiveCarsOfTheirLane)
{
    // Blank rows bring no buses, so LastBus depends only on the SetBus calls below.
    LoadStage(Blank(10));
    track->Init(false);
    app.Step();
    PlatformNode* piece = track->GetNode({0.0f, 0.0f, 100.0f});
    ASSERT_NE(piece, nullptr);
    PlatformBuilder::PlatformObject record;

    builder->SetBus(piece, "BS", 0, {0.0f, 0.0f, 100.0f}, record);
    Bus* a = builder->LastBus(0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetBusType(), "BusStatic");
    // The reach for joining is 1.5 x 10.5 = 15.75, and this car stands 10 behind the first.
    builder->SetBus(piece, "BS", 0, {0.0f, 0.0f, 110.0f}, record);
    Bus* b = builder->LastBus(0);
    ASSERT_NE(b, a);
    EXPECT_EQ(b->prev(), a) << "a standing car within 1.5 car lengths joins the train";
    EXPECT_EQ(b->GetBusType(), "BusStatic");
    // Lane 0 is recorded in slot 1 of the row's objects.
    EXPECT_EQ(record.m_objs[1].get(), b->gameObject());

    // The gold pocket clears the track: the lane's buses go back to the pool.
    pool->Despawn(a->gameObject());
    pool->Despawn(b->gameObject());
    EXPECT_EQ(builder->LastBus(0), nullptr);
    // Only 2 beyond the last car and well within reach, so a missing link can only come from that
    // car having been despawned.
    builder->SetBus(piece, "BS", 0, {0.0f, 0.0f, 112.0f}, record);
    Bus* c = builder->LastBus(0);
    ASSERT_NE(c, nullptr);
    // The new car may be the very object that was parked a moment ago. A remembered pointer to it
    // would make the car its own predecessor.
    EXPECT_TRUE(c == a || c == b) << "the pool hands out a parked car";
    EXPECT_EQ(c->prev(), nullptr) << "never linked to a despawned car or to itself";
    EXPECT_EQ(c->GetTheLast(), c);

    // A car being blown away leads nothing either.
    c->StartDestroying();
    // Again only 2 away, so distance cannot be the reason for the missing link.
    builder->SetBus(piece, "BS", 0, {0.0f, 0.0f, 114.0f}, record);
    EXPECT_EQ(builder->LastBus(0)->prev(), nullptr);

    // "B": two old buses, the second half a row behind and linked.
    builder->SetBus(piece, "B_Jc", -1, {-1.0f, 0.0f, 120.0f}, record);
    Bus* back = builder->LastBus(-1);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->prev(), nullptr);
    EXPECT_EQ(back->GetBusType(), "Bus.Old");
    EXPECT_EQ(back->prev()->GetBusType(), "Bus.Old");
    EXPECT_FLOAT_EQ(back->GetTargetPosition().z - back->prev()->GetTargetPosition().z, kUnit / 2.0f);

    // "SB": a head car, then a bus behind it.
    builder->SetBus(piece, "SB", 1, {1.0f, 0.0f, 120.0f}, record);
    // LastBus gives the rear car of the pair, and prev() leads forward to the head.
    Bus* tail = builder->LastBus(1);
    ASSERT_NE(tail->prev(), nullptr);
    EXPECT_EQ(tail->prev()->GetBusType(), "BusHead");
    EXPECT_EQ(tail->GetBusType(), "Bus");
    // Far beyond: a new standing car of its own.
    builder->SetBus(piece, "BS", 1, {1.0f, 0.0f, 160.0f}, record);
    EXPECT_EQ(builder->LastBus(1)->prev(), nullptr);
    EXPECT_EQ(builder->LastBus(1)->GetBusType(), "BusStatic");
}

TEST_F(Placement, AResetFromASpawnCallbackStartsTheRowsAfresh)
{
    std::vector<Row> rows = Blank(60);
    // The trap is in the first cell, so the reset can arrive while the other cells of the same row
    // are still waiting to be placed.
    rows[22] = {"GT", "B", "JO"};
    LoadStage(rows);
    // The counter is static and outlives a test, so it is set back before the run.
    ResetOnSpawn::resets = 0;
    track->is_loaded_stage_ = false;
    StartRun();
    app.Step();
    EXPECT_GE(ResetOnSpawn::resets, 1);
    // One run of rows from 0, none left over from the placement that was cut short.
    const auto& placed = builder->m_platformObjects;
    ASSERT_FALSE(placed.empty());
    // A row left from the interrupted placement would repeat a distance or shift the index, and
    // either breaks this equality.
    for (size_t i = 0; i < placed.size(); ++i)
        ASSERT_FLOAT_EQ(placed[i].m_z, kUnit * static_cast<float>(i));
}

TEST_F(Placement, RaftsAndBenchCoins)
{
    std::vector<Row> rows = Blank(40);
    rows[21] = {"R", "r", "R_x"};
    rows[24] = {"", "LB_c", ""};
    LoadStage(rows);
    StartRun();
    std::vector<float> speeds;
    for (Bus* raft : track->gameObject()->GetComponentsInChildren<Bus>()) {
        EXPECT_EQ(raft->GetBusType(), "Raft");
        // Reduced to driving or standing, so the test does not depend on the actual speed. Sorting
        // then removes the dependence on the order in which the rafts are found.
        speeds.push_back(raft->moveSpeed != 0.0f ? 1.0f : 0.0f);
    }
    std::sort(speeds.begin(), speeds.end());
    EXPECT_EQ(speeds, (std::vector<float>{0.0f, 0.0f, 1.0f})) << "only a cell that is exactly R drives";

    std::vector<GameObject*> benches = Spawned("LongBench");
    ASSERT_EQ(benches.size(), 1u);
    std::vector<float> w;
    for (const auto& child : benches[0]->children()) {
        if (child->name() != "Coin(Clone)")
            continue;
        EXPECT_FLOAT_EQ(child->transform()->localPosition().y, 3.0f);
        w.push_back(child->transform()->localPosition().z);
    }
    // Not sorted: the coins have to be attached from the near end to the far end, 3 apart around
    // the bench's middle.
    EXPECT_EQ(w, (std::vector<float>{-3.0f, 0.0f, 3.0f}));
}

TEST_F(Placement, RowsFollowTheWindowForwardAndLeaveWithTheirPieces)
{
    // The last of 200 rows lies at 199 x 2.625 = 522.375, far beyond the 200 the player position
    // reaches below.
    LoadStage(Blank(200));
    StartRun();
    // Steps of 10 are a little shorter than a piece, so the window moves on by about one piece at
    // a time.
    for (float z = 10.0f; z <= 200.0f; z += 10.0f) {
        track->UpdatePlayerPosition(0.0f, 0.0f, z);
        app.Step();
        const auto& placed = builder->m_platformObjects;
        ASSERT_FALSE(placed.empty());
        // Rows on disposed pieces are forgotten; the ones ahead reach the window's front.
        EXPECT_GE(placed.front().m_z, track->TheOldest()->bounds.min - 1e-3f) << z;
        // The front may fall short by two rows and one piece: 2 x 2.625 + 10.5 = 15.75.
        EXPECT_GE(placed.back().m_z, z + track->cameraFar - 2.0f * kUnit - 10.5f) << z;
        // Compares neighbours and not absolute distances, because after the first pieces are gone
        // the list no longer begins with row 0.
        for (size_t i = 1; i < placed.size(); ++i)
            ASSERT_FLOAT_EQ(placed[i].m_z - placed[i - 1].m_z, kUnit) << z;
    }
}
