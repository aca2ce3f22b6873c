#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/content/EtcConfigManager.hpp"
#include "data/content/InGameConfigData.hpp"
#include "data/hooks/Hook.hpp"
#include "data/item/Inventory.hpp"
#include "data/prefs/PlayerPrefsManager.hpp"
#include "data/progress/MyInfo.hpp"
#include "data/run/GameDataManager.hpp"
#include "data/run/RunningData.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "run/character/LookAtController.hpp"
#include "run/character/ZibFriendController.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/manager/GameUIHub.hpp"
#include "support/RecordingGameUIManager.hpp"
#include "run/manager/InGameTimeManager.hpp"
#include "run/manager/SpeedLaw.hpp"
#include "run/manager/ZibInGameManager.hpp"
#include "run/resources/ResourceManager.hpp"
#include "run/track/ZibInGameConfig.hpp"

using namespace engine;
using namespace zib;
using STATE = IRunState::STATE;

namespace {

// Writes down every state it hears, with the object it sits on.
class StateLog : public Component, public IStateReceiver {
public:
    // May stay null: a log can serve just for its handler, as the one put on the runner in the
    // broadcast test does.
    std::vector<STATE>* log = nullptr;
    std::function<void(STATE)> onState;
    void OnStateChanged(STATE s) override
    {
        // Recorded before the handler runs. A handler that sets another state starts a nested
        // broadcast, and its entry then lands behind this one: START_INGAME, GAME_END rather than
        // the reverse.
        if (log)
            log->push_back(s);
        if (onState)
            onState(s);
    }
};

// A runner that counts what the manager asks of it.
class CountingRunner : public ZibRunnerController {
public:
    // Both overrides record their argument and stop there without calling the base class, so a
    // head start in these tests leaves the runner's own handling of it out.
    std::vector<int32_t> expired;
    std::vector<float> headStarts;
    void OnExpireRunningItem(int32_t id) override { expired.push_back(id); }
    void OnMegaHeadStart(float remaining) override { headStarts.push_back(remaining); }
};

// Owns the application, the tuning row and the logs, while the raw pointers refer to components
// made by Build and stay null until a test calls it.
class RunManagerTest : public ::testing::Test {
protected:
    RunManagerTest()
    {
        // The store is switched to memory before the singletons are destroyed, so whatever they
        // read when next created comes from there and not from saved data of the machine.
        KeyValueStore::ResetMainToMemory();
        PlayerPrefsManager::DestroyInstance();
        MyInfo::DestroyInstance();
        Inventory::DestroyInstance();
        ResourceManager::DataClear();
        // Round numbers that the expected values follow from: speed starts at 10, gains 0.01 per
        // unit of distance and reaches its cap of 20 at distance 1000.
        tuning.initSpeed = 10.0f;
        tuning.finalSpeed = 20.0f;
        tuning.speedIncreasePerDistance = 0.01f;
        tuning.jumpHeight = 1.0f;
        tuning.gravityScale = 50.0f;
        // Passes the address of a fixture member, so the destructor has to take it back before
        // that member dies.
        ZibInGameConfig::SetConfigForTest(&tuning);
        Hook<IGameUIManager>::Install(hub);
    }
    // The body runs before the members are destroyed, so the hook and the configuration let go of
    // the hub and the tuning row while both still exist.
    ~RunManagerTest() override
    {
        Hook<IGameUIManager>::Reset();
        ZibInGameConfig::SetConfigForTest(nullptr);
        GameUIEvents::ClearAll();
        // The time scale is global, and the pause and slow-motion tests change it; a leftover
        // value would stretch or stop the seconds of the next test.
        Time::SetTimeScale(1.0f);
        GameDataManager::DataClear();
        ResourceManager::DataClear();
        Inventory::DestroyInstance();
        MyInfo::DestroyInstance();
        PlayerPrefsManager::DestroyInstance();
    }

