/*
 * Passes each network question on when it is asked and remembers no answer, so a changed
 * connection shows at the next call.
 */
#include "app/services/DeviceNetwork.hpp"

#include <memory>

#include "app/services/AndroidUtil.hpp"
#include "engine/net/Reachability.hpp"
#include "engine/platform/Services.hpp"

namespace zib {

bool DeviceNetwork::IsOnline() { return engine::Services::GetReachability().IsReachable(); }

std::string DeviceNetwork::NetworkCountryIso() { return AndroidUtil::GetNetworkCountryIso(); }

void DeviceNetwork::InstallHooks() { Hook<IDeviceNetwork>::Install(std::make_shared<DeviceNetwork>()); }

} // namespace zib
