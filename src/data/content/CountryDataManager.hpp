#pragma once

#include <memory>
#include <vector>

#include "data/content/CountryData.hpp"
#include "library/GameNamespace.hpp"
#include "engine/core/Singleton.hpp"

namespace zib {

// The countries of the settings' country list, and the network country code.
class CountryDataManager : public engine::Singleton<CountryDataManager> {
    friend class engine::Singleton<CountryDataManager>;
public:

    const std::vector<CountryData>& CountryDataArray() const { return m_aCountryData; }
    void SetCountryData(std::vector<CountryData> rows) { m_aCountryData = std::move(rows); }
    void DataClear() { m_aCountryData.clear(); }

    // Reads the network country code from the phone and keeps it, as it
    // comes, in SharedData.currentMCC.
    void GetMCC() const;

private:
    CountryDataManager() = default;

    std::vector<CountryData> m_aCountryData;
};

} // namespace zib