    // The manager with the runner, the companion (with a log) and a logged child object.
    void Build()
    {
        // Lives until Build returns, so the whole tree, its logs and the manager's three
        // references are made within this scope.
        BuildScope scope;
        GameObject* root = GameObject::Create("InGameManager");
        GameObject* runnerObject = GameObject::Create("Runner", root->transform());
        runner = runnerObject->AddComponent<CountingRunner>();
        GameObject* friendObject = GameObject::Create("Friend", root->transform());
        companion = friendObject->AddComponent<ZibFriendController>();
        friendLog = friendObject->AddComponent<StateLog>();
        friendLog->log = &friendStates;
        GameObject* other = GameObject::Create("Platform", root->transform());
        otherLog = other->AddComponent<StateLog>();
        otherLog->log = &otherStates;
        shaker = GameObject::Create("Shaker", root->transform())->transform();
        // The root has its own log beside the manager, which lets a test compare what the root
        // hears with what a child hears.
        rootLog = root->AddComponent<StateLog>();
        rootLog->log = &rootStates;
        manager = root->AddComponent<ZibInGameManager>();
        manager->m_runner = runner;
        manager->m_friend = companion;
        manager->m_cameraShaker = shaker;
        time = GameObject::Create("Time")->AddComponent<InGameTimeManager>();
    }

    // Passing false merely skips finishing the tutorial and does not undo it. A first run
    // therefore needs a test in which no earlier call has finished it.
    void StartRun(bool tutorialDone = true)
    {
        if (tutorialDone && !MyInfo::Instance().isFinishTutorial())
            MyInfo::Instance().FinishTutorial();
        // Raised after the tutorial flag is set, because the flag decides whether the run enters
        // PLAYING or PLAYING_TUTORIAL.
        GameUIEvents::OnStartRunning().Raise();
    }

    // Declared first, hence constructed before the other members and before the constructor body,
    // and destroyed after the other members.
    Application app;
    InGameConfigData tuning;
    std::shared_ptr<RecordingGameUIManager> hub = std::make_shared<RecordingGameUIManager>();
    ZibInGameManager* manager = nullptr;
    CountingRunner* runner = nullptr;
    ZibFriendController* companion = nullptr;
    InGameTimeManager* time = nullptr;
    Transform* shaker = nullptr;
    StateLog* rootLog = nullptr;
    StateLog* friendLog = nullptr;
    StateLog* otherLog = nullptr;
    std::vector<STATE> rootStates, friendStates, otherStates;
};

TEST(SpeedLawTest, GrowsWithDistanceAndGuardsARowThatCannotGrow)
{
    struct Case {
        float init, final, increase, z;
        bool boosted;
        float speed;
    };
    // The first rows follow init + increase * z, held between init and final: 10 + 0.01 * 500 =
    // 15, distance 5000 stays at 20 and -50 stays at 10. A boost gives the final speed at once.
    // Where final equals init, the increase is zero or negative, or the distance is not a number,
    // the initial speed must come back.
    const Case cases[] = {
        {10, 20, 0.01f, 0, false, 10},     {10, 20, 0.01f, 500, false, 15},  {10, 20, 0.01f, 1000, false, 20},
        {10, 20, 0.01f, 5000, false, 20},  {10, 20, 0.01f, 0, true, 20},     {10, 20, 0.01f, -50, false, 10},
        {12, 12, 0.01f, 0, false, 12},     {12, 12, 0.01f, 900, true, 12},   {12, 20, 0.0f, 700, false, 12},
        {12, 20, -1.0f, 700, false, 12},   {10, 20, 0.01f, std::nanf(""), false, 10},
    };
    for (const Case& c : cases) {
        SpeedLaw law{c.init, c.final, c.increase};
        const float v = law.At(c.z, c.boosted);
        EXPECT_TRUE(std::isfinite(v));
        EXPECT_FLOAT_EQ(v, c.speed) << c.init << "/" << c.final << "/" << c.increase << " at " << c.z;
    }
    // The derived values.
    const float ratios[] = {1.0f, 1.2f, 1.5f, 2.0f, 3.0f};
    // Five times the ratio, with the ratio capped at 1.5: 1.2 gives 6, while 1.5 and everything
    // above it give 7.5.
    const float sidestep[] = {5.0f, 6.0f, 7.5f, 7.5f, 7.5f};
    // The roll speeds up just where the sidestep has reached its cap: the ratio divided by 1.5,
    // but at least 1, so 3 gives 2.
    const float roll[] = {1.0f, 1.0f, 1.0f, 2.0f / 1.5f, 2.0f};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(SpeedLaw::SidestepSpeed(ratios[i]), sidestep[i]);
        EXPECT_FLOAT_EQ(SpeedLaw::RollSpeedFactor(ratios[i]), roll[i]);
    }
    // With an initial speed of zero the ratio would be zero over zero; 1 is expected instead.
    const SpeedLaw still{0, 0, 0};
    EXPECT_FLOAT_EQ(still.Ratio(0), 1.0f);
}

