/*
 * Drives a run from the lobby to its end by turning hub events into run states and passing results
 * back to the hub. Awake subscribes to the events; their handlers call SetState, whose broadcast
 * has finished when it returns, so the order of calls in a handler is the order the receivers see.
 * Update advances the run clock, the head start and the camera shake. Reports on pickups, rides
 * and death go to the installed hub, to GameDataManager or to the user tasks. The runner, friend,
 * camera and animator may be absent, so each use checks for null.
 */
#include "run/manager/ZibInGameManager.hpp"

#include "data/content/EtcConfigManager.hpp"
#include "data/hooks/ICloudSave.hpp"
#include "data/item/Inventory.hpp"
#include "data/item/InventoryEventManager.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "data/progress/DailyMissionDataManager.hpp"
#include "data/progress/MyInfo.hpp"
#include "data/progress/UserTaskManager.hpp"
#include "data/progress/UserTaskTypes.hpp"
#include "data/run/GameDataManager.hpp"
#include "data/run/RunningData.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "run/character/LookAtController.hpp"
#include "run/character/ZibFriendController.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/manager/GameUIHub.hpp"
#include "run/manager/InGameTimeManager.hpp"
#include "run/manager/RunTrackLink.hpp"
#include "run/object/ZibInGameObject.hpp"
#include "run/track/DynamicPlatform.hpp"
#include "run/resources/ResourceManager.hpp"
#include "run/sound/SoundManager.hpp"

