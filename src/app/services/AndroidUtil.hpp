#pragma once

#include <string>
#include <string_view>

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
    // Whether the app of this package is installed (has a launch intent). A package manager that cannot be
    // asked is logged ("exception : " and the reason) and counts as not installed.
    static bool IsInstalled(std::string_view package);
    // Opens a page of the application store: in the store app when the device has it, else (or when that
    // fails) as a web address in the browser. False when neither would take the address.
    static bool OpenStorePage(std::string_view url);

    // The package of the application store's app.
    static constexpr std::string_view STORE_PACKAGE = "com.android.vending";
};

} // namespace zib