TEST_F(RunManagerTest, TheRunnerSpeedFollowsTheModeTestModeAndItsState)
{
    Build();
    app.Step();
    EXPECT_EQ(runner->moveSpeed(), 0.0f) << "not running";
    // State and position are set directly, so the speed can be read at an exact distance without
    // running there: 10 + 0.01 * 500 = 15, a ratio of 1.5.
    runner->m_state = ZibRunnerController::State::Running;
    runner->platformPos.z = 500.0f;
    EXPECT_FLOAT_EQ(runner->moveSpeed(), 15.0f);
    EXPECT_FLOAT_EQ(runner->speedRatio(), 1.5f);
    EXPECT_FLOAT_EQ(runner->sidestepSpeed(), 7.5f);
    EXPECT_FLOAT_EQ(runner->animatorSpeed(), 1.3f);
    runner->m_movingTypeOn[static_cast<size_t>(ZibRunnerController::MOVING_TYPE::CAT_BOX)] = true;
    EXPECT_FLOAT_EQ(runner->moveSpeed(), 20.0f);
    // The cat box is still on here, so the 18 also shows that test mode outranks the boost to 20.
    runner->TestMode = true;
    EXPECT_FLOAT_EQ(runner->moveSpeed(), 18.0f);
    // The square root of 2 * height 1 * gravity 50 is 10. Going up and coming down at that gravity
    // takes 2 * 10 / 50 = 0.4 s.
    EXPECT_FLOAT_EQ(runner->CalculateJumpVerticalSpeed(1.0f), 10.0f);
    EXPECT_FLOAT_EQ(runner->CalculateJumpDuration(), 0.4f);
    ZibInGameConfig::SetConfigForTest(nullptr);
    // Test mode goes off again so that the speed is read by way of the tuning row that has just
    // been removed.
    runner->TestMode = false;
    EXPECT_EQ(runner->moveSpeed(), 0.0f) << "no tuning row: nothing moves";
    EXPECT_EQ(runner->CalculateJumpDuration(), 0.0f);
}

