#pragma once

#include <memory>
#include <vector>

#include "data/content/CountryData.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The countries of the settings' country list, and the network country code.
class CountryDataManager {
public:
    static CountryDataManager& Instance();

    const std::vector<CountryData>& CountryDataArray() const { return m_aCountryData; }
    void SetCountryData(std::vector<CountryData> rows) { m_aCountryData = std::move(rows); }
    void DataClear() { m_aCountryData.clear(); }

    // Reads the network country code from the phone and keeps it, as it
    // comes, in SharedData.currentMCC.
    void GetMCC() const;

private:
    CountryDataManager() = default;
    static std::unique_ptr<CountryDataManager> s_objSingleton;

    std::vector<CountryData> m_aCountryData;
};

} // namespace zib
