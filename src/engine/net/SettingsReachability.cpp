/*
 * Decides whether the machine counts as online: a setting can force the answer, and otherwise the
 * network interfaces are scanned afresh on each call. Nothing is sent, so a yes means a usable
 * interface, not a working route.
 */
#include "engine/net/SettingsReachability.hpp"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"

namespace engine {

bool SettingsReachability::IsReachable() const
{
    std::string mode = Settings::GetString("net.reachability", "auto");
    if (mode == "online")
        return true;
    if (mode == "offline")
        return false;
    if (mode != "auto")
        Log::Warning("net.reachability = \"", mode, "\" is not auto, online or offline; using auto");
    return AnyInterfaceUp();
}

bool SettingsReachability::AnyInterfaceUp()
{
    ifaddrs* list = nullptr;
    // A failed query counts as offline.
    if (getifaddrs(&list) != 0)
        return false;
    bool up = false;
    for (ifaddrs* it = list; it && !up; it = it->ifa_next) {
        // An interface without an address can be listed with a null pointer here.
        if (!it->ifa_addr)
            continue;
        const int family = it->ifa_addr->sa_family;
        const unsigned flags = it->ifa_flags;
        // IFF_UP says the interface is enabled and IFF_RUNNING that it is operational; an
        // unplugged cable typically leaves the first set without the second.
        up = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
             !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
}

} // namespace engine