TEST_F(RunManagerTest, StateTracesOfAFirstRunALaterRunAndAContinue)
{
    Build();
    app.Step();
    EXPECT_EQ(rootStates, (std::vector<STATE>{STATE::INITIALIZED}));
    GameUIEvents::OnStartLobby().Raise();
    StartRun(false);
    EXPECT_EQ(rootStates, (std::vector<STATE>{STATE::INITIALIZED, STATE::LOBBY, STATE::START_INGAME,
                                              STATE::PLAYING_TUTORIAL}));
    // A child hears the same states in the same order as the root, INITIALIZED included.
    EXPECT_EQ(otherStates, rootStates);
    // The tutorial's end.
    manager->SetState(STATE::PLAYING);

    rootStates.clear();
    StartRun(true);
    EXPECT_EQ(rootStates, (std::vector<STATE>{STATE::START_INGAME, STATE::PLAYING}));

    rootStates.clear();
    runner->SetState(ZibRunnerController::State::Death);
    EXPECT_EQ(hub->Count("OnZibDead"), 1);
    EXPECT_EQ(manager->GetState(), STATE::PLAYING) << "the run goes on while the continue offer is open";
    // The state is already PLAYING, yet the receivers must hear it once more: a continue has no
    // state change of its own to announce it.
    GameUIEvents::OnContinueRunning().Raise();
    EXPECT_EQ(rootStates, (std::vector<STATE>{STATE::PLAYING}));
    app.StepSeconds(1.0);
    EXPECT_TRUE(runner->running()) << "revived";
    GameUIEvents::OnContinueRunning().Raise();
    EXPECT_EQ(rootStates, (std::vector<STATE>{STATE::PLAYING, STATE::PLAYING})) << "delivered again, no change between";
    EXPECT_EQ(IRunState::STATE::PLAYING, manager->GetState());
}

TEST_F(RunManagerTest, TheCompanionShownByTheRootsHandlerStillHearsTheRunStart)
{
    Build();
    app.Step();
    GameUIEvents::OnStartLobby().Raise();
    EXPECT_FALSE(companion->gameObject()->activeSelf()) << "the lobby hides it";
    // Emptied after the lobby, so the log holds just what reaches the companion from the run start
    // on. It is inactive at that moment and must be shown before START_INGAME gets to it; a
    // receiver list fixed beforehand from active objects would miss it.
    friendStates.clear();
    StartRun();
    EXPECT_EQ(friendStates, (std::vector<STATE>{STATE::START_INGAME, STATE::PLAYING}));
}

TEST_F(RunManagerTest, HandlersThatChangeTheTreeOrTheStateDuringABroadcast)
{
    Build();
    app.Step();
    // A receiver on the runner hides a later sibling and destroys another; the broadcast goes on without them.
    GameObject* doomed = GameObject::Create("Doomed", manager->transform());
    std::vector<STATE> doomedStates;
    doomed->AddComponent<StateLog>()->log = &doomedStates;
    // The runner is the first child, so its handler runs before the platform and the doomed object
    // have had their turn. Neither may then hear LOBBY.
    auto* runnerLog = runner->gameObject()->AddComponent<StateLog>();
    runnerLog->onState = [&](STATE) {
        otherLog->gameObject()->SetActive(false);
        Destroy(doomed);
    };
    otherStates.clear();
    manager->SetState(STATE::LOBBY);
    EXPECT_TRUE(otherStates.empty());
    EXPECT_TRUE(doomedStates.empty());
    // The handler is removed before the platform is shown again, otherwise the next broadcast
    // would hide it once more.
    runnerLog->onState = nullptr;
    otherLog->gameObject()->SetActive(true);

    // A handler that sets another state: the newer one reaches everyone, the older one stops there.
    rootStates.clear();
    otherStates.clear();
    // Reacts to START_INGAME alone; without that condition the nested GAME_END would call the
    // handler into setting a state again.
    rootLog->onState = [&](STATE s) {
        if (s == STATE::START_INGAME)
            manager->SetState(STATE::GAME_END);
    };
    manager->SetState(STATE::START_INGAME);
    EXPECT_EQ(rootStates, (std::vector<STATE>{STATE::START_INGAME, STATE::GAME_END}));
    // The root hears both states, but the platform comes later in the outer broadcast, which ends
    // once GAME_END has replaced its state. A stale START_INGAME after GAME_END would leave the
    // child in the wrong state.
    EXPECT_EQ(otherStates, (std::vector<STATE>{STATE::GAME_END}));
    EXPECT_EQ(manager->GetState(), STATE::GAME_END);
}

