/*
 * Checks the static helpers the game calls for device facts, quitting, analytics and store pages.
 * Each test opens a ScopedServices, places a fake in it with Emplace and keeps the returned
 * reference, so it can set the fake's answers before a call or read what the fake recorded after
 * it. The fake has to be in place before the helper is called, because the helpers take no service
 * as an argument.
 */
#include <gtest/gtest.h>

#include "app/services/AN_QuitHelper.hpp"
#include "app/services/AndroidUtil.hpp"
#include "app/services/FirebaseAnalyticsEvent.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"
#include "engine/platform/FakeDeviceInfo.hpp"
#include "engine/platform/FakeQuit.hpp"
#include "engine/platform/FakeUrlOpener.hpp"
#include "engine/platform/MemoryAnalytics.hpp"
#include "engine/platform/Services.hpp"

using namespace engine;

TEST(AndroidUtil, CountryCodeAndDeviceIdWithAFailedReadContained)
{
    ScopedServices services;
    FakeDeviceInfo& device = Services::Emplace<FakeDeviceInfo>();
    device.networkCountryIso = "de";
    device.deviceId = "a1b2c3d4e5f60718";
    EXPECT_EQ(zib::AndroidUtil::GetNetworkCountryIso(), "de");
    EXPECT_EQ(zib::AndroidUtil::GetDeviceId(), "a1b2c3d4e5f60718");

    LogCapture log;
    // An empty optional is a read that failed, unlike an empty string. The caller still gets a
    // plain "" and the failure shows only as one warning.
    device.networkCountryIso = std::nullopt;
    EXPECT_EQ(zib::AndroidUtil::GetNetworkCountryIso(), "");
    EXPECT_EQ(log.Count("network country code cannot be read", LogLevel::Warning), 1);
}

TEST(AN_QuitHelper, GoesThroughTheQuitService)
{
    ScopedServices services;
    FakeQuit& quit = Services::Emplace<FakeQuit>();
    zib::AN_QuitHelper::Quit();
    EXPECT_EQ(quit.Count(), 1);
}

TEST(FirebaseAnalyticsEvent, LogsTheEventByName)
{
    ScopedServices services;
    MemoryAnalytics& events = Services::Emplace<MemoryAnalytics>();
    zib::FirebaseAnalyticsEvent::Evnet("Stage_Clear_18");
    EXPECT_EQ(events.Events(), std::vector<std::string>{"Stage_Clear_18"});
}

// A package manager that cannot be asked counts the app as not installed; a store page opens in the browser
// whether or not the store app is there, and an address of any other kind is refused, never run.
TEST(AndroidUtil, ThePackageManagerAndTheStoreFallBack)
{
    ScopedServices services;
    FakeDeviceInfo& device = Services::Emplace<FakeDeviceInfo>();
    FakeUrlOpener& urls = Services::Emplace<FakeUrlOpener>();
    ScopedSetting store("urls.store_web", "https://store.example.com/details?id={0}");
    device.installedPackages = std::vector<std::string>{"com.brelm.skybakery"};
    EXPECT_TRUE(zib::AndroidUtil::IsInstalled("com.brelm.skybakery"));
    EXPECT_FALSE(zib::AndroidUtil::IsInstalled("com.brelm.moonkart"));

    LogCapture log;
    // The list itself is now unreadable, so the package found a moment ago counts as absent, with
    // one warning.
    device.installedPackages = std::nullopt;
    EXPECT_FALSE(zib::AndroidUtil::IsInstalled("com.brelm.skybakery"));
    EXPECT_EQ(log.Count("exception : ", LogLevel::Warning), 1);

    EXPECT_TRUE(zib::AndroidUtil::OpenStorePage("https://store.example.com/developer?id=Orvale"));
    device.installedPackages = std::vector<std::string>{std::string(zib::AndroidUtil::STORE_PACKAGE)};
    EXPECT_TRUE(zib::AndroidUtil::OpenStorePage("market://details?id=com.brelm.moonkart"));
    EXPECT_FALSE(zib::AndroidUtil::OpenStorePage("market://details?id=x;rm -rf"));
    // One fake serves the whole test, so this total covers all three OpenStorePage calls,
    // including the first, made while the package list was unreadable.
    EXPECT_EQ(urls.Asked().size(), 3u);
}
