/*
 * Checks which implementations the service registry hands out: the local ones by default, a fake
 * once a test installs it, and the local ones again after a reset. The casts test the concrete
 * type behind each interface.
 */
#include <gtest/gtest.h>

#include "TempDataDir.hpp"
#include "engine/app/Application.hpp"
#include "engine/net/CurlHttpClient.hpp"
#include "engine/platform/FakeAdService.hpp"
#include "engine/platform/LocalUrlOpener.hpp"
#include "engine/platform/MemoryAnalytics.hpp"
#include "engine/platform/Services.hpp"
#include "engine/platform/SimulatedAdService.hpp"

using namespace engine;

TEST(Services, LocalImplementationsUntilATestInstallsFakes)
{
    ScopedServices services;
    TempDataDir data;
    Application app;
    EXPECT_NE(dynamic_cast<SimulatedAdService*>(&Services::GetAdService()), nullptr);
    EXPECT_NE(dynamic_cast<CurlHttpClient*>(&Services::GetHttpClient()), nullptr);

    // Headless runs never start a browser: they record.
    auto* urls = dynamic_cast<LocalUrlOpener*>(&Services::GetUrlOpener());
    ASSERT_NE(urls, nullptr);
    EXPECT_TRUE(urls->Open("https://example.com/"));
    EXPECT_EQ(urls->Opened().size(), 1u);

    FakeAdService& ads = Services::Emplace<FakeAdService>();
    MemoryAnalytics& events = Services::Emplace<MemoryAnalytics>();
    // Comparing addresses shows that the getter returns the installed object itself, so a test can
    // inspect through its own reference what other code did through the interface.
    EXPECT_EQ(&Services::GetAdService(), &ads);
    Services::GetAnalytics().LogEvent("watch_reward");
    EXPECT_EQ(events.Count("watch_reward"), 1);

    // The references to the fakes are not used after this point, as the registry no longer hands
    // those objects out.
    Services::Reset();
    EXPECT_NE(dynamic_cast<SimulatedAdService*>(&Services::GetAdService()), nullptr);
}