TEST_F(RunManagerTest, TwoHeadStartsMakeOneChainThatEndsOnce)
{
    // The first use lasts 5 s and a further one adds 3 s to the same end time. Used at 0 s and 2
    // s, the chain ends at 5 + 3 = 8 s, which leaves 6 s at the second use.
    std::vector<EtcConfigData> rows(2);
    rows[0].Key = "MegaHeadStartDuration_Base";
    rows[0].Value = "5";
    rows[1].Key = "MegaHeadStartDuration_Delta";
    rows[1].Value = "3";
    EtcConfigManager::Instance().SetConfigData(rows);
    Build();
    app.Step();
    StartRun();
    auto item = Inventory::Instance().GetItem(8);
    ASSERT_NE(item, nullptr);
    const float t0 = Time::time();
    Inventory::Instance().EventManager().Dispatch(InventoryEventType::CONSUME, *item, 1);
    app.StepSeconds(2.0);
    Inventory::Instance().EventManager().Dispatch(InventoryEventType::CONSUME, *item, 1);
    ASSERT_EQ(runner->headStarts.size(), 2u);
    EXPECT_NEAR(runner->headStarts[1], 6.0f, 0.05f) << "ends 8 s after the first use";
    EXPECT_NEAR(manager->m_megaHeadStartItemEndTime - t0, 8.0f, 1e-3f);
    // Brings the chain to 7.9 s, just before its end; the next 0.2 s crosses 8 s and must expire
    // it exactly once, with the use count back at zero.
    app.StepSeconds(5.9);
    EXPECT_TRUE(runner->expired.empty());
    app.StepSeconds(0.2);
    EXPECT_EQ(runner->expired, (std::vector<int32_t>{8}));
    EXPECT_EQ(manager->m_megaHeadUseCount, 0);
    app.StepSeconds(3.0);
    EXPECT_EQ(runner->expired.size(), 1u);
    Inventory::Instance().EventManager().Dispatch(InventoryEventType::CONSUME, *item, 1);
    EXPECT_NEAR(runner->headStarts.back(), 5.0f, 1e-3f) << "a new chain";
    // The fixture's destructor does not clear this configuration, so the test that filled it does.
    EtcConfigManager::Instance().DataClear();
}

TEST_F(RunManagerTest, TheRunClockCountsPlayingTimeOnly)
{
    Build();
    app.Step();
    GameUIEvents::OnStartLobby().Raise();
    app.StepSeconds(1.0);
    EXPECT_EQ(manager->m_StartGameTime, 0.0f);
    // The run data is created before the start, and the pointer taken here is read through the
    // rest of the test.
    GameDataManager::Instance().NewGame();
    const RunningData* run = GameDataManager::Instance().RunningData();
    StartRun();
    app.StepSeconds(1.0);
    EXPECT_NEAR(manager->m_StartGameTime, 1.0f, 0.02f);
    using MT = ZibRunnerController::MOVING_TYPE;
    runner->m_movingTypeOn[static_cast<size_t>(MT::GOLDPOCKET)] = true;
    app.StepSeconds(1.0);
    EXPECT_NEAR(manager->m_StartGameTime, 1.0f, 0.02f) << "gold pocket time does not count";
    EXPECT_TRUE(run->isGoldPocket()) << "the run data hears of it (the HUD's gauges stand still)";
    // A jetpack over the gold pocket outranks it: the pocket is not the moving type, and the clock runs.
    runner->m_movingTypeOn[static_cast<size_t>(MT::JETPACK)] = true;
    app.StepSeconds(0.5);
    EXPECT_NEAR(manager->m_StartGameTime, 1.5f, 0.03f);
    EXPECT_FALSE(run->isGoldPocket());
    runner->m_movingTypeOn.fill(false);
    hub->pausePopupActive = true; // the pause screen is up: the runner leaves the time scale alone
    GameUIEvents::OnPauseRunning().Raise();
    app.StepSeconds(1.0);
    EXPECT_TRUE(time->IsPaused());
    EXPECT_NEAR(manager->m_StartGameTime, 1.5f, 0.03f);
    EXPECT_FALSE(run->isGoldPocket());
    GameUIEvents::OnResumeRunning().Raise();
    hub->pausePopupActive = false;
    app.StepSeconds(0.5);
    EXPECT_NEAR(manager->m_StartGameTime, 2.0f, 0.04f);
}

