/*
 * Loads costume rows into lists grouped by character id and finds them by character and costume.
 * Rows are converted only after the whole table has parsed, so a malformed one adds nothing.
 */
#include "data/content/CostumeDataManager.hpp"

#include "data/table/CSV2Class.hpp"
#include "data/content/CostumeDataFromCSV.hpp"
#include "data/content/ItemDataCSV.hpp"
#include "engine/core/Log.hpp"

namespace zib {

TableResult CostumeDataManager::SetData(std::string_view strCSV)
{
    Log::Info("Costume Data Loaded : ", strCSV);
    CSV2Class<CostumeDataFromCSV> reader;
    if (TableResult result = reader.Load(strCSV); !result)
        return result;
    for (const CostumeDataFromCSV& row : reader.All()) {
        CostumeData costume;
        costume.CostumeID = row.CostumeID;
        costume.PrefabUIModelFile = row.PrefabUIModelFile;
        costume.PrefabGameModelFile = row.PrefabGameModelFile;
        costume.PaymentType = ItemDataCSV::ConvertItemId(row.PaymentType);
        costume.Price = row.Price;
        // Only 1 sets the flag; a cell of 0 or 2 leaves it false.
        costume.NeedBaseCostume = row.NeedBaseCostume == 1;
        // The first row of a character creates its list; later rows append, even when characters
        // are interleaved.
        m_dicCostumeData[row.CharacterID].push_back(std::move(costume));
    }
    return TableResult::Ok();
}

const std::vector<CostumeData>& CostumeDataManager::GetCostumeDataByCharacterID(int32_t characterId) const
{
    // Static, so the reference returned for a missing character stays valid.
    static const std::vector<CostumeData> kNone;
    auto it = m_dicCostumeData.find(characterId);
    if (it != m_dicCostumeData.end())
        return it->second;
    Log::Error("no costume rows for character ", characterId);
    return kNone;
}

const CostumeData* CostumeDataManager::GetCostumeData(int32_t characterId, int32_t costumeId) const
{
    // The first match wins. An unknown character gives an empty list, so the result is null after
    // the logged error.
    for (const CostumeData& costume : GetCostumeDataByCharacterID(characterId))
        if (costume.CostumeID == costumeId)
            return &costume;
    return nullptr;
}

std::string CostumeDataManager::CostumeIDString(int32_t characterId, int32_t costumeId)
{
    return StrCat(characterId, '_', costumeId);
}

} // namespace zib
