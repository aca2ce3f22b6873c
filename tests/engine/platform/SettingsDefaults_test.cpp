#include <gtest/gtest.h>

#include "TempDataDir.hpp"
#include "engine/core/Settings.hpp"

using namespace engine;

// A key without a default in assets/settings.json cannot be overridden from the
// environment, so every setting the platform services read must be declared.
TEST(PlatformSettings, EveryKeyReadHasADefault)
{
    TempDataDir data; // no user settings file
    ASSERT_TRUE(Settings::Load());
    for (const char* key : {
             "http.connect_timeout_ms", "http.total_timeout_ms", "http.max_body_bytes", "http.max_redirects",
             "http.user_agent", "net.reachability", "device.system_language", "device.locale",
             "device.network_country_iso", "urls.store_web", "ads.script", "ads.init", "ads.rewarded.load_delay",
             "ads.rewarded.fill", "ads.rewarded.show", "ads.interstitial.load_delay", "ads.interstitial.fill",
             "ads.interstitial.show", "analytics.file", "gameservices.account", "gameservices.interactive_sign_in",
             "gameservices.latency_frames", "gameservices.snapshot_max_bytes", "gameservices.achievements",
             "gameservices.leaderboard"}) {
        EXPECT_TRUE(Settings::Find(key).has_value()) << key;
    }
    Settings::Clear();
}