TEST_F(RunManagerTest, TheCameraShakesWithinItsAmplitudeThenRests)
{
    Build();
    app.Step();
    manager->ShakeCamera(0.3f, Vector3(0.1f, 0.2f, 0.0f));
    bool moved = false;
    // Ten frames are about 0.17 s, still inside the 0.3 s shake. The 0.3 s stepped afterwards take
    // it past the end, where the position must be exactly zero again.
    for (int i = 0; i < 10; ++i) {
        app.Step();
        const Vector3 p = shaker->localPosition();
        EXPECT_LE(std::abs(p.x), 0.1f + 1e-6f);
        EXPECT_LE(std::abs(p.y), 0.2f + 1e-6f);
        EXPECT_EQ(p.z, 0.0f);
        moved = moved || p.sqrMagnitude() > 0.0f;
    }
    EXPECT_TRUE(moved);
    app.StepSeconds(0.3);
    EXPECT_EQ(shaker->localPosition(), Vector3::zero());
}

TEST_F(RunManagerTest, TheCompanionClosesOnItsPlaceAndTheCameraBaseRunsTwice)
{
    Build();
    app.Step();
    StartRun();
    // The start sequence sets both off after its 1.3 s.
    app.StepSeconds(1.5);
    ASSERT_TRUE(runner->running());
    // Both counters are summed, and 3 s at 60 frames a second make 180 frames. One update from
    // each character per frame gives 360, with 2 allowed for the frames at the edges.
    const uint64_t before = runner->cameraBaseUpdates + companion->cameraBaseUpdates;
    app.StepSeconds(3.0);
    EXPECT_NEAR(companion->platformPos.z - runner->platformPos.z, ZibRunnerController::distanceGap, 0.5f);
    EXPECT_GT(runner->platformPos.z, 25.0f);
    const uint64_t frames = 180;
    EXPECT_NEAR(static_cast<double>(runner->cameraBaseUpdates + companion->cameraBaseUpdates - before),
                2.0 * frames, 2.0);
    EXPECT_NEAR(hub->totalScore(), runner->platformPos.z, 1e-2) << "the score is the distance run";
}

TEST_F(RunManagerTest, MissingModelsNeverBreakBindingAndFallBackToTheFirstCharacter)
{
    // The model waits under an inactive parent, the way a stored one would, and the runner has to
    // take it and switch it on.
    GameObject* container = GameObject::Create("Hidden");
    container->SetActive(false);
    GameObject* cat = GameObject::Create("Cat00", container->transform());
    ResourceManager::Instance().OnResourcePreloaderComplete({}, {{"0_0", cat}}, {}, {}, {});
    MyInfo::Instance().ChangeCharacter(0, 1); // no model for 0_1
    Build();
    app.Step();
    EXPECT_EQ(runner->m_model.get(), cat);
    EXPECT_EQ(runner->m_costumeID, 0);
    EXPECT_TRUE(cat->activeSelf());
    StartRun(); // no toy model at all: the companion runs without one
    EXPECT_EQ(companion->m_model.get(), nullptr);
    app.Step(5);

    // The screens borrow the character: the runner lets go (its look-at with it), the shadow step copes, and
    // it comes back with a look-at of its own.
    ASSERT_NE(cat->GetComponent<LookAtController>(), nullptr);
    // Lending the model out must also remove its look-at component. Otherwise the return would add
    // a second one, which the count of 1 at the end rules out.
    ResourceManager::Instance().DispatchUIStartUsingCharacterModelsEvent();
    EXPECT_EQ(runner->m_model.get(), nullptr);
    EXPECT_FALSE(cat->activeSelf());
    EXPECT_EQ(cat->GetComponent<LookAtController>(), nullptr);
    EXPECT_EQ(runner->lookAtController.get(), nullptr);
    app.Step(5);
    ResourceManager::Instance().DispatchUIEndUsingCharacterModelsEvent();
    EXPECT_EQ(runner->m_model.get(), cat);
    ASSERT_NE(cat->GetComponent<LookAtController>(), nullptr);
    EXPECT_EQ(runner->lookAtController.get(), cat->GetComponent<LookAtController>());
    EXPECT_EQ(cat->GetComponents<LookAtController>().size(), 1u);
}

