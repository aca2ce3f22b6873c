#include "data/content/CountryDataManager.hpp"

#include "data/prefs/DeviceQueries.hpp"
#include "data/prefs/SharedData.hpp"
#include "engine/core/Log.hpp"

namespace zib {

std::unique_ptr<CountryDataManager> CountryDataManager::s_objSingleton;

CountryDataManager& CountryDataManager::Instance()
{
    if (!s_objSingleton)
        s_objSingleton.reset(new CountryDataManager());
    return *s_objSingleton;
}

void CountryDataManager::GetMCC() const
{
    std::string code = DeviceQueries::NetworkCountryIso();
    if (SharedData* shared = SharedData::Instance())
        shared->currentMCC = std::move(code);
    else
        Log::Warning("GetMCC: no SharedData to keep the country code in");
}

} // namespace zib
