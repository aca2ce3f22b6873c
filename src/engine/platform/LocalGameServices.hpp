#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/DeferredCalls.hpp"
#include "engine/platform/GameServices.hpp"

namespace engine {

// Every call of the game-services platform, for failure injection.
enum class GameServicesOp {
    SignInSilently,
    SignInInteractive,
    SignOut,
    UnlockAchievement,
    LoadAchievements,
    SubmitScore,
    LoadLeaderboards,
    OpenSnapshot,
    ReadSnapshot,
    CommitSnapshot,
    ShowScreen,
    Count,
};

// Game services kept on this machine, under <data>/gameservices:
//   accounts.json                       {"last":"<account>"} (the remembered account)
//   <account>/achievements.json         {"unlocked":[ids]}
//   <account>/leaderboards.json         {"<id>":best score}
//   <account>/snapshots/<name>          exactly the bytes the game committed
//   <account>/snapshot-meta/<name>.json play time, modification time, description
//   <account>/conflicts/<name> (+ conflict-meta/<name>.json): a second version
//                                       of a snapshot, settled when it is opened
// Account and snapshot names become file names only if Paths::IsSafeFileName
// accepts them; anything else fails. Results come `latencyFrames` frames later.
// Tests script it: the player's answer to an interactive sign-in, failures of
// any call, and a conflicting version of a snapshot.
class LocalGameServices final : public GameServices {
public:
    struct Options {
        std::filesystem::path root;
        std::string account = "Player";   // who an interactive sign-in picks
        bool interactiveAccepts = true;    // false: the player cancels
        int latencyFrames = 1;
        uint64_t snapshotMaxBytes = 3u << 20;
        std::vector<std::string> achievements;
        std::string leaderboardId;

        // gameservices.* (see docs/platform.md); root is DataDir()/gameservices.
        static Options FromSettings();
    };

    explicit LocalGameServices(Options options = Options::FromSettings());

    void SignInSilently(Done done) override;
    void SignInInteractive(Done done) override;
    void SignOut(Done done) override;
    bool IsSignedIn() const override { return m_account.has_value(); }
    std::optional<std::string> LastSignedInAccount() const override;
    void StartPushMessaging() override;

    void UnlockAchievement(std::string_view id, Done done) override;
    void LoadAchievements(bool forceReload, AchievementsDone done) override;
    void SubmitScore(std::string_view leaderboardId, int32_t score, std::string_view tag, Done done) override;
    void LoadLeaderboards(bool forceReload, LeaderboardsDone done) override;
    void ShowAchievements(Done done) override;
    void ShowLeaderboards(Done done) override;

    void OpenSnapshot(std::string_view name, bool createIfMissing, SnapshotConflictPolicy policy, OpenDone done) override;
    void ReadSnapshot(SnapshotHandle handle, ReadDone done) override;
    bool WriteSnapshot(SnapshotHandle handle, std::span<const uint8_t> bytes, std::string* why = nullptr) override;
    void CommitSnapshot(SnapshotHandle handle, const SnapshotMetadataChange& change, Done done) override;
    void CloseSnapshot(SnapshotHandle handle) override;

    // The next `times` calls of `op` fail with `message`.
    void FailNext(GameServicesOp op, std::string message, int times = 1);
    // How the player answers the next interactive sign-ins.
    void SetInteractiveAnswer(bool accept, std::string account = {});
    // Puts a second version of a snapshot beside the kept one, as another device would.
    bool InjectConflict(std::string_view account, std::string_view name, std::span<const uint8_t> bytes,
                        const SnapshotMetadata& metadata);
    // Which platform screen a presenter is asked to show, with its lines ("<id>: unlocked", "<id>: 120").
    enum class Screen { Achievements, Leaderboards };
    // Shows a platform screen and calls `closed` once the player has closed it. On the desktop an overlay;
    // without one (headless runs) a screen closes by itself a frame after it opened.
    using Presenter = std::function<void(Screen, std::vector<std::string> lines, std::function<void()> closed)>;
    void SetPresenter(Presenter presenter) { m_presenter = std::move(presenter); }
    // How many platform screens were opened.
    int ScreensShown() const { return m_screensShown; }

    // The files this service wrote (to check that nothing is written needlessly).
    int FileWrites() const { return m_fileWrites; }
    // Where a snapshot's bytes are kept; none for names that are not file names.
    std::optional<std::filesystem::path> SnapshotPath(std::string_view account, std::string_view name) const;
    int OpenSnapshotCount() const { return static_cast<int>(m_open.size()); }

private:
    struct OpenFile {
        std::string account;
        std::string name;
        std::vector<uint8_t> content;
        SnapshotMetadata metadata;
        std::string writeError; // a refused write fails the commit
    };

    void Later(std::function<void()> work);
    std::optional<std::string> TakeFailure(GameServicesOp op);
    bool WriteFile(const std::filesystem::path& path, std::string_view text);
    void Remember(const std::optional<std::string>& account);
    std::filesystem::path AccountDir(const std::string& account) const { return m_options.root / account; }
    std::vector<std::string> Unlocked(const std::string& account) const;
    bool SettleConflict(const std::string& account, const std::string& name);
    void ShowScreen(Screen screen, Done done);

    Options m_options;
    std::optional<std::string> m_account;
    mutable std::optional<std::optional<std::string>> m_last; // read once from accounts.json
    std::map<uint64_t, OpenFile> m_open;
    uint64_t m_nextHandle = 1;
    std::deque<std::string> m_failures[static_cast<size_t>(GameServicesOp::Count)];
    int m_fileWrites = 0;
    bool m_pushNoted = false;
    Presenter m_presenter;
    int m_screensShown = 0;
    DeferredCalls m_calls;
};

} // namespace engine
