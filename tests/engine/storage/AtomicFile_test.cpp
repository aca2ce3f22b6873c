/*
 * Exercises whole-file writes, size-limited reads and the cleanup of leftover temporaries on real
 * files. Tests write through the atomic writer, read the target back, and where leftovers matter
 * they list the folder too, because a stray temporary would not show in the target's own content.
 * Failures are judged by the return value, the log and the untouched old files together.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "support/TempDir.hpp"
#include "engine/storage/AtomicFile.hpp"

using namespace engine;
namespace fs = std::filesystem;
using testsupport::TempDir;

namespace {


// Names are sorted because directory iteration has no fixed order. Subfolders appear by name and
// are not entered.
std::vector<std::string> Entries(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(AtomicFile, WritesOverwritesAndLeavesNoTemporaryFiles)
{
    TempDir dir;
    fs::path file = dir.path / "snapshot.json";
    ASSERT_TRUE(WriteFileAtomic(file, std::string_view("{\"long\": \"first version\"}")));
    EXPECT_EQ(ReadFileText(file), "{\"long\": \"first version\"}");
    ASSERT_TRUE(WriteFileAtomic(file, std::string_view("{}")));
    EXPECT_EQ(ReadFileText(file), "{}");
    // Zeros at both ends and in no text encoding's favour: code that treats the data as a C string
    // would lose bytes here.
    const std::vector<uint8_t> bytes = {0, 1, 2, 0xff, 0};
    ASSERT_TRUE(WriteFileAtomic(file, std::span<const uint8_t>(bytes)));
    EXPECT_EQ(ReadFileBytes(file), bytes);
    // An empty view must still replace the five bytes above with an empty file, not count as
    // nothing to do.
    ASSERT_TRUE(WriteFileAtomic(file, std::string_view()));
    EXPECT_EQ(ReadFileText(file), "");
    EXPECT_EQ(Entries(dir.path), std::vector<std::string>{"snapshot.json"});
}

TEST(AtomicFile, CreatesMissingFolders)
{
    TempDir dir;
    fs::path file = dir.path / "games" / "local" / "slot1.bin";
    ASSERT_TRUE(WriteFileAtomic(file, std::string_view("saved")));
    EXPECT_EQ(ReadFileText(file), "saved");
}

TEST(AtomicFile, AFailedWriteLeavesTheOldStateAndNoLeftovers)
{
    TempDir dir;
    fs::path folder = dir.path / "taken";
    fs::create_directories(folder);
    std::ofstream(folder / "keep.txt") << "kept";
    fs::path plain = dir.path / "plain.txt";
    std::ofstream(plain) << "old";

    LogCapture log;
    // The target is a folder; a parent is a file.
    EXPECT_FALSE(WriteFileAtomic(folder, std::string_view("new")));
    // The parent is a regular file, so no folder can be made there for the target.
    EXPECT_FALSE(WriteFileAtomic(plain / "inner.txt", std::string_view("new")));
    EXPECT_EQ(log.Count("cannot write", LogLevel::Error), 2);

    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(ReadFileText(folder / "keep.txt"), "kept");
    EXPECT_EQ(ReadFileText(plain), "old");
    EXPECT_EQ(Entries(dir.path), (std::vector<std::string>{"plain.txt", "taken"}));
}

TEST(AtomicFile, ReadsAreBounded)
{
    TempDir dir;
    fs::path file = dir.path / "ten.txt";
    ASSERT_TRUE(WriteFileAtomic(file, std::string_view("0123456789")));
    // The limit is inclusive: ten bytes pass with 10. With 9 the read gives none, not the first
    // nine bytes.
    EXPECT_EQ(ReadFileText(file, 10), "0123456789");
    LogCapture log;
    EXPECT_EQ(ReadFileText(file, 9), std::nullopt);
    EXPECT_EQ(ReadFileBytes(dir.path / "missing"), std::nullopt);
    EXPECT_EQ(ReadFileBytes(dir.path), std::nullopt);
    EXPECT_EQ(log.Count("missing"), 0); // a missing file is an answer, not a fault
}

TEST(AtomicFile, StaleTemporariesOfKilledWritesAreRemovedAtStart)
{
    TempDir dir;
    // A pid that cannot be running: past the kernel's largest.
    const std::string dead = "4194305";
    // The parent process is alive while the test runs, so its pid stands for a writer still at
    // work.
    const std::string live = std::to_string(static_cast<long>(::getppid()));
    fs::create_directories(dir.path / "gameservices" / "Tester");
    for (const fs::path& p : {dir.path / ("settings.json.tmp-" + dead + "-0"),
                              dir.path / "gameservices" / "Tester" / ("snap.bin.tmp-" + dead + "-17"),
                              dir.path / ("a.json.tmp-" + live + "-3"), // a running writer's
                              dir.path / "notes.tmp-draft", dir.path / "x.tmp-12-", dir.path / "kept.json"})
        std::ofstream(p) << "x";
    // One match is at the top and one two folders down, so the search has to recurse. The two odd
    // names lack a full pid and counter and stay.
    EXPECT_EQ(RemoveStaleTemporaries(dir.path), 2);
    EXPECT_EQ(Entries(dir.path),
              (std::vector<std::string>{"a.json.tmp-" + live + "-3", "gameservices", "kept.json", "notes.tmp-draft",
                                        "x.tmp-12-"}));
    EXPECT_TRUE(fs::is_empty(dir.path / "gameservices" / "Tester"));
}
