/*
 * Forwards both reads to the platform's device information service and turns a missing country
 * code into a warning and an empty string, so callers need no failure path.
 */
#include "app/services/AndroidUtil.hpp"

#include <optional>

#include "engine/core/Log.hpp"
#include "engine/platform/DeviceInfo.hpp"
#include "engine/platform/Services.hpp"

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

} // namespace zib
