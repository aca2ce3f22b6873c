/*
 * Tests the log file: which lines reach it, how it rotates and what happens when it can't be
 * opened. Tests that open a file do so in a temporary folder, log through the ordinary Log calls,
 * close the file and then read the folder back. The open file is shared by the whole process, so a
 * guard closes it however a test ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/LogFile.hpp"
#include "support/TempDir.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Reads the raw bytes without newline translation. A missing file gives an empty string, so a
// search in it finds nothing.
std::string Slurp(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Closes the log even when a failed ASSERT leaves the test early. Declared after the TempDir, it
// is destroyed first, so the file is closed before the folder object goes.
struct ClosedAfter {
    ~ClosedAfter() { LogFile::Close(); }
};

} // namespace

// The terminal's level does not thin the file: every line of every level is kept, in order, with its level.
TEST(LogFile, KeepsEveryLevelWhateverTheTerminalShows)
{
    testsupport::TempDir dir("logfile");
    ClosedAfter closed;
    // Above the level of all three lines below, so the terminal's filter would drop every one of
    // them.
    Log::SetMinimumLevel(LogLevel::Error);
    ASSERT_TRUE(LogFile::Open({dir.path / "zibrun.log"}));
    Log::Debug("table line one");
    Log::Info("table line two");
    Log::Warning("a warning");
    // Closed before reading, so the lines are on disk; the line logged next must not appear in the
    // file.
    LogFile::Close();
    Log::Info("after the close");
    Log::SetMinimumLevel(LogLevel::Warning);

    const std::string text = Slurp(dir.path / "zibrun.log");
    const size_t one = text.find("[debug] table line one\n");
    const size_t two = text.find("[info] table line two\n");
    const size_t warn = text.find("[warning] a warning\n");
    ASSERT_NE(one, std::string::npos) << text;
    ASSERT_NE(two, std::string::npos);
    ASSERT_NE(warn, std::string::npos);
    EXPECT_LT(one, two);
    EXPECT_LT(two, warn);
    EXPECT_EQ(text.find("after the close"), std::string::npos);
    // Other users of the machine must not be able to read the log.
    EXPECT_EQ(fs::status(dir.path / "zibrun.log").permissions() & fs::perms::others_read, fs::perms::none);
}

// However much is logged, the folder holds the file and `keep` older ones, none much over the cap: a start-up's
// ten thousand table lines, run after run, never fill the disk.
TEST(LogFile, RotatesAndStaysBounded)
{
    testsupport::TempDir dir("logfile");
    ClosedAfter closed;
    const fs::path file = dir.path / "zibrun.log";
    const uint64_t cap = 64 * 1024;
    const std::string line(200, 'x');
    for (int run = 0; run < 3; ++run) {
        ASSERT_TRUE(LogFile::Open({file, cap, 2}));
        // 2000 lines of more than 200 bytes come to over 400,000 bytes a run, about six times the
        // cap, so the file rotates within a run too.
        for (int i = 0; i < 2000; ++i)
            Log::Debug("run ", run, " line ", i, " ", line);
        LogFile::Close();
    }
    uint64_t total = 0;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir.path)) {
        ++files;
        total += entry.file_size();
        // The slack of 512 bytes allows for a file that goes slightly past the cap.
        EXPECT_LE(entry.file_size(), cap + 512) << entry.path();
    }
    EXPECT_EQ(files, 3) << "zibrun.log, .1 and .2";
    EXPECT_LE(total, 3 * (cap + 512));
    EXPECT_NE(Slurp(file).find("run 2 line 1999"), std::string::npos) << "the newest lines are in the file";
    EXPECT_TRUE(fs::exists(dir.path / "zibrun.log.2"));
    EXPECT_FALSE(fs::exists(dir.path / "zibrun.log.3"));
}

TEST(LogFile, AFolderInItsPlaceLeavesTheGameLoggingToTheTerminal)
{
    testsupport::TempDir dir("logfile");
    // A folder takes the log's name, so opening it as a file has to fail.
    fs::create_directories(dir.path / "zibrun.log");
    EXPECT_FALSE(LogFile::Open({dir.path / "zibrun.log"}));
    EXPECT_FALSE(LogFile::IsOpen());
    // Logging with no file open must simply carry on.
    Log::Info("still fine");
}
