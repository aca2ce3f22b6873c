/*
 * Plays whole runs of the game headless and checks what comes out of them: deaths, coins, sounds,
 * score, stage end and repeatability. A test typically writes its track as pattern rows, starts a
 * harness on it, steps frames until a condition holds and then reads the run state, the live track
 * objects or the calls the hub recorded. Input goes to the runner directly, mostly from the
 * harness's frame hook. Start has to come first, since the scene's objects are reached through the
 * run it creates. Waiting is counted in frames, so a slow machine gets the same time limits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "run/e2e/RunHarness.hpp"
#include "data/content/CharacterDataManager.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/RecordingAudioDevice.hpp"
#include "engine/core/Time.hpp"
#include "run/sound/SoundManager.hpp"

using namespace runtest;
using zib::ZibInGameObjectType;
using zib::ZibRunnerController;

namespace {

// Blank stages ahead of what each scenario places, so the run starts on clear track.
std::vector<std::string> RunIn(int rows = 20) { return Repeat(",,", rows); }

class RunE2ETest : public ::testing::Test {
protected:
    // Fresh for each test, as the framework builds a new fixture every time; its constructor
    // resets the saved data and the random seed.
    RunHarness h;

    bool StartStage(const std::vector<std::string>& rows)
    {
        zib::HeadlessRun::Options o;
        o.stageTable = PatternTable({{"stage_000", rows}});
        o.challengeTable = PatternTable({});
        return h.Start(o);
    }

    // The first live object of a kind and its distance along the track; -1 when none is live.
    float FirstZ(ZibInGameObjectType kind) const
    {
        // -1 marks that nothing was found yet, which is why a negative best is replaced by the
        // next match. The objects come in no assumed order, so all are looked at: with hurdles at
        // 42 and 30 the result is 30.
        float best = -1.0f;
        for (zib::ZibInGameObject* o : h.LiveObjects())
            if (o->m_type == kind && (best < 0.0f || o->platformPos.z < best))
                best = o->platformPos.z;
        return best;
    }
};

TEST_F(RunE2ETest, ABlankStageRunsToItsEndAndReachesTheResult)
{
    ASSERT_TRUE(StartStage(Repeat(",,", 40)));
    EXPECT_EQ(h.trace->states, (std::vector<STATE>{STATE::LOBBY, STATE::START_INGAME, STATE::PLAYING}));
    ASSERT_TRUE(h.RunUntil([&] { return h.state() == STATE::GAME_END; }, 60.0));
    EXPECT_EQ(h.trace->states.back(), STATE::GAME_END);
    EXPECT_EQ(h.hub->Count("OnZibDead"), 0);
    // The finish then reaches the result, once: the companion may first have to reach the end wall.
    h.RunUntil([&] { return h.hub->Count("StartGameResult") > 0; }, 60.0);
    // The condition never holds, so this just plays 60 more frames; a second result or stage end
    // would show up in the counts below.
    h.RunUntil([] { return false; }, 1.0);
    EXPECT_EQ(h.hub->Count("StartGameResult"), 1);
    EXPECT_EQ(std::count(h.trace->states.begin(), h.trace->states.end(), STATE::GAME_END), 1)
        << "the stage end fires once";
    EXPECT_GT(h.hub->totalScore(), 100.0) << "the score is the distance run";
}

// A runner who reached the stage's end has cleared it: the finish runs on over whatever lies past the end (here
// a row of hurdles across every lane before a wall set further off) without a death, and the clear is stored.
TEST_F(RunE2ETest, PastTheStageEndNothingKillsAndTheClearIsStored)
{
    ASSERT_TRUE(StartStage(Repeat(",,", 60)));
    ASSERT_TRUE(h.RunUntil([&] { return h.builder()->EndWall() != nullptr; }, 30.0));
    const float end = h.builder()->StageEndZ();
    auto* wall = const_cast<zib::ZibInGameObject*>(h.builder()->EndWall());
    zib::ZibInGameObject::UpdateTransform(wall->transform(), {0.0f, 0.0f, end + 60.0f}, true);
    engine::ObjectPool* pool = engine::ObjectPool::Find("Default");
    ASSERT_NE(pool, nullptr);
    for (float lane : {-1.0f, 0.0f, 1.0f}) {
        engine::GameObject* go = pool->Spawn("JumpObstacle", h.track()->GetNode({0.0f, 0.0f, end + 20.0f})->transform());
        ASSERT_NE(go, nullptr);
        zib::ZibInGameObject::UpdateTransform(go->transform(), {lane, 0.0f, end + 20.0f}, true);
    }
    ASSERT_TRUE(h.RunUntil([&] { return h.state() == STATE::GAME_END; }, 60.0));
    ASSERT_TRUE(h.RunUntil([&] { return h.hub->Count("StartGameResult") > 0; }, 15.0));
    // Without this the test could pass with a runner that stopped short of the hurdles and never
    // met them.
    EXPECT_GT(h.runner()->platformPos.z, end + 20.0f) << "the finish ran past the hurdles";
    EXPECT_EQ(h.hub->Count("OnZibDead"), 0);
    EXPECT_FALSE(h.runner()->isDead());
    zib::GameDataManager::Instance().FinishGame();
    EXPECT_EQ(zib::MyInfo::Instance().ClearTopStage(), 1) << "stage 0 is stored as cleared";
}

TEST_F(RunE2ETest, AtThirtyFramesASecondTheStageEndsAtTheSamePlace)
{
    float endAt[2] = {0.0f, 0.0f};
    for (int i = 0; i < 2; ++i) {
        // Each pass has its own harness, whose constructor resets saved data and seed, so the
        // frame length is the only difference; the fixture's h is not started here.
        RunHarness run;
        run.SetFrameTime(i == 0 ? 1.0 / 60.0 : 1.0 / 30.0);
        zib::HeadlessRun::Options o;
        o.stageTable = PatternTable({{"stage_000", Repeat(",,", 40)}});
        o.challengeTable = PatternTable({});
        ASSERT_TRUE(run.Start(o));
        ASSERT_TRUE(run.RunUntil([&] { return run.state() == STATE::GAME_END; }, 60.0));
        // The z on the first frame that shows GAME_END. The tuning row in use tops out at 20 units
        // a second, so a frame of 1/30 s covers up to 0.667 units, which the tolerance below
        // allows.
        endAt[i] = run.runner()->platformPos.z;
        EXPECT_EQ(run.trace->states, (std::vector<STATE>{STATE::LOBBY, STATE::START_INGAME, STATE::PLAYING, STATE::GAME_END}));
    }
    // One frame's run apart at most: the stage end is tested once a frame.
    EXPECT_NEAR(endAt[0], endAt[1], 20.0f / 30.0f + 1e-3f);
}

TEST_F(RunE2ETest, AHurdleKillsARunnerThatDoesNotJump)
{
    auto device = std::make_shared<engine::RecordingAudioDevice>();
    engine::AudioDevice::Install(device);
    const auto rows = Join({RunIn(), {",JO,"}, Repeat(",,", 30)});
    ASSERT_TRUE(StartStage(rows));
    // The run holds progress writes back from its start, as the screens' hub does: its frames never commit the
    // store (a fifth of a warmed-up run's allocations were those commits).
    EXPECT_FALSE(zib::PlayerPrefsManager::Instance().IsAllowUpdatePlayerPrefs());
    ASSERT_TRUE(h.RunUntil([&] { return h.hub->Count("OnZibDead") > 0; }, 40.0));
    EXPECT_TRUE(h.runner()->isDead());
    EXPECT_EQ(h.state(), STATE::PLAYING) << "the run waits on the continue offer";
    // The death is heard: nothing filled the scene's voices, so no cry ever played.
    using Kind = engine::AudioRecord::Kind;
    // The cry can be either of the two clips, so the counts are added up: exactly one was played,
    // whichever it was.
    EXPECT_EQ(device->Count(Kind::OneShot, "Collision0") + device->Count(Kind::OneShot, "Collision1"), 1);
    // The installed device is shared by the process, so this test's recorder is taken out before
    // later tests run.
    engine::AudioDevice::Install(nullptr);
}

// Every character of the table has its voice, every set filled from the shipped clips.
TEST_F(RunE2ETest, EveryCharacterHasItsVoices)
{
    ASSERT_TRUE(StartStage(RunIn()));
    const zib::SoundManager* sound = zib::SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    const auto& characters = zib::CharacterDataManager::Instance().CharacterDataArray();
    ASSERT_FALSE(characters.empty());
    for (const zib::CharacterData& row : characters) {
        const zib::ZibCharacterSound* voice = sound->CharacterSound(row.CharacterID);
        ASSERT_NE(voice, nullptr) << "character " << row.CharacterID;
        for (const auto* set : {&voice->m_collision, &voice->m_jump, &voice->m_legs, &voice->m_head, &voice->m_belly,
                                &voice->m_knockDown})
            EXPECT_EQ(set->size(), 2u) << "character " << row.CharacterID;
        EXPECT_TRUE(voice->m_purr && voice->m_purrEnd) << "character " << row.CharacterID;
        EXPECT_FLOAT_EQ(voice->audioSource()->pitch(), row.VoicePitch) << "character " << row.CharacterID;
    }
}

TEST_F(RunE2ETest, AJumpInTimeClearsTheHurdle)
{
    const auto rows = Join({RunIn(), {",JO,"}, Repeat(",,", 30)});
    ASSERT_TRUE(StartStage(rows));
    bool jumped = false;
    h.onFrame = [&] {
        const float hurdle = FirstZ(ZibInGameObjectType::JumpObstacle);
        // FirstZ gives -1 while no hurdle is live; without the test for > 0, -1 minus the runner's
        // z is below 3 and the jump would come at once. Three units at the tuning row's starting
        // 10 units a second is 0.3 s ahead, near the middle of a jump of height 2 at gravity 50,
        // which lasts 2 * sqrt(2 * 2 / 50) = 0.57 s.
        if (!jumped && hurdle > 0.0f && hurdle - h.runner()->platformPos.z < 3.0f) {
            h.runner()->Up();
            jumped = true;
        }
    };
    ASSERT_TRUE(h.RunUntil([&] { return jumped; }, 40.0));
    h.RunUntil([&] { return h.state() == STATE::GAME_END; }, 40.0);
    EXPECT_EQ(h.hub->Count("OnZibDead"), 0);
    EXPECT_FALSE(h.runner()->isDead());
}

// Coins of a line reached by the runner's body along its path, counted once each.
class CoinWatch {
public:
    // Addresses used only to tell coins apart, never read through or owned; a coin seen in many
    // frames is entered once.
    std::vector<const void*> reached, placed;
    void Look(RunHarness& h)
    {
        const engine::Vector3 body = h.runner()->transform()->position() + h.runner()->gravity * ZibRunnerController::sphereRadius;
        zib::ZibInGameItem::ForEachItem([&](zib::ZibInGameItem& item) {
            if (item.m_type != ZibInGameObjectType::Coin)
                return;
            if (std::find(placed.begin(), placed.end(), &item) == placed.end())
                placed.push_back(&item);
            // The reach is a plain distance over all three axes, separate from the game's own
            // pickup. For the lane-change case to pass, a coin one lane over has to stay at least
            // 1.6 units away.
            if (engine::Vector3::Distance(item.transform()->position(), body) < 1.6f &&
                std::find(reached.begin(), reached.end(), &item) == reached.end())
                reached.push_back(&item);
        });
    }
};

TEST_F(RunE2ETest, ACoinLineLiesOnTheRunnersLaneAndALaneChangeMissesIt)
{
    const auto rows = Join({RunIn(), Repeat(",Coin,", 6), Repeat(",,", 30)});
    for (bool dodge : {false, true}) {
        SCOPED_TRACE(dodge ? "lane change before the line" : "straight through");
        RunHarness run;
        zib::HeadlessRun::Options o;
        o.stageTable = PatternTable({{"stage_000", rows}});
        o.challengeTable = PatternTable({});
        ASSERT_TRUE(run.Start(o));
        CoinWatch coins;
        bool moved = false;
        run.onFrame = [&] {
            if (dodge && !moved && run.runner()->platformPos.z > 5.0f) {
                run.runner()->Left();
                moved = true;
            }
            coins.Look(run);
        };
        run.RunUntil([&] { return run.state() == STATE::GAME_END || run.runner()->isDead(); }, 40.0);
        // An empty track would satisfy both checks below, since nothing reached equals nothing
        // placed; more than three coins must really have appeared.
        ASSERT_GT(coins.placed.size(), 3u);
        if (dodge)
            EXPECT_TRUE(coins.reached.empty());
        else
            EXPECT_EQ(coins.reached.size(), coins.placed.size()) << "every coin of the line is on the runner's path";
    }
}

TEST_F(RunE2ETest, ACoinArcOverAHurdleRisesFromTheGround)
{
    // Rows are placed from the bottom of the pattern up: the hurdle's row follows the coin row.
    const auto rows = Join({Repeat(",,", 30), {",JO,", ",Coin,"}, RunIn()});
    ASSERT_TRUE(StartStage(rows));
    float lowest = 1e9f, highest = -1e9f;
    std::vector<const void*> coins;
    // The hurdle stands in the runner's own lane, so without this the run would stop there before
    // the stage is played through.
    h.runner()->SetInvicible(1e6f, false, false);
    h.RunUntil([&] {
        zib::ZibInGameItem::ForEachItem([&](zib::ZibInGameItem& item) {
            if (item.m_type != ZibInGameObjectType::Coin)
                return;
            if (std::find(coins.begin(), coins.end(), &item) == coins.end())
                coins.push_back(&item);
            lowest = std::min(lowest, item.platformPos.y);
            highest = std::max(highest, item.platformPos.y);
        });
        return h.state() != STATE::PLAYING;
    }, 30.0);
    ASSERT_GE(coins.size(), 2u);
    EXPECT_GT(highest - lowest, 0.5f) << "an arc, not a line at one height";
}

TEST_F(RunE2ETest, AChallengeRunClimbsEveryDifficultyClassAndNeverEnds)
{
    zib::HeadlessRun::Options o;
    o.challenge = true;
    ASSERT_TRUE(h.Start(o));
    std::vector<zib::DynamicPlatform::PatternType> classes;
    auto note = [&](zib::DynamicPlatform::PatternType c) {
        if (classes.empty() || classes.back() != c)
            classes.push_back(c);
    };
    // The run opens on the start pattern.
    note(h.track()->m_PatternType);
    h.onFrame = [&] {
        // Nothing may stop this run: it only has to outlast the ramp.
        h.runner()->SetInvicible(1e6f, false, false);
        note(h.track()->m_PrevPatternType);
    };
    // Ends on leaving PLAYING as well as at 200 s, so the two checks below tell which it was. The
    // tuning row in use has pattern times of 30, 60 and 90, so 200 s lies well past the last of
    // them.
    const bool ended = h.RunUntil([&] { return h.state() != STATE::PLAYING || h.manager()->m_StartGameTime >= 200.0f; }, 240.0);
    EXPECT_TRUE(ended);
    EXPECT_GE(h.manager()->m_StartGameTime, 200.0f);
    EXPECT_EQ(h.state(), STATE::PLAYING) << "a challenge run has no stage end";
    using P = zib::DynamicPlatform::PatternType;
    const std::vector<P> order = {P::Start, P::VeryEasy, P::Easy, P::Normal, P::Hard};
    size_t at = 0;
    // Looks for the five classes in this order but lets others lie between them: Start, VeryEasy,
    // Start, Easy, Normal, Hard still brings `at` to 5, while an Easy seen only before VeryEasy
    // would not count.
    for (P c : classes)
        if (at < order.size() && c == order[at])
            ++at;
    std::string seen;
    for (P c : classes)
        seen += std::to_string(static_cast<int>(c)) + " ";
    EXPECT_EQ(at, order.size()) << "classes seen: " << seen;
}

TEST_F(RunE2ETest, TheGoldPocketClearsABusHeavyTrackWhileRowsKeepStreaming)
{
    std::vector<std::string> buses;
    for (int i = 0; i < 12; ++i) {
        buses.push_back("BS,B,SB");
        buses.insert(buses.end(), 5, ",,");
    }
    const auto rows = Join({RunIn(), buses, buses, buses, buses, Repeat(",,", 20)});
    ASSERT_TRUE(StartStage(rows));
    ASSERT_TRUE(h.RunUntil([&] { return FirstZ(ZibInGameObjectType::BusStatic) > 0.0f || FirstZ(ZibInGameObjectType::Bus) > 0.0f; }, 10.0));
    h.runner()->SetInvicible(1e6f, false, false);
    h.runner()->m_movingTypeOn[static_cast<size_t>(ZibRunnerController::MOVING_TYPE::GOLDPOCKET)] = true;
    auto farthestRow = [&] {
        float z = 0.0f;
        for (const auto& row : h.builder()->m_platformObjects)
            z = std::max(z, row.m_z);
        return z;
    };
    const float lastRowBefore = farthestRow();
    const float zBefore = h.runner()->platformPos.z;
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(h.Frame());
    int kinded = 0;
    // Inactive objects and those already being destroyed count as gone, since a cleared object may
    // still be listed under the track.
    for (zib::ZibInGameObject* o : h.LiveObjects())
        kinded += o->gameObject()->activeInHierarchy() && !o->destroying;
    EXPECT_EQ(kinded, 0) << "the gold pocket clears every track object";
    h.runner()->m_movingTypeOn.fill(false);
    // The window ahead fills with new rows as the runner goes on.
    for (int i = 0; i < 1800; ++i)
        ASSERT_TRUE(h.Frame());
    // 1800 frames are 30 s. At the tuning row's starting 10 units a second that is 300 units, so
    // 150 fails only if the runner was held up for long.
    EXPECT_GT(h.runner()->platformPos.z, zBefore + 150.0f);
    EXPECT_GT(farthestRow(), lastRowBefore + 100.0f) << "rows go on streaming";
}

TEST_F(RunE2ETest, RowsStayOneUnitApartAcrossPieceBorders)
{
    const auto rows = Join({RunIn(), Repeat(",Coin,", 150), Repeat(",,", 20)});
    ASSERT_TRUE(StartStage(rows));
    const float unit = zib::ZibInGameConfig::patternUnitSize();
    ASSERT_GT(unit, 0.0f);
    int borders = 0;
    std::vector<float> seen;
    h.onFrame = [&] {
        // The builder can list the same rows frame after frame, so a row is added only when it
        // lies beyond the last one taken. The list rises strictly, and a single missing row shows
        // as a gap of two units.
        for (const auto& row : h.builder()->m_platformObjects)
            if (seen.empty() || row.m_z > seen.back() + 1e-4f)
                seen.push_back(row.m_z);
    };
    h.RunUntil([&] { return h.runner()->platformPos.z > 400.0f || h.state() != STATE::PLAYING; }, 60.0);
    ASSERT_GT(seen.size(), 100u);
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_NEAR(seen[i] - seen[i - 1], unit, 1e-3f) << "between rows " << i - 1 << " and " << i;
    // Counts pieces that begin strictly between the first and the last row taken; with none, even
    // spacing would say nothing about borders.
    for (const auto& p : h.track()->platformList())
        borders += p->bounds.min > seen.front() && p->bounds.min < seen.back();
    EXPECT_GT(borders, 0) << "the rows crossed at least one piece border";
}

// The same seed and the same inputs give the same run, frame for frame.
TEST(RunDeterminismTest, SameSeedAndInputsGiveTheSameRunFrameForFrame)
{
    struct Sample {
        float x, y, z, score;
        // Compares the floats exactly, with no tolerance: a repeated run must give the very same
        // values.
        bool operator==(const Sample&) const = default;
    };
    auto record = [](int frames) {
        // Local to the lambda, so the first run is torn down completely before the second harness
        // resets the seed and the saved data.
        RunHarness h;
        zib::HeadlessRun::Options o;
        o.challenge = true;
        EXPECT_TRUE(h.Start(o));
        std::vector<Sample> out;
        out.reserve(static_cast<size_t>(frames));
        int next = 0;
        const float triggers[] = {30.0f, 80.0f, 140.0f, 200.0f, 260.0f};
        for (int i = 0; i < frames; ++i) {
            ZibRunnerController* r = h.runner();
            // Inputs are tied to distance, not to a frame number. The order is left, right, left
            // with a jump, right, left; the test for next < 5 keeps the index inside the array.
            if (next < 5 && r->platformPos.z > triggers[next]) {
                if (next % 2 == 0)
                    r->Left();
                else
                    r->Right();
                if (next == 2)
                    r->Up();
                ++next;
            }
            h.Frame();
            out.push_back({r->platformPos.x, r->platformPos.y, r->platformPos.z, static_cast<float>(h.hub->totalScore())});
        }
        return out;
    };
    const auto a = record(1800);
    const auto b = record(1800);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        ASSERT_TRUE(a[i] == b[i]) << "frame " << i << ": z " << a[i].z << " vs " << b[i].z;
    // Two runs that never moved would also agree; past 100, at least the inputs at 30 and 80 have
    // been made.
    EXPECT_GT(a.back().z, 100.0f);
}

} // namespace
