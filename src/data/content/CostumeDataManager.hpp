#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/content/CostumeData.hpp"
#include "data/table/DataLoader.hpp"
#include "library/GameNamespace.hpp"
#include "engine/core/Singleton.hpp"

namespace zib {

// Every character's costumes in table order. Its own table loader.
class CostumeDataManager final : public DataLoader, public engine::Singleton<CostumeDataManager> {
    friend class engine::Singleton<CostumeDataManager>;
public:

    // Appends to what is held (a restart pass clears first).
    TableResult SetData(std::string_view strCSV) override;
    void DataClear() override { m_dicCostumeData.clear(); }

    // The character's costumes, table order. Every character has at least
    // one; one without rows is a fault of the data: logged, and an empty list.
    const std::vector<CostumeData>& GetCostumeDataByCharacterID(int32_t characterId) const;
    // None when the character has no such costume.
    const CostumeData* GetCostumeData(int32_t characterId, int32_t costumeId) const;
    const std::map<int32_t, std::vector<CostumeData>>& CostumeDataByCharacter() const { return m_dicCostumeData; }

    // "3_12": the key of models, name rows and analytics.
    static std::string CostumeIDString(int32_t characterId, int32_t costumeId);

private:
    CostumeDataManager() = default;

    std::map<int32_t, std::vector<CostumeData>> m_dicCostumeData;
};

} // namespace zib
