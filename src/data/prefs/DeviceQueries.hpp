#pragma once

#include <functional>
#include <string>

#include "library/GameNamespace.hpp"

namespace zib {

// What the data layer asks of the phone: whether the network is reachable
// and the network's country code. The platform layer installs its answers at
// start-up (the data layer may not include it); tests install fakes. With
// nothing installed the device reads offline with no country.
class DeviceQueries {
public:
    using IS_ONLINE = std::function<bool()>;
    using NETWORK_COUNTRY_ISO = std::function<std::string()>;

    static void SetIsOnline(IS_ONLINE fn);
    static void SetNetworkCountryIso(NETWORK_COUNTRY_ISO fn);
    static void Reset();

    static bool IsOnline();
    // The telephony network's country code as the platform reports it, "" when unknown.
    static std::string NetworkCountryIso();
};

} // namespace zib
