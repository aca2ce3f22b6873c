#pragma once

#include <string>

namespace zib {

// What the game reads from the device through the platform: the mobile
// network's country code and the installation's id. Neither call can stop the
// caller: a failed read is logged and gives a usable default.
class AndroidUtil {
public:
    // Lower case as a phone reports it ("de"); "" when there is no network or the
    // read failed, which counts as no consent country and no country filter.
    static std::string GetNetworkCountryIso();
    // 16 lower-case hex digits, made once for this installation and kept outside
    // the player's store, so a first-run wipe keeps it.
    static std::string GetDeviceId();
};

} // namespace zib
