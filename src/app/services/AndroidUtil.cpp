#include "app/services/AndroidUtil.hpp"

#include <optional>

#include "engine/core/Log.hpp"
#include "engine/platform/DeviceInfo.hpp"
#include "engine/platform/Services.hpp"
#include "engine/platform/UrlOpener.hpp"

namespace zib {

std::string AndroidUtil::GetNetworkCountryIso()
{
    std::optional<std::string> code = engine::Services::GetDeviceInfo().NetworkCountryIso();
    if (!code) {
        engine::Log::Warning("the network country code cannot be read; going on without one");
        return {};
    }
    return *code;
}

std::string AndroidUtil::GetDeviceId() { return engine::Services::GetDeviceInfo().DeviceId(); }

bool AndroidUtil::IsInstalled(std::string_view package)
{
    std::optional<bool> installed = engine::Services::GetDeviceInfo().HasLaunchIntent(package);
    if (!installed) {
        engine::Log::Warning("exception : the package manager cannot be asked about ", package);
        return false;
    }
    return *installed;
}

bool AndroidUtil::OpenStorePage(std::string_view url)
{
    // With the store app the page would go to it as a view intent; this device's only way in is the address
    // itself, so both paths end at the opener, which refuses anything but web and store addresses.
    if (IsInstalled(STORE_PACKAGE))
        engine::Log::Info("the store app opens ", url);
    return engine::Services::GetUrlOpener().Open(url);
}

} // namespace zib
