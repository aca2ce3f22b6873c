#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/storage/KeyValueStore.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr int kRuns = 20;
volatile int g_spinSink = 0; // keeps the delay loop from being optimised away
constexpr int kLoops = 100;
constexpr int kKeyPairs = 10; // an int and a text key each

// Every value carries the save it belongs to, so a mix of two saves shows.
int32_t Stamp(int run, int loop) { return run * 1000 + loop; }
std::string TextFor(int32_t stamp, int key) { return StrCat("stamp ", stamp, " key ", key); }

// The child: saves in a loop and reports each finished save through the pipe.
[[noreturn]] void SaveLoops(const fs::path& file, int run, int progressFd)
{
    {
        KeyValueStore store(file);
        if (!store.IsPersistent())
            _exit(3);
        char ready = 'r';
        if (write(progressFd, &ready, 1) != 1)
            _exit(4);
        for (int loop = 1; loop <= kLoops; ++loop) {
            for (int k = 0; k < kKeyPairs; ++k) {
                store.SetInt(StrCat("int", k), Stamp(run, loop));
                store.SetString(StrCat("text", k), TextFor(Stamp(run, loop), k));
            }
            if (!store.Save())
                _exit(5);
            char saved = 's';
            if (write(progressFd, &saved, 1) != 1)
                _exit(4);
        }
    }
    _exit(0);
}

// The stamp all keys agree on, 0 for an empty store, -1 (with a failure) for a torn one.
int32_t CommonStamp(const KeyValueStore& store)
{
    if (store.Values().empty())
        return 0;
    EXPECT_EQ(store.Values().size(), static_cast<size_t>(2 * kKeyPairs));
    int32_t stamp = store.GetInt("int0", -1);
    bool same = true;
    for (int k = 0; k < kKeyPairs; ++k) {
        same = same && store.GetInt(StrCat("int", k), -1) == stamp;
        same = same && store.GetString(StrCat("text", k)) == TextFor(stamp, k);
    }
    EXPECT_TRUE(same) << "keys from different saves";
    return same ? stamp : -1;
}

} // namespace

TEST(KeyValueStoreCrash, AKillAtAnyInstantLeavesOneCommittedSave)
{
    struct TempDir {
        fs::path path = fs::temp_directory_path() / StrCat("zibrun-kvcrash-", static_cast<long>(getpid()));
        TempDir()
        {
            fs::remove_all(path);
            fs::create_directories(path);
        }
        ~TempDir()
        {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    } dir;
    const fs::path file = dir.path / "prefs.db";

    std::mt19937 rng(1234567);
    int32_t lastStamp = 0;
    for (int run = 1; run <= kRuns; ++run) {
        SCOPED_TRACE(StrCat("run ", run));
        // How many finished saves to wait for, then a spin of random length so the
        // kill lands anywhere in the next loop: setting keys, inside Save, or its fsync.
        const int savesToSee = std::uniform_int_distribution<int>(0, kLoops - 1)(rng);
        const int spin = std::uniform_int_distribution<int>(0, 200000)(rng);

        int pipeFd[2];
        ASSERT_EQ(pipe(pipeFd), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(pipeFd[0]);
            SaveLoops(file, run, pipeFd[1]);
        }
        close(pipeFd[1]);

        char c = 0;
        ASSERT_EQ(read(pipeFd[0], &c, 1), 1) << "the child did not start";
        int seen = 0;
        while (seen < savesToSee && read(pipeFd[0], &c, 1) == 1)
            ++seen;
        for (int i = 0; i < spin; ++i)
            g_spinSink = i;
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        close(pipeFd[0]);
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "the child failed with " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);

        LogCapture log;
        KeyValueStore store(file);
        ASSERT_TRUE(store.IsPersistent());
        EXPECT_EQ(log.Count("damaged"), 0);
        int32_t stamp = CommonStamp(store);
        ASSERT_GE(stamp, 0);
        // Every save the child reported finished is on disk, and nothing goes back in time.
        EXPECT_GE(stamp, seen > 0 ? Stamp(run, seen) : lastStamp);
        EXPECT_LE(stamp, Stamp(run, kLoops));
        lastStamp = stamp;
    }
    EXPECT_FALSE(fs::exists(file.string() + ".corrupt-1"));
}
