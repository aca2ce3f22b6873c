/*
 * Checks that three thin platform wrappers hand their calls to the installed service, with fakes
 * that are scoped to each test.
 */
#include <gtest/gtest.h>

#include "app/services/AN_QuitHelper.hpp"
#include "app/services/AndroidUtil.hpp"
#include "app/services/FirebaseAnalyticsEvent.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/FakeDeviceInfo.hpp"
#include "engine/platform/FakeQuit.hpp"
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
    // An empty optional makes the fake's read fail. The caller then gets an empty string, and
    // exactly one warning is logged.
    device.networkCountryIso = std::nullopt;
    EXPECT_EQ(zib::AndroidUtil::GetNetworkCountryIso(), "");
    EXPECT_EQ(log.Count("network country code cannot be read", LogLevel::Warning), 1);
}

TEST(AN_QuitHelper, GoesThroughTheQuitService)
{
    ScopedServices services;
    FakeQuit& quit = Services::Emplace<FakeQuit>();
    zib::AN_QuitHelper::Quit();
    // The fake counts the request instead of ending the process, which would take the test run
    // with it.
    EXPECT_EQ(quit.Count(), 1);
}

TEST(FirebaseAnalyticsEvent, LogsTheEventByName)
{
    ScopedServices services;
    MemoryAnalytics& events = Services::Emplace<MemoryAnalytics>();
    zib::FirebaseAnalyticsEvent::Evnet("Stage_Clear_18");
    // Compares the whole list, so an extra event fails the test just as a changed name does.
    EXPECT_EQ(events.Events(), std::vector<std::string>{"Stage_Clear_18"});
}
