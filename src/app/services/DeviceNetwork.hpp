#pragma once

#include "data/hooks/IDeviceNetwork.hpp"

namespace zib {

// The platform's answers to the data layer's network questions: reachability from the engine's platform
// services, the country code through the Android bridge.
class DeviceNetwork final : public IDeviceNetwork {
public:
    bool IsOnline() override;
    std::string NetworkCountryIso() override;

    // Installs it as the data layer's network hook; start-up calls this once.
    static void InstallHooks();
};

} // namespace zib
