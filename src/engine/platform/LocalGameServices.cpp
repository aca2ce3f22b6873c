/*
 * Keeps a player's account, achievements, best scores and snapshots as files under one root
 * folder, and answers the game through callbacks. A request that takes a callback queues its work
 * with Later; when that work runs it first takes a scripted failure, then checks sign-in and
 * arguments, then touches files, and finally calls back. Achievement and score files are read anew
 * for each request, while the remembered account is cached. Snapshots go through open, read or
 * write, then commit or close: opening loads a copy into m_open, writing changes only that copy,
 * and committing puts it on disk.
 */
#include "engine/platform/LocalGameServices.hpp"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.hpp"
#include "engine/core/Json.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Settings.hpp"
#include "engine/storage/AtomicFile.hpp"

namespace engine {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// 1 MiB, 1,048,576 bytes. It bounds both the file read and the parse. Snapshot contents are not
// JSON to this code and have their own cap in the options.
constexpr uint64_t kMaxJsonBytes = 1u << 20;
// The files nest three or four levels; the cap keeps a damaged one from
// driving the write-back's dump off the stack.
constexpr int kMaxJsonDepth = 16;
constexpr size_t kMaxAccountName = 64;
constexpr size_t kMaxSnapshotName = 200; // leaves room for ".json" in one file-name component

// The gate for account and snapshot names before they are joined to a path. The path helpers below
// check nothing themselves, so a new caller must pass names through here first.
bool IsUsableName(std::string_view name, size_t maxLength)
{
    return name.size() <= maxLength && Paths::IsSafeFileName(name);
}

// Gives the parsed document only if it is an object, so callers may use find and operator[] on it
// without checking the type. A file that yields no text returns none silently, as on a first run;
// a file that has text but is malformed, too deep or not an object is logged as well. Callers
// treat none as "nothing stored yet".
std::optional<Json> ReadJsonObject(const fs::path& path)
{
    std::optional<std::string> text = ReadFileText(path, kMaxJsonBytes);
    if (!text)
        return std::nullopt;
    std::string why;
    std::optional<Json> doc = ParseJson<Json>(*text, {kMaxJsonBytes, kMaxJsonDepth}, &why);
    if (!doc || !doc->is_object()) {
        Log::Warning("game services: ", path.string(), " ", doc ? "is not a JSON object" : why, "; ignored");
        return std::nullopt;
    }
    return doc;
}

// Compact output. The replace handler matters because ids and descriptions come from outside: with
// the default strict handler, nlohmann's dump throws on invalid UTF-8, while here the bad bytes
// become U+FFFD.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Splits at commas, trims spaces (not tabs) and drops empty items: " a, b ,,c" gives "a", "b",
// "c". An empty text gives an empty list.
std::vector<std::string> SplitList(std::string_view text)
{
    std::vector<std::string> out;
    while (!text.empty()) {
        size_t comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        while (!item.empty() && item.front() == ' ')
            item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ')
            item.remove_suffix(1);
        if (!item.empty())
            out.emplace_back(item);
        // With no comma left the view becomes empty, which ends the loop. A trailing comma is fine
        // too: substr at exactly the end yields an empty view rather than throwing.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return out;
}

// Reads each field on its own, so a missing or wrongly typed one keeps its default while the
// others still load. A missing file gives all defaults, which SettleConflict then compares like
// any other metadata.
SnapshotMetadata ReadMetadata(const fs::path& path)
{
    SnapshotMetadata m;
    std::optional<Json> doc = ReadJsonObject(path);
    if (!doc)
        return m;
    auto integer = [&](const char* key, int64_t& out) {
        auto it = doc->find(key);
        if (it != doc->end() && it->is_number_integer())
            out = it->get<int64_t>();
    };
    integer("played_time_ms", m.playedTimeMs);
    integer("modified_utc_ticks", m.modifiedUtcTicks);
    if (auto it = doc->find("description"); it != doc->end() && it->is_string())
        m.description = it->get<std::string>();
    return m;
}

// The keys must stay the same as those ReadMetadata looks up; a renamed key would silently read
// back as the default.
std::string MetadataJson(const SnapshotMetadata& m)
{
    Json j = {{"played_time_ms", m.playedTimeMs}, {"modified_utc_ticks", m.modifiedUtcTicks},
              {"description", m.description}};
    return Dump(j);
}

// Contents and metadata live in separate folders, so a snapshot that is itself named "a.json"
// cannot collide with the metadata of a snapshot named "a".
fs::path SnapshotFile(const fs::path& dir, const std::string& name) { return dir / "snapshots" / name; }
fs::path MetaFile(const fs::path& dir, const std::string& name) { return dir / "snapshot-meta" / (name + ".json"); }
fs::path ConflictFile(const fs::path& dir, const std::string& name) { return dir / "conflicts" / name; }
fs::path ConflictMetaFile(const fs::path& dir, const std::string& name)
{
    return dir / "conflict-meta" / (name + ".json");
}

} // namespace

LocalGameServices::Options LocalGameServices::Options::FromSettings()
{
    Options o;
    o.root = Paths::DataDir() / "gameservices";
    o.account = Settings::GetString("gameservices.account", o.account);
    // Only the exact value "cancel" makes the player refuse; any other text accepts.
    o.interactiveAccepts = Settings::GetString("gameservices.interactive_sign_in", "accept") != "cancel";
    // Clamped while still 64 bits wide, so a huge setting becomes 600 instead of being cut down by
    // the cast to int.
    o.latencyFrames = static_cast<int>(std::clamp<int64_t>(Settings::GetInt("gameservices.latency_frames", 1), 1, 600));
    // A negative setting becomes 0 before the cast; cast directly, -1 would turn into the largest
    // uint64_t and remove the cap. With 0, only empty snapshots fit.
    o.snapshotMaxBytes = static_cast<uint64_t>(
        std::max<int64_t>(0, Settings::GetInt("gameservices.snapshot_max_bytes", static_cast<int64_t>(o.snapshotMaxBytes))));
    o.achievements = SplitList(Settings::GetString("gameservices.achievements"));
    o.leaderboardId = Settings::GetString("gameservices.leaderboard");
    return o;
}

// Options built by hand skip the clamp in FromSettings, so the lower bound of one frame is applied
// again here.
LocalGameServices::LocalGameServices(Options options) : m_options(std::move(options))
{
    m_options.latencyFrames = std::max(1, m_options.latencyFrames);
}

// The queued work captures `this` and uses the other members. m_calls is declared last in the
// class and is therefore destroyed before them; keep it last when adding members.
void LocalGameServices::Later(std::function<void()> work) { m_calls.AfterFrames(m_options.latencyFrames, std::move(work)); }

// Takes the oldest scripted failure for this operation, or none. It is called when the deferred
// work runs, not when the request is made, so a failure added in between hits the request already
// waiting. Callers take it before their own checks: it wins over reasons such as "not signed in",
// and is used up even if the call would have failed anyway.
std::optional<std::string> LocalGameServices::TakeFailure(GameServicesOp op)
{
    auto& queue = m_failures[static_cast<size_t>(op)];
    if (queue.empty())
        return std::nullopt;
    std::string message = std::move(queue.front());
    queue.pop_front();
    return message;
}

// Adds behind failures already queued for the same operation; a `times` of zero or less adds none.
// An empty message still fails the call, since callers test whether there is a failure, not its
// text. `op` must not be Count, which is the array's size and so one past its last index.
void LocalGameServices::FailNext(GameServicesOp op, std::string message, int times)
{
    for (int i = 0; i < times; ++i)
        m_failures[static_cast<size_t>(op)].push_back(message);
}

// The answer is read when a deferred sign-in runs, so it also applies to one already waiting. An
// empty account keeps the current one; the name is not checked until SignInInteractive uses it.
void LocalGameServices::SetInteractiveAnswer(bool accept, std::string account)
{
    m_options.interactiveAccepts = accept;
    if (!account.empty())
        m_options.account = std::move(account);
}

// Counts the attempt before writing, so a failed write is counted as well. Writes that should show
// up in FileWrites must go through here.
bool LocalGameServices::WriteFile(const fs::path& path, std::string_view text)
{
    ++m_fileWrites;
    return WriteFileAtomic(path, text);
}

// m_last is an optional inside an optional: the outer one says whether accounts.json has been
// read, the inner one whether it named an account. "Nobody remembered" is thus cached too, and the
// file is not read again. The name is checked because it came from a file and will become a folder
// name; an unusable one counts as none.
std::optional<std::string> LocalGameServices::LastSignedInAccount() const
{
    if (!m_last) {
        std::optional<std::string> last;
        if (std::optional<Json> doc = ReadJsonObject(m_options.root / "accounts.json")) {
            auto it = doc->find("last");
            if (it != doc->end() && it->is_string() && IsUsableName(it->get<std::string>(), kMaxAccountName))
                last = it->get<std::string>();
        }
        m_last = last;
    }
    return *m_last;
}

// The cache changes first, so this run sees the new answer even if saving fails; after a restart
// the old file would speak again. None is saved as an empty object.
void LocalGameServices::Remember(const std::optional<std::string>& account)
{
    m_last = account;
    Json doc = Json::object();
    if (account)
        doc["last"] = *account;
    if (!WriteFile(m_options.root / "accounts.json", Dump(doc)))
        Log::Warning("game services: the remembered account could not be saved");
}

// Signs in the remembered account, not the one in the options, and writes nothing. On failure
// m_account stays as it was, so a player who is already signed in remains so.
void LocalGameServices::SignInSilently(Done done)
{
    Later([this, done = std::move(done)] {
        std::optional<std::string> failure = TakeFailure(GameServicesOp::SignInSilently);
        std::optional<std::string> last = LastSignedInAccount();
        if (!failure && !last)
            failure = "no remembered account";
        if (!failure)
            m_account = last;
        if (done)
            done(!failure, failure.value_or(""));
    });
}

void LocalGameServices::SignInInteractive(Done done)
{
    Later([this, done = std::move(done)] {
        std::optional<std::string> failure = TakeFailure(GameServicesOp::SignInInteractive);
        if (!failure && !m_options.interactiveAccepts)
            failure = "the player cancelled the sign-in";
        // Checked before m_account is set. Together with the check in LastSignedInAccount this
        // keeps the rule that a signed-in account is usable as a folder name, which AccountDir
        // relies on.
        if (!failure && !IsUsableName(m_options.account, kMaxAccountName))
            failure = "the account name cannot be used as a folder name";
        if (!failure) {
            m_account = m_options.account;
            // A failed save is only logged inside Remember; the sign-in still succeeds for this
            // run.
            Remember(m_account);
        }
        if (done)
            done(!failure, failure.value_or(""));
    });
}

// Forgets the remembered account as well, so the next silent sign-in fails until an interactive
// one succeeds. Open snapshots stay open: each holds its own account name and can still be
// committed.
void LocalGameServices::SignOut(Done done)
{
    Later([this, done = std::move(done)] {
        std::optional<std::string> failure = TakeFailure(GameServicesOp::SignOut);
        if (!failure) {
            m_account.reset();
            // Skips the write when nobody is remembered, so signing out twice rewrites
            // accounts.json only once.
            if (LastSignedInAccount())
                Remember(std::nullopt);
        }
        if (done)
            done(!failure, failure.value_or(""));
    });
}

// Answers at once without queueing anything; the flag limits the log line to one per service
// object.
void LocalGameServices::StartPushMessaging()
{
    if (!m_pushNoted)
        Log::Info("game services: push messages are not used on this platform");
    m_pushNoted = true;
}

// Entries that are not strings are skipped, and so disappear when UnlockAchievement next writes
// the list. A missing file means nothing is unlocked.
std::vector<std::string> LocalGameServices::Unlocked(const std::string& account) const
{
    std::vector<std::string> ids;
    if (std::optional<Json> doc = ReadJsonObject(AccountDir(account) / "achievements.json")) {
        auto it = doc->find("unlocked");
        if (it != doc->end() && it->is_array())
            for (const Json& id : *it)
                if (id.is_string())
                    ids.push_back(id.get<std::string>());
    }
    return ids;
}

void LocalGameServices::UnlockAchievement(std::string_view id, Done done)
{
    // The id is copied into a string because the view may point at memory that is gone when the
    // work runs frames later.
    Later([this, id = std::string(id), done = std::move(done)] {
        std::optional<std::string> failure = TakeFailure(GameServicesOp::UnlockAchievement);
        if (!failure && !m_account)
            failure = "not signed in";
        const auto& known = m_options.achievements;
        // Only ids listed in the options can be unlocked; with an empty list each request fails
        // here.
        if (!failure && std::find(known.begin(), known.end(), id) == known.end())
            failure = "unknown achievement";
        if (!failure) {
            std::vector<std::string> unlocked = Unlocked(*m_account);
            // The game asks again on every event; the file changes only the first time.
            if (std::find(unlocked.begin(), unlocked.end(), id) == unlocked.end()) {
                unlocked.push_back(id);
                Json doc = {{"unlocked", unlocked}};
                if (!WriteFile(AccountDir(*m_account) / "achievements.json", Dump(doc)))
                    failure = "the achievement could not be saved";
            }
        }
        if (done)
            done(!failure, failure.value_or(""));
    });
}

// The reload flag has no effect, since the file is read on each call. The result follows the order
// of the options, and an id unlocked in the file but no longer listed there is left out.
void LocalGameServices::LoadAchievements(bool, AchievementsDone done)
{
    Later([this, done = std::move(done)] {
        std::optional<std::string> failure = TakeFailure(GameServicesOp::LoadAchievements);
        if (!failure && !m_account)
            failure = "not signed in";
        std::vector<AchievementInfo> list;
        if (!failure) {
            std::vector<std::string> unlocked = Unlocked(*m_account);
            for (const std::string& id : m_options.achievements)
                list.push_back({id, std::find(unlocked.begin(), unlocked.end(), id) != unlocked.end()});
        }
        if (done)
            done(!failure, failure.value_or(""), list);
    });
}

// Keeps the highest score; the tag is ignored. With 120 stored, submitting 100 or 120 succeeds
// without a write, and 150 replaces it.
void LocalGameServices::SubmitScore(std::string_view leaderboardId, int32_t score, std::string_view, Done done)
{
    Later([this, id = std::string(leaderboardId), score, done = std::move(done)] {
        std::optional<std::string> failure = TakeFailure(GameServicesOp::SubmitScore);
        if (!failure && !m_account)
            failure = "not signed in";
        // The emptiness test is needed: without it an empty id would match an unset leaderboard
        // and be stored under an empty key.
        if (!failure && (m_options.leaderboardId.empty() || id != m_options.leaderboardId))
            failure = "unknown leaderboard";
        if (!failure) {
            const fs::path file = AccountDir(*m_account) / "leaderboards.json";
            // The whole document is loaded and written back, so scores under other ids in the file
            // survive.
            Json doc = ReadJsonObject(file).value_or(Json::object());
            auto it = doc.find(id);
            // A stored value that is not an integer counts as no score and is replaced. The
            // comparison is made in 64 bits, so a stored number beyond the int32_t range still
            // compares correctly.
            const bool better = it == doc.end() || !it->is_number_integer() || it->get<int64_t>() < score;
            if (better) {
                doc[id] = score;
                if (!WriteFile(file, Dump(doc)))
                    failure = "the score could not be saved";
            }
        }
        if (done)
            done(!failure, failure.value_or(""));
    });
}

// Succeeds with an empty list when no leaderboard is configured. A configured one is listed even
// before the first score, with bestScore left empty.
void LocalGameServices::LoadLeaderboards(bool, LeaderboardsDone done)
{
    Later([this, done = std::move(done)] {
        std::optional<std::string> failure = TakeFailure(GameServicesOp::LoadLeaderboards);
        if (!failure && !m_account)
            failure = "not signed in";
        std::vector<LeaderboardInfo> list;
        if (!failure && !m_options.leaderboardId.empty()) {
            LeaderboardInfo info{m_options.leaderboardId, std::nullopt};
            if (std::optional<Json> doc = ReadJsonObject(AccountDir(*m_account) / "leaderboards.json")) {
                auto it = doc->find(info.id);
                if (it != doc->end() && it->is_number_integer())
                    info.bestScore = it->get<int64_t>();
            }
            list.push_back(std::move(info));
        }
        if (done)
            done(!failure, failure.value_or(""), list);
    });
}

void LocalGameServices::ShowAchievements(Done done) { ShowScreen(Screen::Achievements, std::move(done)); }

void LocalGameServices::ShowLeaderboards(Done done) { ShowScreen(Screen::Leaderboards, std::move(done)); }

// Both screens share one failure queue, GameServicesOp::ShowScreen. On success `done` is called
// when the screen closes, not when it opens; on failure it is called at once and no screen is
// counted.
void LocalGameServices::ShowScreen(Screen screen, Done done)
{
    Later([this, screen, done = std::move(done)] {
        std::optional<std::string> failure = TakeFailure(GameServicesOp::ShowScreen);
        if (!failure && !m_account)
            failure = "not signed in";
        if (failure) {
            if (done)
                done(false, *failure);
            return;
        }
        std::vector<std::string> lines;
        if (screen == Screen::Achievements) {
            std::vector<std::string> unlocked = Unlocked(*m_account);
            for (const std::string& id : m_options.achievements) {
                const bool got = std::find(unlocked.begin(), unlocked.end(), id) != unlocked.end();
                lines.push_back(id + (got ? ": unlocked" : ": locked"));
            }
        } else if (!m_options.leaderboardId.empty()) {
            std::string best = "no score yet";
            if (std::optional<Json> doc = ReadJsonObject(AccountDir(*m_account) / "leaderboards.json")) {
                auto it = doc->find(m_options.leaderboardId);
                if (it != doc->end() && it->is_number_integer())
                    best = std::to_string(it->get<int64_t>());
            }
            lines.push_back(m_options.leaderboardId + ": " + best);
        }
        ++m_screensShown;
        // The caller's callback only: the screen may close after this service was replaced.
        auto closed = [done] {
            if (done)
                done(true, "");
        };
        // The presenter is looked up when the screen opens, so one set after the request is still
        // used. Without one, the close is queued for another latencyFrames: with a latency of 2
        // the screen opens after 2 frames and `done` follows 2 frames later.
        if (m_presenter)
            m_presenter(screen, std::move(lines), std::move(closed));
        else
            Later(std::move(closed));
    });
}

// Only builds the path; the file need not exist and nobody need be signed in.
std::optional<fs::path> LocalGameServices::SnapshotPath(std::string_view account, std::string_view name) const
{
    if (!IsUsableName(account, kMaxAccountName) || !IsUsableName(name, kMaxSnapshotName))
        return std::nullopt;
    return SnapshotFile(AccountDir(std::string(account)), std::string(name));
}

// Works without a sign-in and overwrites an earlier conflict for the same name. It calls
// WriteFileAtomic directly, so these files do not appear in FileWrites.
bool LocalGameServices::InjectConflict(std::string_view account, std::string_view name, std::span<const uint8_t> bytes,
                                       const SnapshotMetadata& metadata)
{
    if (!IsUsableName(account, kMaxAccountName) || !IsUsableName(name, kMaxSnapshotName))
        return false;
    const fs::path dir = AccountDir(std::string(account));
    return WriteFileAtomic(ConflictFile(dir, std::string(name)), bytes) &&
           WriteFileAtomic(ConflictMetaFile(dir, std::string(name)), MetadataJson(metadata));
}

// Leaves one version of the snapshot in place and returns true, also when there was no conflict.
// Both names must already have passed IsUsableName. OpenSnapshot calls this before reading the
// file, so the game gets the winner's bytes.
bool LocalGameServices::SettleConflict(const std::string& account, const std::string& name)
{
    const fs::path dir = AccountDir(account);
    const fs::path conflict = ConflictFile(dir, name);
    std::error_code ec;
    if (!fs::exists(conflict, ec))
        return true;
    std::optional<std::vector<uint8_t>> theirs = ReadFileBytes(conflict, m_options.snapshotMaxBytes);
    SnapshotMetadata theirMeta = ReadMetadata(ConflictMetaFile(dir, name));
    const bool haveOurs = fs::exists(SnapshotFile(dir, name), ec);
    SnapshotMetadata ourMeta = ReadMetadata(MetaFile(dir, name));
    // Longest play time wins; on a tie, the one saved last.
    const bool theirsWin = theirs && (!haveOurs || theirMeta.playedTimeMs > ourMeta.playedTimeMs ||
                                      (theirMeta.playedTimeMs == ourMeta.playedTimeMs &&
                                       theirMeta.modifiedUtcTicks > ourMeta.modifiedUtcTicks));
    // A failed write returns before the conflict files are removed, so the other version is not
    // lost and the next open tries again.
    if (theirsWin && !(WriteFile(SnapshotFile(dir, name), std::string_view(reinterpret_cast<const char*>(theirs->data()),
                                                                             theirs->size())) &&
                       WriteFile(MetaFile(dir, name), MetadataJson(theirMeta))))
        return false;
    // The content file alone marks a conflict, so it goes first: metadata left behind by itself is
    // not taken for one. Removal errors are ignored; if the content stays, the next open compares
    // again, and a version that already won now ties with its own copy.
    fs::remove(conflict, ec);
    fs::remove(ConflictMetaFile(dir, name), ec);
    return true;
}

// The policy argument is ignored; SettleConflict's rule applies whatever the game asks for.
// Opening the same name twice gives two independent buffers, and the later commit overwrites the
// earlier.
void LocalGameServices::OpenSnapshot(std::string_view name, bool createIfMissing, SnapshotConflictPolicy,
                                     OpenDone done)
{
    Later([this, name = std::string(name), createIfMissing, done = std::move(done)] {
        std::optional<std::string> failure = TakeFailure(GameServicesOp::OpenSnapshot);
        if (!failure && !m_account)
            failure = "not signed in";
        if (!failure && !IsUsableName(name, kMaxSnapshotName))
            failure = "the snapshot name cannot be used as a file name";
        if (!failure && !SettleConflict(*m_account, name))
            failure = "the snapshot's conflict could not be settled";
        OpenFile file;
        if (!failure) {
            const fs::path dir = AccountDir(*m_account);
            const fs::path path = SnapshotFile(dir, name);
            std::error_code ec;
            if (fs::exists(path, ec)) {
                // Tested before reading so that an oversized file gets its own message. If
                // file_size fails it returns the largest uintmax_t, which normally ends up in this
                // branch too.
                if (fs::file_size(path, ec) > m_options.snapshotMaxBytes)
                    failure = "the snapshot is over the size cap";
                else if (std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(path, m_options.snapshotMaxBytes))
                    file.content = std::move(*bytes);
                else
                    failure = "the snapshot cannot be read";
                file.metadata = ReadMetadata(MetaFile(dir, name));
            } else if (!createIfMissing) {
                failure = "no such snapshot";
            } else {
                file.metadata.modifiedUtcTicks = Clock::Current().UtcNowTicks();
                // A new snapshot is written to disk at once, empty, so it exists from now on even
                // if the game closes it without committing.
                if (!WriteFile(path, std::string_view()) || !WriteFile(MetaFile(dir, name), MetadataJson(file.metadata)))
                    failure = "the snapshot could not be created";
            }
        }
        SnapshotHandle handle;
        if (!failure) {
            file.account = *m_account;
            file.name = name;
            // Ids count up from 1 and are not reused, so an old handle cannot reach a snapshot
            // opened later. A failed open passes on the default-constructed handle.
            handle.id = m_nextHandle++;
            m_open.emplace(handle.id, std::move(file));
        }
        if (done)
            done(!failure, failure.value_or(""), handle);
    });
}

// Reads the buffer in m_open, not the disk. The lookup happens when the work runs: a WriteSnapshot
// made in the meantime is visible, and a handle closed or committed in the meantime fails.
void LocalGameServices::ReadSnapshot(SnapshotHandle handle, ReadDone done)
{
    Later([this, handle, done = std::move(done)] {
        std::optional<std::string> failure = TakeFailure(GameServicesOp::ReadSnapshot);
        auto it = m_open.find(handle.id);
        if (!failure && it == m_open.end())
            failure = "the snapshot is not open";
        // A copy: the callback may close the handle while it still reads the bytes.
        std::vector<uint8_t> bytes;
        if (!failure)
            bytes = it->second.content;
        if (done)
            done(!failure, failure.value_or(""), bytes);
    });
}

// Takes effect immediately and only in memory; the bytes replace the whole buffer. A size equal to
// the cap is accepted.
bool LocalGameServices::WriteSnapshot(SnapshotHandle handle, std::span<const uint8_t> bytes, std::string* why)
{
    auto it = m_open.find(handle.id);
    if (it == m_open.end()) {
        if (why)
            *why = "the snapshot is not open";
        return false;
    }
    if (bytes.size() > m_options.snapshotMaxBytes) {
        // The buffer keeps its earlier bytes, and the stored error makes CommitSnapshot fail
        // rather than save that older content as if the write had worked. A later write that fits
        // clears the error.
        it->second.writeError = StrCat("the snapshot of ", bytes.size(), " bytes is over the cap of ",
                                       m_options.snapshotMaxBytes);
        if (why)
            *why = it->second.writeError;
        return false;
    }
    it->second.content.assign(bytes.begin(), bytes.end());
    it->second.writeError.clear();
    return true;
}

// Ends the handle whether or not the commit succeeds; after a failure the game must open the
// snapshot again.
void LocalGameServices::CommitSnapshot(SnapshotHandle handle, const SnapshotMetadataChange& change, Done done)
{
    // The buffer is moved out of m_open right away, not in the deferred work. Later writes or a
    // close on this handle therefore cannot alter what is being committed.
    std::optional<OpenFile> file;
    if (auto it = m_open.find(handle.id); it != m_open.end()) {
        file = std::move(it->second);
        m_open.erase(it);
    }
    Later([this, file = std::move(file), change, done = std::move(done)]() mutable {
        std::optional<std::string> failure = TakeFailure(GameServicesOp::CommitSnapshot);
        if (!failure && !file)
            failure = "the snapshot is not open";
        if (!failure && !file->writeError.empty())
            failure = file->writeError;
        if (!failure) {
            // Uses the account that opened the snapshot, not m_account, so signing out or
            // switching players before this runs does not send the bytes to another folder.
            const fs::path dir = AccountDir(file->account);
            const std::string_view bytes(reinterpret_cast<const char*>(file->content.data()), file->content.size());
            if (!WriteFile(SnapshotFile(dir, file->name), bytes)) {
                failure = "the snapshot could not be written";
            } else {
                SnapshotMetadata& m = file->metadata;
                // Only the fields present in `change` are replaced; the others keep the values
                // loaded at open. The modification time is always renewed, as it breaks ties in
                // SettleConflict.
                if (change.playedTimeMs)
                    m.playedTimeMs = *change.playedTimeMs;
                if (change.description)
                    m.description = *change.description;
                m.modifiedUtcTicks = Clock::Current().UtcNowTicks();
                // The content is kept; stale metadata only weakens a later conflict's choice.
                if (!WriteFile(MetaFile(dir, file->name), MetadataJson(m)))
                    Log::Warning("game services: the snapshot's metadata could not be updated");
            }
        }
        if (done)
            done(!failure, failure.value_or(""));
    });
}

// Immediate, and drops writes that were not committed. An unknown or already committed handle does
// nothing, so closing after a commit is harmless.
void LocalGameServices::CloseSnapshot(SnapshotHandle handle) { m_open.erase(handle.id); }

} // namespace engine
