/*
 * Connects the game to the platform's sign-in, achievements, leaderboard and cloud snapshot. Calls
 * that need an account go through ExecuteWithAuth, which runs them at once or after PlatformLogin
 * has answered, and the signed-in flag they consult lives in SharedData. Cloud requests pass
 * through a queue: RunNext takes one, OpenAndTransfer opens the snapshot, WriteSnapshot or
 * ReadSnapshot moves the data, and Finish starts the next request and then reports the result.
 * Platform answers may come after the manager is gone, so the callbacks hold a Ref and test it
 * before touching the object. The presenter and the restart mark are kept outside the instance and
 * do not depend on its lifetime.
 */
#include "app/services/GameCenterManager.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "app/services/CloudSnapshot.hpp"
#include "data/hooks/IAchievementReport.hpp"
#include "data/hooks/ICloudSave.hpp"
#include "data/hooks/ILeaderboard.hpp"
#include "data/hooks/IRunState.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "data/prefs/SharedData.hpp"
#include "data/progress/AchievementManager.hpp"
#include "data/progress/MyInfo.hpp"
#include "data/progress/UserTaskTypes.hpp"
#include "engine/core/Base64.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"
#include "engine/platform/Services.hpp"
#include "engine/storage/KeyValueStore.hpp"

namespace zib {

using engine::Log;

namespace {

// Built on first use and returned by reference, so SetPresenter can fill it before a manager
// exists. Users test it for null, since it starts empty.
std::shared_ptr<GameCenterManager::Presenter>& PresenterSlot()
{
    static std::shared_ptr<GameCenterManager::Presenter> s_presenter;
    return s_presenter;
}

// Set by ReadSnapshot after a load was applied and cleared by TakeSnapshotAwaitingRestart. Being
// static, it survives the manager's destruction during a restart.
bool& SnapshotAwaitingRestart()
{
    static bool s_awaiting = false;
    return s_awaiting;
}

// The six platform achievements, in the order of the setting `gamecenter.achievement_ids`.
enum class PlatformAchievement { RunningScore, Costume, Ride, Upgrade, AwardHunter, StageClear, None };

// Maps a game event to a platform achievement. The item matters only for OBTAIN_AT_RUNNING and
// BUY: buying U_SHOES gives Upgrade, buying an item not listed gives None, and CLEAR_STAGE gives
// StageClear whatever the item is.
PlatformAchievement AchievementOf(int32_t eventTypeID, int32_t itemID)
{
    using E = USERTASK_EVENT_TYPE;
    using I = ITEM_PREDEFINED_ID;
    switch (static_cast<E>(eventTypeID)) {
    case E::OBTAIN_AT_RUNNING:
        return itemID == static_cast<int32_t>(I::SCORE) ? PlatformAchievement::RunningScore : PlatformAchievement::None;
    case E::OBTAIN_COSTUME: return PlatformAchievement::Costume;
    case E::BUY:
        if (itemID == static_cast<int32_t>(I::T_USE_RIDE))
            return PlatformAchievement::Ride;
        // Every upgrade but the cat box's.
        if (itemID == static_cast<int32_t>(I::U_BOOSTER) || itemID == static_cast<int32_t>(I::U_SHOES) ||
            itemID == static_cast<int32_t>(I::U_VACUUM_CLEANER) || itemID == static_cast<int32_t>(I::U_2X_OBTAIN))
            return PlatformAchievement::Upgrade;
        return PlatformAchievement::None;
    case E::AWARD_HUNTER: return PlatformAchievement::AwardHunter;
    case E::CLEAR_STAGE: return PlatformAchievement::StageClear;
    default: return PlatformAchievement::None;
    }
}

// Empty fields are kept, because AchievementIdFor finds an id by its position: "a,,c" gives "a",
// "" and "c", so "c" stays third. An empty text gives one empty id.
std::vector<std::string> SplitIds(std::string_view text)
{
    std::vector<std::string> ids;
    size_t start = 0;
    // The comparison includes the size so that a trailing comma yields its empty field: for "a,"
    // the second round starts at 2, adds "" and moves start to 3, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string_view::npos)
            end = text.size();
        ids.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return ids;
}

// The data layer's calls up into the game services; each reaches whichever manager is live.
class GameCenterHooks final : public ICloudSave, public IAchievementReport, public ILeaderboard {
public:
    void SaveDataIfOnSign() override
    {
        if (GameCenterManager* manager = GameCenterManager::Instance())
            manager->SaveDataIfOnSign();
    }
    void UnlockAchievement(int32_t eventTypeID, int32_t itemID, int32_t score) override
    {
        if (GameCenterManager* manager = GameCenterManager::Instance())
            manager->UnlockAchievement(eventTypeID, itemID, score);
    }
    void ReportScore(int64_t score) override
    {
        if (GameCenterManager* manager = GameCenterManager::Instance())
            manager->ReportScore(score);
    }
};

} // namespace

void GameCenterManager::SetPresenter(std::shared_ptr<Presenter> presenter) { PresenterSlot() = std::move(presenter); }

void GameCenterManager::InstallHooks()
{
    // One object serves the three hooks. It holds no manager but looks it up on every call, so it
    // can be installed before a manager exists, and calls made without one do nothing.
    auto hooks = std::make_shared<GameCenterHooks>();
    Hook<ICloudSave>::Install(hooks);
    Hook<IAchievementReport>::Install(hooks);
    Hook<ILeaderboard>::Install(hooks);
}

// Reading and clearing are one step, so a second call gives false until another load succeeds.
bool GameCenterManager::TakeSnapshotAwaitingRestart() { return std::exchange(SnapshotAwaitingRestart(), false); }

bool GameCenterManager::IsValidSnapshotKey(std::string_view key)
{
    return key.size() == 32 && std::all_of(key.begin(), key.end(), engine::Base64::IsAlphabet);
}

std::optional<std::string> GameCenterManager::SnapshotKey()
{
    std::string key = engine::Settings::GetString(SNAPSHOT_KEY_SETTING);
    if (!IsValidSnapshotKey(key))
        return std::nullopt;
    return key;
}

std::string GameCenterManager::AchievementIdFor(int32_t eventTypeID, int32_t itemID)
{
    PlatformAchievement which = AchievementOf(eventTypeID, itemID);
    if (which == PlatformAchievement::None)
        return {};
    std::vector<std::string> ids = SplitIds(engine::Settings::GetString("gamecenter.achievement_ids"));
    // The enumerator's value is the position in the setting: Ride is 2 and takes the third id.
    // Reordering the enum or the setting alone would unlock the wrong achievements.
    size_t index = static_cast<size_t>(which);
    // A setting with too few ids gives an empty id, which UnlockAchievement treats as nothing to
    // unlock.
    return index < ids.size() ? ids[index] : std::string();
}

void GameCenterManager::Awake()
{
    // A duplicate stops here, before it could be kept across scenes or log the key warnings a
    // second time.
    if (!ClaimInstance(this)) {
        engine::Destroy(gameObject());
        return;
    }
    if (gameObject()->parent() == nullptr)
        engine::DontDestroyOnLoad(gameObject());
    // Checked once at start-up, so a tester sees at once why cloud save is off; the key itself never goes
    // into the log.
    std::string key = engine::Settings::GetString(SNAPSHOT_KEY_SETTING);
    if (key.empty())
        Log::Warning("cloud save is off: the setting ", SNAPSHOT_KEY_SETTING, " is empty");
    else if (!IsValidSnapshotKey(key))
        Log::Warning("cloud save is off: the setting ", SNAPSHOT_KEY_SETTING,
                     " is not 32 characters of the Base64 alphabet");
}

void GameCenterManager::OnDestroy() { ReleaseInstance(this); }

engine::GameServices& GameCenterManager::Services() const { return engine::Services::GetGameServices(); }

// Without SharedData the player counts as signed out, so the calls that depend on the flag do
// nothing or try to sign in.
bool GameCenterManager::isSignedIn() const
{
    const SharedData* shared = SharedData::Instance();
    return shared && shared->isPlatformLogin;
}

void GameCenterManager::PlatformLogin(OnPlatformLoginResult_Callback callback)
{
    // Queued before the in-flight test, so the caller that starts the sign-in and those that join
    // it wait in the same list and get the same result.
    on_platform_login_result.push_back(std::move(callback));
    if (m_signInInFlight)
        return;
    // Set before the platform is asked: if the answer came during the call, setting it afterwards
    // would leave it on, and later requests would wait for a result that never comes.
    m_signInInFlight = true;
    engine::Ref<GameCenterManager> self(this);
    auto done = [self](bool ok, const std::string& message) {
        if (self)
            self->OnSignInResult(ok, message);
    };
    // Push messages are not used by the game; the platform is only told to start them.
    Services().StartPushMessaging();
    if (isSignedIn())
        Services().SignInSilently(std::move(done));
    else
        Services().SignInInteractive(std::move(done));
}

// The stored outcome, the flag in SharedData and the in-flight mark are all brought up to date
// before the waiters run, because a waiter may act on them at once, as the continuation of
// ExecuteWithAuth does.
void GameCenterManager::OnSignInResult(bool ok, const std::string& message)
{
    if (ok)
        Log::Info("Player is signed");
    else
        Log::Warning("Sing in failed: ", message);
    engine::KeyValueStore::Main().SetInt(LOGIN_TYPE_KEY, ok ? 0 : 1);
    // Another account may have signed in: its achievements are asked for afresh.
    m_unlockAsked.clear();
    if (SharedData* shared = SharedData::Instance())
        shared->isPlatformLogin = ok;
    // Cleared before the waiters are called, so one that calls PlatformLogin starts a new sign-in
    // instead of joining the one that has just ended.
    m_signInInFlight = false;
    // Taken out first: a waiter may ask for another sign-in.
    std::vector<OnPlatformLoginResult_Callback> waiters = std::move(on_platform_login_result);
    // A moved-from vector is valid but its content is unspecified; the clear makes sure no
    // callback is left to be called twice.
    on_platform_login_result.clear();
    for (const OnPlatformLoginResult_Callback& waiter : waiters)
        if (waiter)
            waiter(ok);
}

void GameCenterManager::PlatformLogout()
{
    if (!isSignedIn())
        return;
    Services().SignOut([](bool ok, const std::string& message) {
        if (ok)
            Log::Info("Player is just out");
        else
            Log::Warning("Sing out failed: ", message);
    });
}

// The action must not be empty, since calling an empty std::function throws. When signed in it
// runs before this returns, otherwise when the sign-in answers, so callers must be ready for both
// orders.
void GameCenterManager::ExecuteWithAuth(std::function<void(bool)> action)
{
    if (isSignedIn()) {
        action(true);
        return;
    }
    PlatformLogin([action = std::move(action)](bool ok) {
        // OnSignInResult has already stored the same result by the time it calls its waiters; this
        // repeats it just before the action looks at the flag.
        if (SharedData* shared = SharedData::Instance())
            shared->isPlatformLogin = ok;
        action(ok);
    });
}

void GameCenterManager::UnlockAchievement(int32_t eventTypeID, int32_t itemID, int32_t score)
{
    // The score is a percentage here: 99 returns, 100 goes on. The cheap tests come first because
    // the id lookup reads and splits a setting.
    if (!isSignedIn() || score < 100)
        return;
    std::string id = AchievementIdFor(eventTypeID, itemID);
    if (id.empty())
        return;
    // Progress events come every frame of a run: once asked, an achievement is not asked for again.
    if (!m_unlockAsked.insert(id).second)
        return;
    // The platform's answer changes nothing for the game.
    Services().UnlockAchievement(id, [](bool, const std::string&) {});
}

// Replays finished achievements after a sign-in, since UnlockAchievement drops whatever is
// reported while signed out. Unfinished ones are passed too and are stopped there by the test for
// 100.
void GameCenterManager::ApplyAchievments()
{
    using E = USERTASK_EVENT_TYPE;
    for (const auto& achievement : AchievementManager::Instance().AllAchievementList()) {
        const auto type = static_cast<E>(achievement->EventTypeID());
        if (type != E::OBTAIN_AT_RUNNING && type != E::OBTAIN_COSTUME && type != E::BUY &&
            type != E::AWARD_HUNTER && type != E::CLEAR_STAGE)
            continue;
        // The list gives no item, so one that AchievementOf recognizes is chosen by the
        // achievement's index. Zero serves the costume, award hunter and stage events, whose item
        // is not looked at.
        int32_t itemID = 0;
        switch (achievement->Index()) {
        case 1: itemID = static_cast<int32_t>(ITEM_PREDEFINED_ID::T_USE_RIDE); break;
        // The booster stands for the whole upgrade group: each of the four upgrade items leads to
        // the same platform achievement.
        case 2: itemID = static_cast<int32_t>(ITEM_PREDEFINED_ID::U_BOOSTER); break;
        case 4: itemID = static_cast<int32_t>(ITEM_PREDEFINED_ID::SCORE); break;
        default: break;
        }
        UnlockAchievement(achievement->EventTypeID(), itemID, achievement->LastTierPercent());
    }
}

void GameCenterManager::ShowAchievementUI() { ShowPlatformScreen(true); }

void GameCenterManager::ShowLeaderboardUI() { ShowPlatformScreen(false); }

void GameCenterManager::ShowPlatformScreen(bool achievements)
{
    // Taken before ExecuteWithAuth, because the sign-in changes the flag. It tells the callback
    // whether the player has only now signed in and progress made before that still has to be
    // reported.
    const bool wasSignedIn = isSignedIn();
    engine::Ref<GameCenterManager> self(this);
    ExecuteWithAuth([self, wasSignedIn, achievements](bool) {
        if (!self)
            return;
        // Whatever the sign-in gave: the screens still try, and tell the player when they cannot open.
        auto notice = [] {
            if (const std::shared_ptr<Presenter>& presenter = PresenterSlot())
                presenter->ShowNotice("NOTIFY_CLOUD_LOAD_FAIL");
        };
        auto opened = [achievements](bool ok, const std::string& message) {
            if (!ok)
                Log::Warning(achievements ? "Failed to Get Achievements Intent " : "Failed to Get leaderboards Intent ",
                             message);
        };
        // Once the platform lists the screen's entries, the screen itself; no list, the notice.
        auto whenListed = [self, notice](const char* failure, auto showScreen) {
            // The list parameter is generic, so one handler serves both the achievement and the
            // leaderboard lists; it needs nothing from them but empty().
            return [self, notice, failure, showScreen](bool ok, const std::string& message, const auto& list) {
                if (!self)
                    return;
                // An empty list counts as a failure even when the platform reports success, so the
                // player gets the notice instead of a screen with no entries.
                if (!ok || list.empty()) {
                    Log::Warning(failure, message);
                    notice();
                    return;
                }
                showScreen(self->Services());
            };
        };
        engine::GameServices& services = self->Services();
        if (achievements) {
            // Also reached when the sign-in failed; the replay then does nothing, because
            // UnlockAchievement tests the flag itself. ReportScore does the same in the other
            // branch.
            if (!wasSignedIn)
                self->ApplyAchievments();
            services.LoadAchievements(true, whenListed("Failed to Get Achievements Meatadatas ",
                                                       [opened](engine::GameServices& s) { s.ShowAchievements(opened); }));
        } else {
            if (!wasSignedIn)
                self->ReportScore(MyInfo::Instance().MyTopScore());
            services.LoadLeaderboards(true, whenListed("Failed to Get leaderboards Meatdatas ",
                                                       [opened](engine::GameServices& s) { s.ShowLeaderboards(opened); }));
        }
    });
}

void GameCenterManager::ReportScore(int64_t score)
{
    if (!isSignedIn())
        return;
    // The leaderboard keeps 32 bits; a larger top score must not wrap to a negative one.
    const int32_t clamped = static_cast<int32_t>(std::clamp<int64_t>(score, std::numeric_limits<int32_t>::min(),
                                                                    std::numeric_limits<int32_t>::max()));
    std::string id = engine::Settings::GetString("gamecenter.leaderboard_id");
    Services().SubmitScore(id, clamped, "", [](bool ok, const std::string& message) {
        if (!ok)
            Log::Warning("the score did not reach the leaderboard: ", message);
    });
}

void GameCenterManager::SaveAndLoadData(bool isSave, ON_RESULT callBack)
{
    if (!SnapshotKey()) {
        Log::Warning(isSave ? "cloud save" : "cloud load", " refused: no valid snapshot key is set");
        // The refusal is delivered a frame later, so the caller does not hear the result while
        // still inside its own call. The callback is moved into the deferred call, which is
        // dropped if the manager goes first.
        m_later.AfterFrames(1, [callBack = std::move(callBack)] {
            if (callBack)
                callBack(false);
        });
        return;
    }
    Enqueue({isSave, false, std::move(callBack)});
}

void GameCenterManager::SaveDataIfOnSign()
{
    // Silent, unlike SaveAndLoadData: the game asks for these saves by itself, and Awake has
    // already logged why cloud save is off.
    if (!SnapshotKey())
        return;
    // Both are needed: an account the platform remembers and the game's own flag. Neither test
    // opens a sign-in, so an automatic save does not interrupt the player.
    if (!Services().LastSignedInAccount() || !isSignedIn())
        return;
    // The player's own request wins: a save now could overwrite the snapshot a load is about to read.
    if (m_userRequestRunning || std::any_of(m_requests.begin(), m_requests.end(),
                                            [](const Request& r) { return !r.automatic; })) {
        Log::Info("an automatic cloud save is skipped: the player's own save or load comes first");
        return;
    }
    // One automatic save waiting is enough: it takes the values as they are when it runs.
    if (!m_requests.empty())
        return;
    Enqueue({true, true, nullptr});
}

// Starts the request at once when nothing is running; otherwise Finish of the current one gets to
// it, in the order of arrival.
void GameCenterManager::Enqueue(Request request)
{
    m_requests.push_back(std::move(request));
    if (!m_requestRunning)
        RunNext();
}

void GameCenterManager::RunNext()
{
    // The only place where the running marks are cleared. They stay set from one request to the
    // next, so a request added in between is queued and does not start a second transfer.
    if (m_requests.empty()) {
        m_requestRunning = false;
        m_userRequestRunning = false;
        return;
    }
    m_requestRunning = true;
    // Read before the request is moved out and removed, since the front entry is gone afterwards.
    m_userRequestRunning = !m_requests.front().automatic;
    Request request = std::move(m_requests.front());
    m_requests.pop_front();
    // Read again, as the setting may have changed while the request waited. The value is then
    // passed along the whole transfer, so one request works with one key.
    std::optional<std::string> key = SnapshotKey();
    engine::Ref<GameCenterManager> self(this);
    if (request.automatic) {
        // The run state decides at the start of the save whether the player waits for it.
        const bool busy = IRunState::Current() == IRunState::STATE::LOBBY;
        if (busy)
            if (const std::shared_ptr<Presenter>& presenter = PresenterSlot())
                presenter->OpenBusy();
        ON_RESULT done = [busy](bool) {
            if (busy)
                if (const std::shared_ptr<Presenter>& presenter = PresenterSlot())
                    presenter->CloseBusy();
        };
        // The player may have signed out while the save waited. It then ends as failed, without a
        // sign-in, and Finish still runs `done` so that the busy indicator closes.
        if (!isSignedIn() || !key) {
            Finish(done, false);
            return;
        }
        OpenAndTransfer(true, *key, std::move(done));
        return;
    }
    const bool isSave = request.isSave;
    // Mode and callback are taken out of the local request because the sign-in may answer after
    // this function has returned.
    ON_RESULT done = std::move(request.done);
    ExecuteWithAuth([self, isSave, key, done](bool signedIn) {
        if (!self)
            return;
        if (!signedIn || !key) {
            self->Finish(done, false);
            return;
        }
        self->OpenAndTransfer(isSave, *key, done);
    });
}

// Each path of a request must end here once while the manager lives. Nothing else moves the queue
// on, so a path that skipped it would leave m_requestRunning set and block later requests, and a
// second call would start two at a time.
void GameCenterManager::Finish(const ON_RESULT& done, bool ok)
{
    // The next request starts before the caller hears, so a callback that asks again queues behind nothing.
    ON_RESULT callback = done;
    RunNext();
    if (callback)
        callback(ok);
}

// The mode travels in the callback and not in a member, so requests queued meanwhile cannot change
// what is done with the opened snapshot.
void GameCenterManager::OpenAndTransfer(bool isSave, std::string key, ON_RESULT done)
{
    engine::Ref<GameCenterManager> self(this);
    // A load never creates the snapshot: a player without one has nothing to load.
    Services().OpenSnapshot(SNAPSHOT_NAME, isSave, engine::SnapshotConflictPolicy::LongestPlaytime,
                            [self, isSave, key = std::move(key), done](bool ok, const std::string& message,
                                                                      engine::SnapshotHandle handle) {
                                if (!self) {
                                    // The snapshot was opened for a manager that no longer exists.
                                    // It is still closed, through the static access because there
                                    // is no object to ask; after a failed open there is nothing to
                                    // close.
                                    if (ok)
                                        engine::Services::GetGameServices().CloseSnapshot(handle);
                                    return;
                                }
                                Log::Info("OnSavedGameOpened : IsSucceeded ", ok ? "True" : "False");
                                if (!ok) {
                                    Log::Warning("the cloud snapshot could not be opened: ", message);
                                    self->Finish(done, false);
                                    return;
                                }
                                if (isSave)
                                    self->WriteSnapshot(handle, key, done);
                                else
                                    self->ReadSnapshot(handle, key, done);
                            });
}

void GameCenterManager::WriteSnapshot(engine::SnapshotHandle handle, const std::string& key, ON_RESULT done)
{
    const SharedData* shared = SharedData::Instance();
    if (!shared) {
        // Here and after a failed write the handle is closed before Finish, because Finish may
        // start the next request, which opens the same snapshot.
        Services().CloseSnapshot(handle);
        Finish(done, false);
        return;
    }
    // The table is encoded only now, so the save holds the values of this moment and not those of
    // the time it was asked for.
    std::vector<uint8_t> bytes = CloudSnapshot::Encode(key, shared->localDatas());
    std::string why;
    // Writing only puts the bytes into the opened snapshot; the save counts as done when the
    // commit below reports success.
    if (!Services().WriteSnapshot(handle, bytes, &why)) {
        Log::Warning("the cloud snapshot could not be written: ", why);
        Services().CloseSnapshot(handle);
        Finish(done, false);
        return;
    }
    engine::Ref<GameCenterManager> self(this);
    Services().CommitSnapshot(handle, {}, [self, done](bool ok, const std::string& message) {
        if (!self)
            return;
        Log::Info("OnSavedGameWritten : IsSucceeded ", ok ? "True" : "False");
        if (!ok)
            Log::Warning("the cloud snapshot was not kept: ", message);
        self->Finish(done, ok);
    });
}

void GameCenterManager::ReadSnapshot(engine::SnapshotHandle handle, const std::string& key, ON_RESULT done)
{
    engine::Ref<GameCenterManager> self(this);
    Services().ReadSnapshot(handle, [self, handle, key, done](bool ok, const std::string& message,
                                                             const std::vector<uint8_t>& bytes) {
        // Closed first, whatever the read gave and even if the manager is gone, so each way out
        // below is free of the handle. That is also why the services are not reached through self.
        engine::Services::GetGameServices().CloseSnapshot(handle);
        if (!self)
            return;
        Log::Info("SavedGameLoaded : IsSucceeded ", ok ? "True" : "False");
        if (!ok) {
            Log::Warning("the cloud snapshot could not be read: ", message);
            self->Finish(done, false);
            return;
        }
        std::string why;
        std::optional<LocalDatas> table = CloudSnapshot::Decode(key, bytes, &why);
        SharedData* shared = SharedData::Instance();
        // Tested before anything is applied: a snapshot that cannot be decoded leaves the player's
        // stored values as they were.
        if (!table || !shared) {
            // A decoded table at this point means SharedData was missing; otherwise the log gets
            // Decode's reason, such as "the snapshot is not Base64".
            Log::Warning("SavedGameLoaded data is Null ", table ? "(no shared data)" : why);
            self->Finish(done, false);
            return;
        }
        shared->ApplyCloudLoad(std::move(*table));
        // Set before Finish, since the callback it runs may begin the restart that asks for this
        // mark.
        SnapshotAwaitingRestart() = true;
        self->Finish(done, true);
    });
}

} // namespace zib