TEST_F(RunManagerTest, TheLobbyPanelSwitchesTheLobbyCatsTouchesOnAndOff)
{
    Build();
    app.Step();
    StartRun();
    // The flag is static and outlives the objects, so it is set explicitly to give the lobby panel
    // something to turn back on.
    LookAtController::SetInteractionEnable(false); // as a run start leaves it
    GameUIEvents::OnStartLobby().Raise();
    GameUIEvents::Event_OnLobbyMainShow().Raise();
    EXPECT_TRUE(LookAtController::interactionEnabled) << "back in the lobby the cat answers touches again";
    GameUIEvents::Event_OnLobbyMainHide().Raise();
    EXPECT_FALSE(LookAtController::interactionEnabled);
    GameUIEvents::Event_OnLobbyMainShow().Raise();
    EXPECT_TRUE(LookAtController::interactionEnabled);
}

TEST_F(RunManagerTest, LaneAndTargetOfProgressReports)
{
    // The borders belong to the lane on their right: -0.5 is already the middle lane and 0.5
    // already the last, while -0.51 is still the first.
    const std::pair<float, int32_t> lanes[] = {{-0.51f, 0}, {-0.5f, 1}, {0.49f, 1}, {0.5f, 2}, {1.0f, 2}};
    for (auto [x, lane] : lanes)
        EXPECT_EQ(ZibInGameManager::LaneOf(x), lane) << x;
    using T = ZibInGameObjectType;
    // -1 marks a type that has no target, such as the static bus, although the plain bus has
    // target 0.
    const std::pair<T, int32_t> targets[] = {{T::Bus, 0}, {T::JumpObstacle, 1}, {T::SlideObstacle, 1},
                                             {T::SlideObstacle2, 1}, {T::LongBench, -1}, {T::BusStatic, -1}};
    for (auto [t, target] : targets)
        EXPECT_EQ(ZibInGameManager::ActionTargetOf(t), target) << static_cast<int>(t);
}

TEST_F(RunManagerTest, TimeManagerTransitionsAndTheSlowMotionRamp)
{
    Build();
    app.Step();
    time->Pause(0.0f);
    EXPECT_TRUE(time->IsPaused());
    bool ended = false;
    time->Resume(1.0f, [&] { ended = true; });
    // With the pause popup reported as open, the runner leaves the time scale alone, so the
    // half-way value of 0.5 comes from the resume ramp.
    hub->pausePopupActive = true;
    app.StepSeconds(0.5);
    EXPECT_NEAR(Time::timeScale(), 0.5f, 0.05f);
    app.StepSeconds(0.6);
    EXPECT_TRUE(ended);
    EXPECT_EQ(Time::timeScale(), 1.0f);

    bool done = false;
    // Starts at 0.2 and, once finishing begins, climbs by 0.2 a frame: 0.4, 0.6, 0.8 after three
    // steps, so the callback is still due. The two further steps reach 1.
    time->StartTimeScale(0.2f, 0.2f, [&] { done = true; });
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    time->FinishTimeScale();
    app.Step(3);
    EXPECT_FALSE(done);
    app.Step(2);
    EXPECT_TRUE(done);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // A step that cannot raise the scale ends at once instead of never.
    done = false;
    time->StartTimeScale(0.3f, 0.0f, [&] { done = true; });
    // No frame is stepped after this call, so the callback must run inside it.
    time->FinishTimeScale();
    EXPECT_TRUE(done);
}

} // namespace
