/*
 * Logs events to a file in a temporary data directory and reads the file back, checking that each
 * event becomes exactly one line of valid JSON. A fake clock fixes the time, so the first line can
 * be compared as exact text while the others are parsed. The second test checks that an unusable
 * file setting leaves no file behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempDataDir.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/DateTime.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"
#include "engine/platform/FileAnalytics.hpp"
#include "engine/storage/AtomicFile.hpp"

using namespace engine;

namespace {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

TEST(FileAnalytics, OneJsonLinePerEventWhateverTheNameHolds)
{
    TempDataDir data;
    // The expected text shows the scale: 8,000,000 ticks are 0.8 s, so 05:06:07 is logged as
    // 05:06:07.800.
    auto clock = std::make_shared<FakeClock>(DateTime(2025, 3, 4, 5, 6, 7, DateTimeKind::Utc).Ticks() + 8'000'000);
    ScopedClock scoped(clock);
    std::unique_ptr<FileAnalytics> analytics = FileAnalytics::FromSettings();
    ASSERT_EQ(analytics->file(), data.path() / "analytics.log");

    const std::vector<std::string> names = {"watch_reward", "Stage_Clear_18", "quote\"and\\slash\nnewline",
                                            "bad utf8 \xff\xfe", ""};
    for (const std::string& name : names)
        analytics->LogEvent(name);

    std::vector<std::string> lines = Lines(ReadFileText(data.path() / "analytics.log").value_or(""));
    // The third name holds a newline. Written raw it would split its event in two and give six
    // lines for five names; the check also guards the indexing below.
    ASSERT_EQ(lines.size(), names.size());
    EXPECT_EQ(lines[0], R"({"time":"2025-03-04T05:06:07.800Z","name":"watch_reward"})");
    for (size_t i = 0; i < lines.size(); ++i) {
        nlohmann::json j = nlohmann::json::parse(lines[i], nullptr, false);
        ASSERT_TRUE(j.is_object()) << lines[i];
        // The name at index 3 is not valid UTF-8, so it cannot come back unchanged. Each of its
        // two bad bytes becomes U+FFFD, the bytes EF BF BD.
        if (i != 3) {
            EXPECT_EQ(j["name"], names[i]);
        }
    }
    EXPECT_EQ(nlohmann::json::parse(lines[3])["name"], "bad utf8 \xef\xbf\xbd\xef\xbf\xbd");
}

TEST(FileAnalytics, OffWhenTheFileSettingIsEmptyOrNotAPlainName)
{
    TempDataDir data;
    LogCapture log;
    for (const char* setting : {"", "../outside.log", "sub/dir.log"}) {
        SCOPED_TRACE(setting);
        ScopedSetting file("analytics.file", setting);
        FileAnalytics::FromSettings()->LogEvent("watch_reward");
    }
    EXPECT_TRUE(std::filesystem::is_empty(data.path()));
    EXPECT_FALSE(std::filesystem::exists(data.path().parent_path() / "outside.log"));
    // Three settings give two warnings, because an empty setting is a plain way to switch the log
    // off.
    EXPECT_EQ(log.Count("not a plain file name"), 2);
}
