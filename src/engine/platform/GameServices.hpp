#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AchievementInfo {
    std::string id;
    bool unlocked = false;
};

struct LeaderboardInfo {
    std::string id;
    std::optional<int64_t> bestScore; // none until a score was submitted
};

// Which version wins when the saved game has two.
enum class SnapshotConflictPolicy { LongestPlaytime };

struct SnapshotMetadata {
    int64_t playedTimeMs = 0;
    int64_t modifiedUtcTicks = 0;
    std::string description;
};

// What a commit changes in the metadata besides the modification time; empty
// changes nothing else.
struct SnapshotMetadataChange {
    std::optional<int64_t> playedTimeMs;
    std::optional<std::string> description;
};

struct SnapshotHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// The game-services platform: accounts, achievements, one leaderboard and saved
// games. Every result arrives on the main thread in a later frame; `message`
// says why something failed.
class GameServices {
public:
    using Done = std::function<void(bool ok, const std::string& message)>;
    using AchievementsDone = std::function<void(bool ok, const std::string& message, const std::vector<AchievementInfo>&)>;
    using LeaderboardsDone = std::function<void(bool ok, const std::string& message, const std::vector<LeaderboardInfo>&)>;
    using OpenDone = std::function<void(bool ok, const std::string& message, SnapshotHandle handle)>;
    using ReadDone = std::function<void(bool ok, const std::string& message, const std::vector<uint8_t>& bytes)>;

    virtual ~GameServices() = default;

    // Succeeds only with a remembered account.
    virtual void SignInSilently(Done done) = 0;
    // Asks the player which account to use.
    virtual void SignInInteractive(Done done) = 0;
    // Also forgets the remembered account.
    virtual void SignOut(Done done) = 0;
    virtual bool IsSignedIn() const = 0;
    virtual std::optional<std::string> LastSignedInAccount() const = 0;
    // Push messages are not used by the game; starting them does nothing.
    virtual void StartPushMessaging() = 0;

    // Unlocking an unlocked achievement succeeds and changes nothing.
    virtual void UnlockAchievement(std::string_view id, Done done) = 0;
    virtual void LoadAchievements(bool forceReload, AchievementsDone done) = 0;
    // Keeps the best score.
    virtual void SubmitScore(std::string_view leaderboardId, int32_t score, std::string_view tag, Done done) = 0;
    virtual void LoadLeaderboards(bool forceReload, LeaderboardsDone done) = 0;
    // The platform's own achievements and leaderboards screens: `done` comes once the player has closed the
    // screen, or at once (a frame later) with the reason when it cannot open.
    virtual void ShowAchievements(Done done) = 0;
    virtual void ShowLeaderboards(Done done) = 0;

    // Opening a missing snapshot fails unless createIfMissing; it is created empty.
    virtual void OpenSnapshot(std::string_view name, bool createIfMissing, SnapshotConflictPolicy policy,
                              OpenDone done) = 0;
    // The content of the open snapshot, with what was written to it since.
    virtual void ReadSnapshot(SnapshotHandle handle, ReadDone done) = 0;
    // Replaces the open snapshot's whole content; nothing is kept until the
    // commit. False (with the reason) over the size cap or for a handle that is
    // not open; the commit then fails too, so a lost write is never reported saved.
    virtual bool WriteSnapshot(SnapshotHandle handle, std::span<const uint8_t> bytes, std::string* why = nullptr) = 0;
    // Keeps the content for good (all or nothing) and closes the handle.
    virtual void CommitSnapshot(SnapshotHandle handle, const SnapshotMetadataChange& change, Done done) = 0;
    // Closes without keeping what was written.
    virtual void CloseSnapshot(SnapshotHandle handle) = 0;
};

} // namespace engine
