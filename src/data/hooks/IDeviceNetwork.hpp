#pragma once

#include <string>

#include "data/hooks/Hook.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// What the data layer asks of the phone's network: whether the internet is reachable and the mobile network's
// country code. The app installs the platform's answers at start-up; tests install fakes. With nothing
// installed the device reads offline with no country.
class IDeviceNetwork {
public:
    virtual ~IDeviceNetwork() = default;
    virtual bool IsOnline() = 0;
    // Lower case as the platform reports it, "" when unknown.
    virtual std::string NetworkCountryIso() = 0;
};

// The two reads with the no-hook defaults.
inline bool DeviceIsOnline()
{
    IDeviceNetwork* network = Hook<IDeviceNetwork>::Get();
    return network && network->IsOnline();
}

inline std::string DeviceNetworkCountryIso()
{
    IDeviceNetwork* network = Hook<IDeviceNetwork>::Get();
    return network ? network->NetworkCountryIso() : std::string();
}

} // namespace zib
