#include "data/content/CountryDataManager.hpp"

#include "data/prefs/DeviceQueries.hpp"
#include "data/prefs/SharedData.hpp"
#include "engine/core/Log.hpp"

namespace zib {

void CountryDataManager::GetMCC() const
{
    std::string code = DeviceQueries::NetworkCountryIso();
    if (SharedData* shared = SharedData::Instance())
        shared->currentMCC = std::move(code);
    else
        Log::Warning("GetMCC: no SharedData to keep the country code in");
}

} // namespace zib
