#pragma once

#include <memory>
#include <utility>

namespace engine {

class AdService;
class Analytics;
class DeviceInfo;
class GameServices;
class HttpClient;
class PermissionService;
class Quit;
class Reachability;
class UrlOpener;

// Where game code reaches the platform's services. Each is made on first use
// from settings (the local implementation); tests install fakes before the code
// under test runs, and Reset between tests. Install services before the scenes
// that use them start: a component may keep the reference it was given.
class Services {
public:
    static HttpClient& GetHttpClient();
    static Reachability& GetReachability();
    static AdService& GetAdService();
    static Analytics& GetAnalytics();
    static GameServices& GetGameServices();
    static DeviceInfo& GetDeviceInfo();
    static UrlOpener& GetUrlOpener();
    static PermissionService& GetPermissionService();
    static Quit& GetQuit();

    static void Install(std::unique_ptr<HttpClient> service);
    static void Install(std::unique_ptr<Reachability> service);
    static void Install(std::unique_ptr<AdService> service);
    static void Install(std::unique_ptr<Analytics> service);
    static void Install(std::unique_ptr<GameServices> service);
    static void Install(std::unique_ptr<DeviceInfo> service);
    static void Install(std::unique_ptr<UrlOpener> service);
    static void Install(std::unique_ptr<PermissionService> service);
    static void Install(std::unique_ptr<Quit> service);

    // Makes, installs and returns a service: Services::Emplace<FakeAdService>().
    template <class T, class... Args>
    static T& Emplace(Args&&... args)
    {
        auto service = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *service;
        Install(std::move(service));
        return ref;
    }

    // Drops every service; the next use makes the local one again.
    static void Reset();
};

// Resets the services when made and when it goes (tests).
class ScopedServices {
public:
    ScopedServices() { Services::Reset(); }
    ~ScopedServices() { Services::Reset(); }
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;
};

} // namespace engine
