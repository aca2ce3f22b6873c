/*
 * Passes the phone's network country code on to the shared data.
 */
#include "data/content/CountryDataManager.hpp"

#include "data/hooks/IDeviceNetwork.hpp"
#include "data/prefs/SharedData.hpp"
#include "engine/core/Log.hpp"

namespace zib {

void CountryDataManager::GetMCC() const
{
    // Read before SharedData is looked up; without one the code is dropped.
    std::string code = DeviceNetworkCountryIso();
    if (SharedData* shared = SharedData::Instance())
        shared->currentMCC = std::move(code);
    else
        Log::Warning("GetMCC: no SharedData to keep the country code in");
}

} // namespace zib