namespace zib {

namespace {

constexpr int32_t kMegaHeadStartItem = 8; // T_MEGA_HEAD_START
constexpr int32_t kBoosterItem = 15;      // II_BOOSTER
constexpr int32_t kRideItem = 6;
constexpr int32_t kLobbyFrameRate = 30;
// The key every character and toy row falls back to when its own model is missing.
constexpr int32_t kFallbackId = 0;

// Duration 0 makes the change immediate and drops a transition in progress. A scene without a time
// manager gets the scale written directly.
void TimeResume()
{
    if (InGameTimeManager* time = InGameTimeManager::Instance())
        time->Resume(0.0f);
    else
        engine::Time::SetTimeScale(1.0f);
}

void TimePause()
{
    if (InGameTimeManager* time = InGameTimeManager::Instance())
        time->Pause(0.0f);
    else
        engine::Time::SetTimeScale(0.0f);
}

} // namespace

// Copies only the scene references and the settings. The base copy does not take over the run
// state, so a copy begins at UNINIT, and the animator is left out, so that Awake looks it up among
// the copy's own children.
ZibInGameManager::ZibInGameManager(const ZibInGameManager& other)
    : InGameManager(other),
      m_runner(other.m_runner),
      m_friend(other.m_friend),
      i_objToyHolder(other.i_objToyHolder),
      m_mainCamera(other.m_mainCamera),
      m_cameraShaker(other.m_cameraShaker),
      m_busShiftingCurve(other.m_busShiftingCurve),
      m_bumpPosition(other.m_bumpPosition),
      m_adDiamond(other.m_adDiamond)
{
}

ZibInGameManager* ZibInGameManager::Instance()
{
    // Gives null both when no manager is live and when the live one is of another type.
    return dynamic_cast<ZibInGameManager*>(InGameManager::Instance());
}

void ZibInGameManager::Awake()
{
    RegisterInstance();
    if (m_runner)
        ZibInGameObject::SetPlayer(m_runner.get());
    if (!m_ani)
        m_ani = GetComponentInChildren<engine::Animator>(true);

    Listen(GameUIEvents::OnStartRunning(), [this] { StartGame(); });
    Listen(GameUIEvents::OnResumeRunning(), [] { TimeResume(); });
    Listen(GameUIEvents::OnPauseRunning(), [] { TimePause(); });
    Listen(GameUIEvents::OnExpireRunningItem(), [this](int32_t id) { OnExpireRunningItem(id); });
    Listen(GameUIEvents::OnContinueRunning(), [this] { OnContinueRunning(); });
    Listen(GameUIEvents::OnStartLobby(), [this] { OnStartLobby(); });
    // The lobby cat answers touches only while the lobby's main panel is on top.
    Listen(GameUIEvents::Event_OnLobbyMainShow(), [this] {
        m_lobbyIsShowing = true;
        LookAtController::SetInteractionEnable(true);
    });
    Listen(GameUIEvents::Event_OnLobbyMainHide(), [this] {
        m_lobbyIsShowing = false;
        LookAtController::SetInteractionEnable(false);
    });
    ResourceManager& resources = ResourceManager::Instance();
    // Runner and friend both drop their models when the screens begin to use them. At the end only
    // the runner is given one again; the friend gets its model from AttachToy at the next
    // START_INGAME.
    Listen(resources.OnUIStartUsingCharacterModels, [this] {
        if (m_runner)
            m_runner->ReleaseModel();
        if (m_friend)
            m_friend->ReleaseModel();
    });
    Listen(resources.OnUIEndUsingCharacterModels, [this] { InitRunner(); });
    // Called only for the consumption of this one item. The listener holds a plain pointer to this
    // manager, so the connection is kept for OnDestroy to cut.
    m_megaHeadStartListener = Inventory::Instance().EventManager().AddListener<&ZibInGameManager::OnMegaHeadStart>(
        InventoryEventType::CONSUME, kMegaHeadStartItem, this);
}

void ZibInGameManager::Start()
{
    InitRunner();
    // A state set before Start, for example by an early start event, is kept instead of being
    // overwritten.
    if (m_state == STATE::UNINIT)
        SetState(STATE::INITIALIZED);
}

void ZibInGameManager::OnDestroy()
{
    // Must happen before the object is gone, or the next head start consumed would call into a
    // destroyed manager.
    m_megaHeadStartListener.Disconnect();
    UnregisterInstance();
}

void ZibInGameManager::OnStartLobby()
{
    // Leaving a paused run leaves the scale at 0, which would freeze the lobby, so time is
    // restored before the receivers hear LOBBY.
    TimeResume();
    SetState(STATE::LOBBY);
    RunningData* run = GameDataManager::Instance().RunningData();
    // Saves only when the last run was continued at least once and a cloud save is installed.
    if (run && run->ContinueCount() > 0)
        if (ICloudSave* cloud = Hook<ICloudSave>::Get())
            cloud->SaveDataIfOnSign();
}

void ZibInGameManager::StartGame()
{
    // A run without its tuning row or patterns would stand still or crash later: refuse it plainly now.
    if (const DynamicPlatform* track = DynamicPlatform::Instance()) {
        // An empty text means the track is ready. On a problem the method returns before it
        // touches clocks or state, so the manager stays where it was. Without a track the check is
        // skipped.
        const std::string problem = track->RunStartProblem();
        if (!problem.empty()) {
            engine::Log::Error("the run cannot start: ", problem);
            return;
        }
    }
    m_megaHeadStartItemStartTime = 0.0f;
    m_megaHeadStartItemEndTime = 0.0f;
    m_megaHeadUseCount = 0;
    m_StartGameTime = 0.0f;
    // Hidden before the broadcast; AttachToy shows it again while START_INGAME is handled.
    if (m_friend)
        m_friend->gameObject()->SetActive(false);
    SetState(STATE::START_INGAME);
    // The broadcast reaches the root's own components even when the root is inactive, but objects
    // below it only when they are active in the hierarchy. The root is therefore switched on
    // before the playing state goes out.
    gameObject()->SetActive(true);
    // In PLAYING_TUTORIAL, Update leaves the run clock, the pattern ramp and the head start expiry
    // alone.
    SetState(MyInfo::Instance().isFinishTutorial() ? STATE::PLAYING : STATE::PLAYING_TUTORIAL);
    // Reads the chosen character, costume and vehicle again, since the choice may have changed in
    // the lobby.
    InitRunner();
    m_friendsRecord.clear();
}

void ZibInGameManager::EndGame()
{
    // Receivers hear GAME_END before the run data is closed, so their handlers still see the
    // unfinished run.
    SetState(STATE::GAME_END);
    if (RunningData* run = GameDataManager::Instance().RunningData())
        run->FinishRunning();
}

void ZibInGameManager::Pause(bool pause)
{
    if (pause)
        TimePause();
    else
        TimeResume();
}

void ZibInGameManager::AddScore(float s)
{
    if (IGameUIManager* hub = IGameUIManager::Get())
        hub->AddRunningScore(s);
}

void ZibInGameManager::OnStateChanged(STATE s)
{
    switch (s) {
    case STATE::INITIALIZED:
    case STATE::LOBBY:
        engine::Time::SetTargetFrameRate(kLobbyFrameRate);
        PlayAnimation("EffectCancel", 0.0f);
        PlayAnimation("CameraLobby", 0.0f);
        if (m_friend)
            m_friend->gameObject()->SetActive(false);
        break;
    case STATE::START_INGAME:
        // Fetches the toy at each start, so a toy chosen in the lobby takes effect here.
        AttachToy();
        engine::Time::SetTargetFrameRate(-1);
        PlayAnimation("CameraLobby", 0.0f);
        if (m_adDiamond)
            m_adDiamond->gameObject()->SetActive(false);
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlayEffect(SoundManager::EFFECT::Start);
        break;
    // The playing states change nothing here, so what START_INGAME set stays in force through the
    // run.
    default:
        break;
    }
}

void ZibInGameManager::OnContinueRunning()
{
    // The state comes first, so the runner is revived when the receivers are already in PLAYING. A
    // run continued from the tutorial also goes on as PLAYING.
    SetState(STATE::PLAYING);
    if (m_runner)
        m_runner->Revival();
}

void ZibInGameManager::InitRunner()
{
    if (!m_runner)
        return;
    ResourceManager& resources = ResourceManager::Instance();
    MyInfo& info = MyInfo::Instance();
    int32_t character = info.CurrentCharacterID();
    int32_t costume = info.CurrentCostumeID();
    engine::GameObject* model = resources.AcquireGameCharacterModel(this, character, costume);
    // Character 3 with costume 2 and no model is tried again as 0_0. A request that was 0_0
    // already is not repeated, as it would ask for the same model. If the fallback fails too,
    // InitModel receives null.
    if (!model && (character != kFallbackId || costume != kFallbackId)) {
        // A costume without a model file: run as the first character rather than invisible.
        engine::Log::Warning("no run model for character ", character, " costume ", costume, "; using 0_0");
        character = costume = kFallbackId;
        model = resources.AcquireGameCharacterModel(this, character, costume);
    }
    // Passes the ids after any fallback, so they match the model shown and not the player's
    // choice.
    m_runner->InitModel(model, character, costume, nullptr);
    m_runner->InitBoard(resources.AcquireGameVehicleModel(this, info.CurrentVehicleID(), 0));
}

void ZibInGameManager::AttachToy()
{
    if (!m_friend)
        return;
    m_friend->gameObject()->SetActive(true);
    MyInfo& info = MyInfo::Instance();
    int32_t character = info.CurrentToyCharacterID();
    int32_t costume = info.CurrentToyCostumeID();
    ResourceManager& resources = ResourceManager::Instance();
    engine::GameObject* model = resources.AcquireGameToyModel(this, character, costume);
    // Same fallback as for the runner: both ids change together, so a toy never mixes its own
    // character with the fallback costume.
    if (!model && (character != kFallbackId || costume != kFallbackId)) {
        engine::Log::Warning("no run model for toy ", character, "_", costume, "; using 0_0");
        character = costume = kFallbackId;
        model = resources.AcquireGameToyModel(this, character, costume);
    }
    m_friend->InitModel(model, character, costume, i_objToyHolder ? i_objToyHolder->transform() : nullptr);
}

void ZibInGameManager::OnMegaHeadStart(Item&, int64_t)
{
    const float now = engine::Time::time();
    ++m_megaHeadUseCount;
    // Only the first use sets the start; later uses extend the same window instead of opening a
    // new one.
    if (m_megaHeadUseCount == 1)
        m_megaHeadStartItemStartTime = now;
    const EtcConfigManager& config = EtcConfigManager::Instance();
    float duration = config.GetFloat("MegaHeadStartDuration_Base");
    // With a base of 5 s and a delta of 2 s, a first use at time 10 ends at 15. A second use at 12
    // gives 5 + 2 * 1 = 7 s counted from 10, so the end moves to 17.
    if (m_megaHeadUseCount > 1)
        duration += config.GetFloat("MegaHeadStartDuration_Delta") * static_cast<float>(m_megaHeadUseCount - 1);
    m_megaHeadStartItemEndTime = m_megaHeadStartItemStartTime + duration;
    // The runner gets the time left from now, not the full length: 17 - 12 = 5 s in that example.
    if (m_runner)
        m_runner->OnMegaHeadStart(m_megaHeadStartItemEndTime - now);
}

bool ZibInGameManager::IsGoldPocketOn()
{
    // The runner's answer also tells the run data, whose flag holds the HUD's item gauges still.
    return m_runner && m_runner->IsGoldPocket();
}

void ZibInGameManager::UpdateHeadStart()
{
    // An end time of 0 means no head start is running. End and count are cleared before the runner
    // is told, so the expiry is reported once and the next use counts as the first again.
    if (m_megaHeadStartItemEndTime != 0.0f && engine::Time::time() >= m_megaHeadStartItemEndTime) {
        m_megaHeadStartItemEndTime = 0.0f;
        m_megaHeadUseCount = 0;
        OnExpireRunningItem(kMegaHeadStartItem);
    }
}

void ZibInGameManager::Update()
{
    if (m_state == STATE::PLAYING) {
        UpdateHeadStart();
        // The run clock stands still during the gold pocket. CheckPattern is still called, with an
        // unchanged time, so the difficulty does not climb meanwhile.
        if (!IsGoldPocketOn())
            m_StartGameTime += engine::Time::deltaTime();
        RunTrackLink::CheckPattern(m_StartGameTime);
    }
    if (!m_cameraShaker)
        return;
    // Without a time manager, a scale of exactly 0 counts as paused.
    const bool paused = InGameTimeManager::Instance() ? InGameTimeManager::Instance()->IsPaused()
                                                      : engine::Time::timeScale() == 0.0f;
    // A pause centres the camera but does not use up shakingTime, so the rest of the shake plays
    // after resuming.
    if (!paused && shakingTime > 0.0f) {
        shakingTime -= engine::Time::deltaTime();
        engine::Vector3 p;
        // Maps a random value from 0..1 to -amount..amount on each axis: amount 0.2 and value 0.75
        // give 0.1. The offset is set afresh each frame and does not add up, so the camera cannot
        // drift.
        p.x = engine::Mathf::Lerp(-shakingAmount.x, shakingAmount.x, engine::Random::value());
        p.y = engine::Mathf::Lerp(-shakingAmount.y, shakingAmount.y, engine::Random::value());
        p.z = engine::Mathf::Lerp(-shakingAmount.z, shakingAmount.z, engine::Random::value());
        m_cameraShaker->SetLocalPosition(p);
    } else {
        m_cameraShaker->SetLocalPosition(engine::Vector3::zero());
    }
}

void ZibInGameManager::ShakeCamera(float time, engine::Vector3 amount)
{
    // A new shake replaces the current one, even when that had more time left. The movement itself
    // begins with the next Update.
    shakingTime = time;
    shakingAmount = amount;
}

void ZibInGameManager::OnCharacterDead(ZibRunnerController* runner)
{
    // Only the death of this manager's own runner counts; null or another runner is ignored.
    if (!runner || runner != m_runner.get())
        return;
    if (IGameUIManager* hub = IGameUIManager::Get())
        hub->OnZibDead();
    if (SoundManager* sound = SoundManager::Instance())
        sound->ChangePitch(1.0f);
    // The scale may be below 1 at this moment, as in the slow motion of the special jump, and must
    // not stay there after the death.
    if (InGameTimeManager* time = InGameTimeManager::Instance())
        time->SetTimeScale(1.0f);
    else
        engine::Time::SetTimeScale(1.0f);
}

void ZibInGameManager::OnGettingCoin()
{
    if (IGameUIManager* hub = IGameUIManager::Get())
        hub->ObtainCoin();
}

void ZibInGameManager::OnGettingBigCoin()
{
    if (IGameUIManager* hub = IGameUIManager::Get())
        hub->ObtainSpecialCoin();
}

void ZibInGameManager::OnGettingLetter()
{
    if (IGameUIManager* hub = IGameUIManager::Get())
        hub->ObtainLetter();
}

float ZibInGameManager::OnGettingItem(int32_t type)
{
    if (IGameUIManager* hub = IGameUIManager::Get())
        hub->ObtainItem(type);
    // Only the booster returns its duration to the caller; 0 for other items means no duration is
    // given here, not that the pickup failed.
    return type == kBoosterItem ? RunningItemDuration(kBoosterItem) : 0.0f;
}

float ZibInGameManager::RunningItemDuration(int32_t id) const
{
    return GameDataManager::Instance().GetInstantItemDuration(id);
}

bool ZibInGameManager::RunningItemValidity(int32_t id) const
{
    return GameDataManager::Instance().RunningItemValidity(id);
}

void ZibInGameManager::OnStartPocket()
{
    if (IGameUIManager* hub = IGameUIManager::Get())
        hub->OnStartGoldPocket();
}

void ZibInGameManager::SetGoldPocketState(bool on)
{
    if (RunningData* run = GameDataManager::Instance().RunningData())
        run->SetGoldPocket(on);
}

void ZibInGameManager::TryRide()
{
    // GameDataManager decides whether the ride is allowed. The runner mounts only on a yes; a
    // refusal reaches only the hub.
    if (GameDataManager::Instance().TryRide()) {
        if (m_runner)
            m_runner->RideBoard(true);
    } else if (IGameUIManager* hub = IGameUIManager::Get()) {
        hub->UseDisableVehicle();
    }
}

void ZibInGameManager::CancelRide()
{
    // Clears the hub's ride item as well as dismounting, so the HUD does not go on showing a ride
    // that has ended.
    if (IGameUIManager* hub = IGameUIManager::Get())
        hub->CancelRunningItem(kRideItem);
    if (m_runner)
        m_runner->RideBoard(false);
}

std::string ZibInGameManager::GetDailyItemLetter()
{
    return DailyMissionDataManager::Instance().NextDailyMissionLetter();
}

void ZibInGameManager::OnExpireRunningItem(int32_t id)
{
    // Reached both from the hub's expiry event and from UpdateHeadStart, which times the mega head
    // start itself.
    if (m_runner)
        m_runner->OnExpireRunningItem(id);
}

void ZibInGameManager::ToyRunning()
{
    // The friend starts from the runner's current distance along the track, so both must exist.
    if (m_friend && m_runner)
        m_friend->SetFriendAndStartRunning(m_runner->platformPos.z);
}

void ZibInGameManager::PlayAnimation(std::string_view state, float fade)
{
    if (!m_ani)
        return;
    // A fade of exactly 0 cuts to the state at once; other values blend into it.
    if (fade == 0.0f)
        m_ani->Play(state);
    else
        m_ani->CrossFade(state, fade);
}

void ZibInGameManager::ReleaseCharacterModel(engine::GameObject* model)
{
    // The models were acquired with this manager as the owner, so they are released under the same
    // owner.
    ResourceManager::Instance().ReleaseCharacterModel(this, model);
}

void ZibInGameManager::ReleaseToyModel(engine::GameObject* model)
{
    ResourceManager::Instance().ReleaseToyModel(this, model);
}

void ZibInGameManager::ReleaseVehicleModel(engine::GameObject* model)
{
    ResourceManager::Instance().ReleaseVehicleModel(this, model);
}

int32_t ZibInGameManager::LaneOf(float x)
{
    // The centre lane covers -0.5 up to but not including 0.5: x = -0.5 is centre, x = 0.5 is
    // right and x = -0.7 is left.
    if (x < -0.5f)
        return static_cast<int32_t>(USERTASK_RUNNING_LANE_TYPE::AT_LANE_LEFT);
    if (x < 0.5f)
        return static_cast<int32_t>(USERTASK_RUNNING_LANE_TYPE::AT_LANE_CENTER);
    return static_cast<int32_t>(USERTASK_RUNNING_LANE_TYPE::AT_LANE_RIGHT);
}

int32_t ZibInGameManager::ActionTargetOf(ZibInGameObjectType t)
{
    switch (t) {
    case ZibInGameObjectType::JumpObstacle:
    case ZibInGameObjectType::SlideObstacle:
    case ZibInGameObjectType::SlideObstacle2:
        return static_cast<int32_t>(USERTASK_ACTION_TARGET_TYPE::AT_HURDLE);
    case ZibInGameObjectType::Bus:
        return static_cast<int32_t>(USERTASK_ACTION_TARGET_TYPE::AT_BUS);
    default:
        // -1 marks an object that the tasks do not count. Callers must test for it before they
        // notify the task manager.
        return -1;
    }
}

void ZibInGameManager::NotifyTaskManager_OnJump(float x)
{
    UserTaskManager::Instance().OnJump(LaneOf(x));
}

void ZibInGameManager::NotifyTaskManager_OnRoll(float x)
{
    UserTaskManager::Instance().OnRoll(LaneOf(x));
}

void ZibInGameManager::NotifyTaskManager_OnJumpOver(ZibInGameObjectType t)
{
    const int32_t target = ActionTargetOf(t);
    if (target >= 0)
        UserTaskManager::Instance().OnJumpOver(target);
}

void ZibInGameManager::NotifyTaskManager_OnBump(float x, ZibInGameObjectType t)
{
    // A bump into an object without a task target is dropped here, whatever the lane.
    const int32_t target = ActionTargetOf(t);
    if (target >= 0)
        UserTaskManager::Instance().OnBump(LaneOf(x), target);
}

} // namespace zib
