#pragma once

#include "engine/net/Reachability.hpp"

namespace engine {

// The setting net.reachability: "online", "offline", or "auto" (a network
// interface other than loopback is up and has an address).
class SettingsReachability final : public Reachability {
public:
    bool IsReachable() const override;
    // The auto rule alone, from the machine's interfaces.
    static bool AnyInterfaceUp();
};

} // namespace engine
