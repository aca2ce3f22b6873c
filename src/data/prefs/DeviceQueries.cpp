/*
 * Forwards questions about the device to callbacks held in file-level variables, with fixed
 * answers when none is installed.
 */
#include "data/prefs/DeviceQueries.hpp"

namespace zib {

namespace {
DeviceQueries::IS_ONLINE g_isOnline;
DeviceQueries::NETWORK_COUNTRY_ISO g_countryIso;
} // namespace

void DeviceQueries::SetIsOnline(IS_ONLINE fn) { g_isOnline = std::move(fn); }
void DeviceQueries::SetNetworkCountryIso(NETWORK_COUNTRY_ISO fn) { g_countryIso = std::move(fn); }

void DeviceQueries::Reset()
{
    g_isOnline = nullptr;
    g_countryIso = nullptr;
}

// Calling an empty std::function throws, hence the test first.
bool DeviceQueries::IsOnline() { return g_isOnline ? g_isOnline() : false; }
std::string DeviceQueries::NetworkCountryIso() { return g_countryIso ? g_countryIso() : std::string(); }

} // namespace zib
