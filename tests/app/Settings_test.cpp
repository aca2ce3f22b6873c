#include <gtest/gtest.h>

#include "engine/core/Paths.hpp"
#include "engine/core/Settings.hpp"
#include "support/TempDir.hpp"

using namespace engine;

// The start-up and platform wrappers' settings: each needs a default in assets/settings.json, or it could not be
// overridden from the environment. The snapshot key ships empty, so cloud save is off until someone sets one.
TEST(AppSettings, EveryKeyReadHasADefaultAndNoKeyShips)
{
    testsupport::TempDir dir("settings");
    Paths::SetDataDir(dir.path);
    ASSERT_TRUE(Settings::Load());
    for (const char* key : {"cloud.snapshot_key", "gamecenter.achievement_ids", "gamecenter.leaderboard_id",
                            "moregame.json_url", "moregame.load_timeout_ms", "app.application_id",
                            "urls.privacy_host", "urls.publisher_page", "reward.host", "reward.game_id",
                            "log.max_bytes", "log.keep", "platform.emulate_android", "device.installed_packages"})
        EXPECT_TRUE(Settings::Find(key).has_value()) << key;
    EXPECT_EQ(Settings::GetString("cloud.snapshot_key"), "");
    Settings::Clear();
    Paths::SetDataDir({});
}
