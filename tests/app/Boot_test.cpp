#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/CommandLine.hpp"
#include "app/services/DeviceNetwork.hpp"
#include "app/startup/Boot.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/LogFile.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Settings.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "support/TempDir.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The process start on a data folder a test prepared, undone afterwards.
class BootTest : public ::testing::Test {
protected:
    ~BootTest() override
    {
        LogFile::Close();
        KeyValueStore::ResetMainToMemory();
        zib::Hook<zib::IDeviceNetwork>::Reset();
        Settings::Clear();
        Paths::SetDataDir({});
    }
    bool Boot()
    {
        zib::CommandLine cl;
        cl.dataDir = data.path.string();
        return zib::BootProcess(cl);
    }
    void Put(const fs::path& rel, const std::string& bytes)
    {
        fs::create_directories((data.path / rel).parent_path());
        std::ofstream(data.path / rel, std::ios::binary) << bytes;
    }

    testsupport::TempDir data{"boot"};
};

// A pid that cannot be running: past the kernel's largest.
constexpr const char* kDead = "4194305";

} // namespace

// A game killed while it wrote leaves temporaries beside the files it was replacing, the picture cache's among
// them. The next start removes them, keeps every finished file, and the player's store opens as it was.
TEST_F(BootTest, WhatAKilledWriteLeftIsClearedAtTheNextStart)
{
    const std::string dead = kDead;
    Put("playerprefs.db.tmp-" + dead + "-0", "half a store");
    Put("DnImages/icon_a.png.tmp-" + dead + "-3", "\x89PNG half");
    Put("DnImages/uncached.png.tmp-" + dead + "-7", "\x89PNG");
    Put("DnImages/icon_b.png", "a finished picture");
    Put("gameservices/Tester/snapshots/qro_zubble.bin.tmp-" + dead + "-1", "half a snapshot");
    ASSERT_TRUE(Boot());
    for (const auto& entry : fs::recursive_directory_iterator(data.path))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    EXPECT_TRUE(fs::exists(data.path / "DnImages" / "icon_b.png"));
    EXPECT_TRUE(fs::exists(data.path / "zibrun.log"));
    EXPECT_TRUE(KeyValueStore::Main().IsPersistent());
}

// The log file cannot be written (something else holds its name) or is at its bound from the run before: the
// game starts all the same, keeping the player's store, and the log never grows past its bound.
TEST_F(BootTest, ALogThatCannotBeWrittenOrIsFullNeverStopsTheStart)
{
    fs::create_directories(data.path / "zibrun.log" / "inside");
    ASSERT_TRUE(Boot());
    EXPECT_FALSE(LogFile::IsOpen());
    EXPECT_TRUE(KeyValueStore::Main().IsPersistent());
    Log::Warning("the game goes on");
    LogFile::Close();

    fs::remove_all(data.path / "zibrun.log");
    Put("zibrun.log", std::string(4u << 20, 'x'));
    ASSERT_TRUE(Boot());
    EXPECT_TRUE(LogFile::IsOpen());
    Log::Warning("a fresh file");
    LogFile::Flush();
    EXPECT_LT(fs::file_size(data.path / "zibrun.log"), 4096u);
    EXPECT_EQ(fs::file_size(data.path / "zibrun.log.1"), 4u << 20) << "the full one moved aside";
}

// A data folder that cannot be made (a file holds its name) stops the start with a message instead of a game
// that would lose the player's progress.
TEST_F(BootTest, ADataFolderThatCannotBeMadeStopsTheStart)
{
    Put("not-a-folder", "a file");
    zib::CommandLine cl;
    cl.dataDir = (data.path / "not-a-folder" / "zibrun").string();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(zib::BootProcess(cl));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot create the data folder"), std::string::npos) << said;
    EXPECT_FALSE(KeyValueStore::Main().IsPersistent());
}
