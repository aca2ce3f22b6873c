/*
 * Holds the single process-wide set of platform services behind static accessors. A getter fills
 * its empty slot with the local implementation and afterwards returns that same object, while
 * Install puts a caller's object in the slot, so the getter finds it full and makes nothing. Reset
 * empties the slots, which starts the cycle again. Nothing here locks, so calls must not race
 * across threads.
 */
#include "engine/platform/Services.hpp"

#include "engine/app/Application.hpp"
#include "engine/net/CurlHttpClient.hpp"
#include "engine/net/SettingsReachability.hpp"
#include "engine/platform/AdOverlay.hpp"
#include "engine/platform/AdService.hpp"
#include "engine/platform/ApplicationQuit.hpp"
#include "engine/platform/DesktopPermissionService.hpp"
#include "engine/platform/FileAnalytics.hpp"
#include "engine/platform/LocalDeviceInfo.hpp"
#include "engine/platform/GameServicesOverlay.hpp"
#include "engine/platform/LocalGameServices.hpp"
#include "engine/platform/LocalUrlOpener.hpp"
#include "engine/platform/SimulatedAdService.hpp"

namespace engine {

namespace {

struct Registry {
    std::unique_ptr<HttpClient> http;
    std::unique_ptr<Reachability> reachability;
    std::unique_ptr<AdService> ads;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<GameServices> gameServices;
    std::unique_ptr<DeviceInfo> device;
    std::unique_ptr<UrlOpener> urls;
    std::unique_ptr<PermissionService> permissions;
    std::unique_ptr<Quit> quit;
};

// Built on the first call, so code running during static initialization can use it too. Whatever
// is still held at process exit is destroyed in reverse order of the fields, quit first and http
// last.
Registry& Get()
{
    static Registry registry;
    return registry;
}

// The slot is filled only after `make` returns: if it throws, the slot stays empty and the next
// call tries again. `make` may use other services, but must not ask for the one it is making.
template <class T, class Make>
T& Lazy(std::unique_ptr<T>& slot, Make make)
{
    if (!slot)
        slot = make();
    return *slot;
}

// With no Application running, the answer is true, so a bare test gets no overlays and opens no
// browser.
bool Headless()
{
    const Application* app = Application::Current();
    return !app || app->options().headless;
}

} // namespace

HttpClient& Services::GetHttpClient()
{
    return Lazy(Get().http, [] { return std::make_unique<CurlHttpClient>(); });
}

Reachability& Services::GetReachability()
{
    return Lazy(Get().reachability, [] { return std::make_unique<SettingsReachability>(); });
}

AdService& Services::GetAdService()
{
    return Lazy(Get().ads, [] {
        auto ads = std::make_unique<SimulatedAdService>();
        // On the desktop the player watches, skips or closes; headless runs follow the script.
        if (!Headless())
            ads->SetPresenter(AdOverlay::Presenter());
        return ads;
    });
}

Analytics& Services::GetAnalytics()
{
    return Lazy(Get().analytics, [] { return FileAnalytics::FromSettings(); });
}

GameServices& Services::GetGameServices()
{
    return Lazy(Get().gameServices, [] {
        auto services = std::make_unique<LocalGameServices>();
        // On the desktop the platform's screens show until the player closes them; headless they close.
        if (!Headless())
            services->SetPresenter(GameServicesOverlay::Presenter());
        return services;
    });
}

DeviceInfo& Services::GetDeviceInfo()
{
    return Lazy(Get().device, [] { return std::make_unique<LocalDeviceInfo>(); });
}

UrlOpener& Services::GetUrlOpener()
{
    // The mode is fixed when the opener is made: an Application started later does not turn Record
    // into Spawn until the slot is emptied and filled again.
    return Lazy(Get().urls, [] {
        return std::make_unique<LocalUrlOpener>(Headless() ? LocalUrlOpener::Mode::Record : LocalUrlOpener::Mode::Spawn);
    });
}

PermissionService& Services::GetPermissionService()
{
    return Lazy(Get().permissions, [] { return std::make_unique<DesktopPermissionService>(); });
}

Quit& Services::GetQuit()
{
    return Lazy(Get().quit, [] { return std::make_unique<ApplicationQuit>(); });
}

// Installing destroys the service held before, so references to it dangle. A null pointer empties
// the slot, and the next getter makes the local service.
void Services::Install(std::unique_ptr<HttpClient> service) { Get().http = std::move(service); }
void Services::Install(std::unique_ptr<Reachability> service) { Get().reachability = std::move(service); }
void Services::Install(std::unique_ptr<AdService> service) { Get().ads = std::move(service); }
void Services::Install(std::unique_ptr<Analytics> service) { Get().analytics = std::move(service); }
void Services::Install(std::unique_ptr<GameServices> service) { Get().gameServices = std::move(service); }
void Services::Install(std::unique_ptr<DeviceInfo> service) { Get().device = std::move(service); }
void Services::Install(std::unique_ptr<UrlOpener> service) { Get().urls = std::move(service); }
void Services::Install(std::unique_ptr<PermissionService> service) { Get().permissions = std::move(service); }
void Services::Install(std::unique_ptr<Quit> service) { Get().quit = std::move(service); }

void Services::Reset()
{
    // Replaced one at a time so a service's destructor can still reach the others.
    Registry& r = Get();
    // The order matters: while ads is destroyed, every later slot is still filled, but a
    // destructor asking for an already emptied one would make a new service.
    r.ads.reset();
    r.gameServices.reset();
    r.http.reset();
    r.analytics.reset();
    r.urls.reset();
    r.permissions.reset();
    r.quit.reset();
    r.device.reset();
    r.reachability.reset();
}

} // namespace engine
