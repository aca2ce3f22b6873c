#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Singleton.hpp"
#include "engine/platform/DeferredCalls.hpp"
#include "engine/platform/GameServices.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The phone's game services as the game uses them: sign-in, the six platform achievements, the top-score
// leaderboard and the cloud snapshot "qro_zubble.bin" of the player's stored values (see CloudSnapshot). The
// first one created is the instance and is kept across scene loads; a later one destroys its object.
//
// Cloud saves and loads run one at a time, each with its own mode and callback: an automatic save never turns
// a pending load into a save, and each callback hears exactly one result, in a later frame. Without a valid
// snapshot key in the settings (`cloud.snapshot_key`, 32 characters of the Base64 alphabet) cloud save and
// load report false without asking the platform. Neither the key nor the snapshot's content is ever logged.
class GameCenterManager final : public engine::Component, public engine::SceneInstance<GameCenterManager> {
public:
    using OnPlatformLoginResult_Callback = std::function<void(bool)>;
    // A cloud save's or load's result: true when the snapshot was written, or read and taken as the table.
    using ON_RESULT = std::function<void(bool)>;

    // What the manager shows of its own: the busy indicator of an automatic save made in the lobby and the
    // notice of an achievement or leaderboard screen that could not be opened. The app installs the UI's;
    // without one nothing shows.
    class Presenter {
    public:
        virtual ~Presenter() = default;
        virtual void OpenBusy() = 0;
        virtual void CloseBusy() = 0;
        // The shared confirm dialog: no title, the "UI" phrase `phraseId`, an OK button.
        virtual void ShowNotice(std::string_view phraseId) = 0;
    };

    static constexpr const char* SNAPSHOT_NAME = "qro_zubble.bin";
    static constexpr const char* SNAPSHOT_KEY_SETTING = "cloud.snapshot_key";
    // The stored integer of the last sign-in's outcome (Loading::LoginType: 0 platform, 1 device).
    static constexpr const char* LOGIN_TYPE_KEY = "LoginType";

    // SharedData.isPlatformLogin.
    bool isSignedIn() const;

    // Silent when already flagged signed in, else interactive. Stores "LoginType" (0 on success, 1 on failure)
    // and sets SharedData.isPlatformLogin to the result. A request made while a sign-in is in flight waits
    // for that one's result instead of starting another.
    void PlatformLogin(OnPlatformLoginResult_Callback callback);
    // Signs out at the platform when signed in; the result is only logged and the signed-in flag stays.
    void PlatformLogout();
    // Runs the action with true at once when signed in; otherwise signs in first and runs it with the result.
    void ExecuteWithAuth(std::function<void(bool)> action);

    // Unlocks the platform achievement of (event type, item) when signed in and score >= 100.
    void UnlockAchievement(int32_t eventTypeID, int32_t itemID, int32_t score);
    // Reports the last-tier progress of every achievement that has a platform achievement.
    void ApplyAchievments();
    void ShowAchievementUI();
    void ShowLeaderboardUI();
    // Submits a score to the leaderboard when signed in, clamped to 32 bits.
    void ReportScore(int64_t score);

    // Cloud save (isSave) or load. A load that succeeds replaces SharedData's table with the snapshot and
    // marks the restart that follows as a cloud-load restart (see TakeSnapshotAwaitingRestart).
    void SaveAndLoadData(bool isSave, ON_RESULT callBack);
    // A save the game asks for by itself: only with a remembered account while signed in, and dropped while
    // a save or load the player started is queued or running. In the lobby the busy indicator shows until
    // the save is done; during a run nothing shows.
    void SaveDataIfOnSign();

    // True once after a cloud load succeeded and before the restart took it: that restart must not flush the
    // held-back values, which would write the old values over the snapshot's.
    static bool TakeSnapshotAwaitingRestart();

    // The snapshot key from the settings; none (cloud save off) when it is missing or malformed.
    static std::optional<std::string> SnapshotKey();
    static bool IsValidSnapshotKey(std::string_view key);
    // The platform's achievement id for (event type, item); empty when the pair has none.
    static std::string AchievementIdFor(int32_t eventTypeID, int32_t itemID);

    static void SetPresenter(std::shared_ptr<Presenter> presenter);
    // Points the data layer's cloud-save, achievement and leaderboard hooks at the instance (when there is one).
    static void InstallHooks();

private:
    struct Request {
        bool isSave = false;
        bool automatic = false;
        ON_RESULT done;
    };

    void Awake() override;
    void OnDestroy() override;

    engine::GameServices& Services() const;
    void OnSignInResult(bool ok, const std::string& message);
    void Enqueue(Request request);
    void RunNext();
    void Finish(const ON_RESULT& done, bool ok);
    void OpenAndTransfer(bool isSave, std::string key, ON_RESULT done);
    void WriteSnapshot(engine::SnapshotHandle handle, const std::string& key, ON_RESULT done);
    void ReadSnapshot(engine::SnapshotHandle handle, const std::string& key, ON_RESULT done);
    void ShowPlatformScreen(bool achievements);

    std::vector<OnPlatformLoginResult_Callback> on_platform_login_result;
    std::set<std::string> m_unlockAsked;
    bool m_signInInFlight = false;
    std::deque<Request> m_requests;
    bool m_requestRunning = false;
    bool m_userRequestRunning = false;
    // Results owed by the manager itself (a request refused at once): dropped with it.
    engine::DeferredCalls m_later;
};

} // namespace zib
