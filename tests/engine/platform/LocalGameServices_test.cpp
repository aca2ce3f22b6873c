/*
 * Exercises the file-backed game services against a temporary directory: sign-in, snapshots,
 * achievements, leaderboards and the platform screens. Calls answer through callbacks on a later
 * application step, so the fixture's Run turns each one into a plain Answer, and the other helpers
 * are built on it. Most tests sign in first, since the services refuse account work otherwise.
 * Results are checked both through the interface and on disk, by reading the snapshot file,
 * counting file writes or starting a second service over the same directory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "TempDataDir.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/Clock.hpp"
#include "engine/platform/LocalGameServices.hpp"
#include "engine/storage/AtomicFile.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr const char* kSnapshot = "qro_zubble.bin";

// Starts as a failure, so a call that never answers also reads as not ok.
struct Answer {
    bool ok = false;
    std::string message;
};

class GameServicesTest : public ::testing::Test {
protected:
    // The options need the temporary path, which works because data is declared, and so
    // constructed, before services.
    GameServicesTest() : services(MakeOptions(data.path())) {}

    // Static and driven only by the root, so a test can build another service over the same
    // directory, as a later launch would.
    static LocalGameServices::Options MakeOptions(const fs::path& root)
    {
        LocalGameServices::Options o;
        o.root = root / "gameservices";
        o.account = "Tester";
        o.achievements = {"ach_score", "ach_stage"};
        o.leaderboardId = "board_top";
        // The cap lets the 256-byte snapshot through and refuses 1025 bytes.
        o.snapshotMaxBytes = 1024;
        return o;
    }

    // Runs one call and steps until its answer; never inside the call itself.
    template <class Call>
    Answer Run(Call call)
    {
        // Stays empty until the callback runs, which lets the checks below tell no answer from a
        // failed one.
        std::optional<Answer> answer;
        call([&answer](bool ok, const std::string& m) { answer = Answer{ok, m}; });
        EXPECT_FALSE(answer) << "answered inside the call";
        // The limit of five steps makes a lost answer fail the test instead of hanging it.
        for (int i = 0; i < 5 && !answer; ++i)
            app.Step();
        EXPECT_TRUE(answer);
        return answer.value_or(Answer{});
    }
    Answer SignIn()
    {
        return Run([&](GameServices::Done d) { services.SignInInteractive(std::move(d)); });
    }
    // The snapshot callback has an extra handle argument, so it is wrapped: the handle is stored
    // first, then the rest is passed on to Run. By the time Run returns, the handle is set.
    SnapshotHandle Open(bool create, Answer* out = nullptr)
    {
        SnapshotHandle handle;
        Answer a = Run([&](GameServices::Done d) {
            services.OpenSnapshot(kSnapshot, create, SnapshotConflictPolicy::LongestPlaytime,
                                  [&handle, d](bool ok, const std::string& m, SnapshotHandle h) {
                                      handle = h;
                                      d(ok, m);
                                  });
        });
        if (out)
            *out = a;
        return handle;
    }
    // Returns nullopt when the read fails, and an empty vector when it succeeds on an empty
    // snapshot; tests rely on the difference.
    std::optional<std::vector<uint8_t>> Read(SnapshotHandle h)
    {
        std::optional<std::vector<uint8_t>> bytes;
        Answer a = Run([&](GameServices::Done d) {
            services.ReadSnapshot(h, [&bytes, d](bool ok, const std::string& m, const std::vector<uint8_t>& b) {
                if (ok)
                    bytes = b;
                d(ok, m);
            });
        });
        return bytes;
    }
    Answer Commit(SnapshotHandle h, SnapshotMetadataChange change = {})
    {
        return Run([&](GameServices::Done d) { services.CommitSnapshot(h, change, std::move(d)); });
    }
    // Writing only hands the bytes to the open handle; the commit makes them the saved file.
    // Opening with create set lets this serve for both the first save and later ones. The handle
    // needs no separate close after the commit.
    Answer Save(const std::vector<uint8_t>& bytes, SnapshotMetadataChange change = {})
    {
        SnapshotHandle h = Open(true);
        EXPECT_TRUE(services.WriteSnapshot(h, bytes));
        return Commit(h, change);
    }
    // Dereferences the path without a check, which holds because both names are acceptable as file
    // names.
    fs::path SnapshotFile() const { return *services.SnapshotPath("Tester", kSnapshot); }

    TempDataDir data;
    Application app;
    LocalGameServices services;
};

// Covers each byte value once, so zero bytes, line endings and values above 127 would show up if
// they were cut or converted.
std::vector<uint8_t> AllBytes()
{
    std::vector<uint8_t> bytes;
    // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop.
    for (int i = 0; i < 256; ++i)
        bytes.push_back(static_cast<uint8_t>(i));
    return bytes;
}

} // namespace

TEST_F(GameServicesTest, ASnapshotIsWrittenCommittedAndReadBackByteForByte)
{
    ASSERT_TRUE(SignIn().ok);
    ASSERT_TRUE(Save(AllBytes(), {123456, "cloud save"}).ok);
    // The file holds exactly the snapshot's bytes, with no header or metadata mixed in.
    EXPECT_EQ(ReadFileBytes(SnapshotFile()), AllBytes());

    SnapshotHandle h = Open(false);
    ASSERT_TRUE(h);
    // The game closes the handle as soon as it has the bytes, inside the callback.
    std::vector<uint8_t> read;
    // The bytes are copied after the handle is closed, so the service has to keep them alive until
    // the callback returns.
    services.ReadSnapshot(h, [&](bool ok, const std::string&, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(ok);
        services.CloseSnapshot(h);
        read = bytes;
    });
    app.Step();
    EXPECT_EQ(read, AllBytes());
    // Zero also shows that the handle used inside Save was released by its commit.
    EXPECT_EQ(services.OpenSnapshotCount(), 0);
}

TEST_F(GameServicesTest, AMissingSnapshotOpensOnlyWhenCreating)
{
    ASSERT_TRUE(SignIn().ok);
    Answer answer;
    EXPECT_FALSE(Open(false, &answer));
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.message, "no such snapshot");
    // A refused open must not leave an empty file behind, or the next open would find a snapshot.
    EXPECT_FALSE(fs::exists(SnapshotFile()));

    SnapshotHandle h = Open(true, &answer);
    ASSERT_TRUE(answer.ok);
    // A newly created snapshot reads as empty, not as a failure, and its file exists before
    // anything is committed.
    EXPECT_EQ(Read(h), std::vector<uint8_t>{});
    EXPECT_TRUE(fs::exists(SnapshotFile()));
}

TEST_F(GameServicesTest, EveryInjectedFailureIsReportedAndChangesNothing)
{
    ASSERT_TRUE(SignIn().ok);
    ASSERT_TRUE(Save({1, 2, 3}).ok);
    // Taken after the setup has written its files, so any increase comes from a call that was
    // meant to fail.
    const int writes = services.FileWrites();

    struct Case {
        GameServicesOp op;
        std::function<Answer()> call;
    };
    // Each entry pairs an operation with a call that reaches it. The read and commit entries open
    // a snapshot first; that open succeeds because the failure is armed for the other operation
    // only.
    const Case cases[] = {
        {GameServicesOp::SignInSilently, [&] { return Run([&](auto d) { services.SignInSilently(d); }); }},
        {GameServicesOp::SignInInteractive, [&] { return SignIn(); }},
        {GameServicesOp::SignOut, [&] { return Run([&](auto d) { services.SignOut(d); }); }},
        {GameServicesOp::UnlockAchievement, [&] { return Run([&](auto d) { services.UnlockAchievement("ach_score", d); }); }},
        {GameServicesOp::LoadAchievements,
         [&] { return Run([&](auto d) { services.LoadAchievements(true, [d](bool ok, auto& m, auto&) { d(ok, m); }); }); }},
        {GameServicesOp::SubmitScore, [&] { return Run([&](auto d) { services.SubmitScore("board_top", 9, "", d); }); }},
        {GameServicesOp::LoadLeaderboards,
         [&] { return Run([&](auto d) { services.LoadLeaderboards(true, [d](bool ok, auto& m, auto&) { d(ok, m); }); }); }},
        {GameServicesOp::OpenSnapshot, [&] {
             Answer a;
             Open(true, &a);
             return a;
         }},
        {GameServicesOp::ReadSnapshot, [&] {
             SnapshotHandle h = Open(false);
             // Read reports failure as nullopt, so the answer is rebuilt from whether bytes came
             // back.
             Answer a{Read(h).has_value(), ""};
             services.CloseSnapshot(h);
             return a;
         }},
        {GameServicesOp::CommitSnapshot, [&] {
             SnapshotHandle h = Open(false);
             // The write itself is accepted; with its commit failing, 9, 9 must never replace 1,
             // 2, 3 in the file.
             services.WriteSnapshot(h, std::vector<uint8_t>{9, 9});
             return Commit(h);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.op));
        services.FailNext(c.op, "injected");
        EXPECT_FALSE(c.call().ok);
        // Checked after each case, including the failed sign-out: later cases need the account
        // still signed in for their failure to be the injected one.
        EXPECT_TRUE(services.IsSignedIn());
    }
    EXPECT_EQ(services.FileWrites(), writes);
    EXPECT_EQ(ReadFileBytes(SnapshotFile()), (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(GameServicesTest, UnlockingTwiceWritesOnce)
{
    ASSERT_TRUE(SignIn().ok);
    const int before = services.FileWrites();
    EXPECT_TRUE(Run([&](auto d) { services.UnlockAchievement("ach_stage", d); }).ok);
    EXPECT_TRUE(Run([&](auto d) { services.UnlockAchievement("ach_stage", d); }).ok);
    // The second unlock succeeds without touching the disk, so two calls cost one write.
    EXPECT_EQ(services.FileWrites(), before + 1);
    EXPECT_FALSE(Run([&](auto d) { services.UnlockAchievement("ach_unknown", d); }).ok);

    std::vector<AchievementInfo> list;
    Run([&](auto d) {
        services.LoadAchievements(true, [&list, d](bool ok, auto& m, const std::vector<AchievementInfo>& l) {
            list = l;
            d(ok, m);
        });
    });
    // The list follows the configured ids in order and includes locked ones; the unknown id adds
    // no entry.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, "ach_score");
    EXPECT_FALSE(list[0].unlocked);
    EXPECT_TRUE(list[1].unlocked);
}

TEST_F(GameServicesTest, TheLeaderboardKeepsTheBestScore)
{
    ASSERT_TRUE(SignIn().ok);
    // A score below the best is still a successful submit: 300 after 500 answers ok and leaves the
    // best at 500 until 800 raises it.
    for (int32_t score : {500, 300, 800})
        EXPECT_TRUE(Run([&](auto d) { services.SubmitScore("board_top", score, "", d); }).ok);
    EXPECT_FALSE(Run([&](auto d) { services.SubmitScore("board_other", 1, "", d); }).ok);
    std::vector<LeaderboardInfo> boards;
    Run([&](auto d) {
        services.LoadLeaderboards(true, [&boards, d](bool ok, auto& m, const std::vector<LeaderboardInfo>& l) {
            boards = l;
            d(ok, m);
        });
    });
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0].bestScore, 800);
}

TEST_F(GameServicesTest, AccountsAreRememberedUntilSignOut)
{
    // Silent sign-in needs a remembered account, and a fresh directory has none.
    EXPECT_FALSE(Run([&](auto d) { services.SignInSilently(d); }).ok);
    services.SetInteractiveAnswer(false);
    EXPECT_FALSE(SignIn().ok);
    EXPECT_FALSE(services.IsSignedIn());
    services.SetInteractiveAnswer(true);
    ASSERT_TRUE(SignIn().ok);

    // A later launch signs in silently with the remembered account.
    LocalGameServices later(MakeOptions(data.path()));
    // Asked before this second service has signed in, so the name can only come from what the
    // first one stored.
    EXPECT_EQ(later.LastSignedInAccount(), "Tester");
    ASSERT_TRUE(Run([&](auto d) { later.SignInSilently(d); }).ok);
    EXPECT_TRUE(later.IsSignedIn());
    EXPECT_TRUE(Run([&](auto d) { later.SignOut(d); }).ok);
    EXPECT_FALSE(later.LastSignedInAccount());
    // A third service sees no account either, which shows the sign-out reached the disk and not
    // just the memory of the one before.
    EXPECT_FALSE(LocalGameServices(MakeOptions(data.path())).LastSignedInAccount());
}

TEST_F(GameServicesTest, NamesThatAreNotFileNamesAreRefused)
{
    // The account names a folder under the root, so this one would resolve to a folder beside
    // gameservices; the last check looks there.
    services.SetInteractiveAnswer(true, "../escape");
    EXPECT_FALSE(SignIn().ok);
    services.SetInteractiveAnswer(true, "Tester");
    ASSERT_TRUE(SignIn().ok);
    for (const char* name : {"../outside.bin", "a/b", "..", ".", ""}) {
        SCOPED_TRACE(name);
        // An empty optional does not equal false, so the comparison below also fails when no
        // answer arrives.
        std::optional<bool> ok;
        services.OpenSnapshot(name, true, SnapshotConflictPolicy::LongestPlaytime,
                              [&ok](bool r, const std::string&, SnapshotHandle) { ok = r; });
        app.Step();
        EXPECT_EQ(ok, false);
    }
    // From the account's folder, ../outside.bin would land directly in gameservices, which is
    // where this looks.
    EXPECT_FALSE(fs::exists(data.path() / "gameservices" / "outside.bin"));
    EXPECT_FALSE(fs::exists(data.path() / "escape"));
}

TEST_F(GameServicesTest, AWriteOverTheCapFailsItsCommitAndKeepsTheOldSave)
{
    ASSERT_TRUE(SignIn().ok);
    ASSERT_TRUE(Save({7}).ok);
    SnapshotHandle h = Open(false);
    std::string why;
    // One byte more than the 1024 allowed.
    EXPECT_FALSE(services.WriteSnapshot(h, std::vector<uint8_t>(1025, 1), &why));
    EXPECT_NE(why.find("over the cap"), std::string::npos);
    // The refusal sticks to the handle: committing afterwards fails with the same reason instead
    // of saving the old content again as a success.
    Answer commit = Commit(h);
    EXPECT_FALSE(commit.ok);
    EXPECT_NE(commit.message.find("over the cap"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(SnapshotFile()), std::vector<uint8_t>{7});
}

TEST_F(GameServicesTest, AConflictGoesToTheLongestPlayTimeThenTheNewest)
{
    ASSERT_TRUE(SignIn().ok);
    struct Case {
        int64_t ourPlay;
        int64_t theirPlay;
        int64_t theirModifiedOffset; // against ours
        uint8_t winner;              // 1 ours, 2 theirs
    };
    // Play time decides first: 200 beats 100 although that copy is 10 ticks older, and 300 beats
    // 200 although the other is newer. With 200 on both sides the modified time decides, once each
    // way.
    const Case cases[] = {{100, 200, -10, 2}, {300, 200, 10, 1}, {200, 200, 10, 2}, {200, 200, -10, 1}};
    // The clock stands still, so the two modified times differ by exactly the offset in the case.
    auto clock = std::make_shared<FakeClock>(1'000'000);
    ScopedClock scoped(clock);
    for (const Case& c : cases) {
        SCOPED_TRACE(StrCat(c.ourPlay, " vs ", c.theirPlay, " ", c.theirModifiedOffset));
        // Each side's content is a single byte, 1 for ours and 2 for theirs, so the bytes read
        // back name the winner.
        ASSERT_TRUE(Save({1}, {c.ourPlay, std::nullopt}).ok);
        ASSERT_TRUE(services.InjectConflict("Tester", kSnapshot, std::vector<uint8_t>{2},
                                            {c.theirPlay, clock->UtcNowTicks() + c.theirModifiedOffset, "other"}));
        SnapshotHandle h = Open(false);
        EXPECT_EQ(Read(h), std::vector<uint8_t>{c.winner});
        services.CloseSnapshot(h);
        // Settled once: the next open sees the same winner.
        h = Open(false);
        EXPECT_EQ(Read(h), std::vector<uint8_t>{c.winner});
        services.CloseSnapshot(h);
    }
}

TEST_F(GameServicesTest, SignedOutCallsFail)
{
    EXPECT_FALSE(Run([&](auto d) { services.UnlockAchievement("ach_score", d); }).ok);
    EXPECT_FALSE(Run([&](auto d) { services.SubmitScore("board_top", 1, "", d); }).ok);
    Answer open;
    EXPECT_FALSE(Open(true, &open));
    EXPECT_EQ(open.message, "not signed in");
    // Neither building the service nor a refused call creates its directory.
    EXPECT_FALSE(fs::exists(data.path() / "gameservices"));
}

// A damaged leaderboard file nested 100,000 deep (200 KB, under the size cap)
// is read as no file: the score's write-back must not walk it (run in a child,
// where a stack overflow fails only this test).
TEST_F(GameServicesTest, ADeeplyNestedLeaderboardFileIsIgnored)
{
    ASSERT_TRUE(SignIn().ok);
    const fs::path file = data.path() / "gameservices" / "Tester" / "leaderboards.json";
    // Does nothing if the account's folder is already there, so the test does not depend on when
    // the service makes it.
    fs::create_directories(file.parent_path());
    {
        // The inner scope closes the stream, so the whole file is on disk before the service reads
        // it.
        std::ofstream out(file, std::ios::binary);
        out << "{\"board_old\":" << std::string(100000, '[') << std::string(100000, ']') << "}";
    }
    // The statement must end the child process itself. Exit code 0 means the score was accepted, 3
    // that it was refused, and a crash matches neither.
    EXPECT_EXIT(
        {
            Answer a = Run([&](auto d) { services.SubmitScore("board_top", 9, "", d); });
            std::exit(a.ok ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

// The platform's screens need a signed-in player; without a presenter (headless) they close by themselves.
TEST_F(GameServicesTest, ThePlatformScreensOpenForASignedInPlayer)
{
    Answer out = Run([&](GameServices::Done d) { services.ShowAchievements(std::move(d)); });
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.message, "not signed in");
    ASSERT_TRUE(SignIn().ok);
    std::vector<std::string> shown;
    // Stands in for the screen: it keeps the lines and calls closed at once, like a player who
    // dismisses it immediately.
    services.SetPresenter([&](LocalGameServices::Screen, std::vector<std::string> lines, std::function<void()> closed) {
        shown = std::move(lines);
        closed();
    });
    EXPECT_TRUE(Run([&](GameServices::Done d) { services.ShowAchievements(std::move(d)); }).ok);
    EXPECT_EQ(shown, (std::vector<std::string>{"ach_score: locked", "ach_stage: locked"}));
    EXPECT_TRUE(Run([&](GameServices::Done d) { services.ShowLeaderboards(std::move(d)); }).ok);
    EXPECT_EQ(shown, std::vector<std::string>{"board_top: no score yet"});
    // Only the two screens that opened are counted, not the call refused before sign-in.
    EXPECT_EQ(services.ScreensShown(), 2);
}
