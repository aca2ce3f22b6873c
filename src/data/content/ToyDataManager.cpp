/*
 * Groups toy rows by toy character id, each group in table order, and finds a toy by scanning its
 * character's group. Rows go straight into the held lists, so loading again without DataClear adds
 * duplicates behind the earlier rows.
 */
#include "data/content/ToyDataManager.hpp"

#include "data/table/CSV2Class.hpp"
#include "data/content/ItemDataCSV.hpp"
#include "data/content/ToyDataFormCSV.hpp"
#include "engine/core/Log.hpp"

namespace zib {

TableResult ToyDataManager::SetData(std::string_view strCSV)
{
    CSV2Class<ToyDataFormCSV> reader;
    if (TableResult result = reader.Load(strCSV); !result)
        return result;
    for (const ToyDataFormCSV& row : reader.All()) {
        ToyData toy;
        toy.CharacterID = row.CharacterID;
        toy.CostumeID = row.CostumeID;
        toy.PrefabName = row.PrefabGameModelFile;
        toy.PaymentType = ItemDataCSV::ConvertItemId(row.PaymentType);
        toy.Price = row.Price;
        // Exactly 1 means true; 0, 2 or a negative number gives false.
        toy.NeedBaseCostume = row.NeedBaseCostume == 1;
        m_dicToyDataList[row.CharacterID].push_back(std::move(toy));
    }
    return TableResult::Ok();
}

const ToyData* ToyDataManager::GetToyData(int32_t characterId, int32_t costumeId) const
{
    auto it = m_dicToyDataList.find(characterId);
    if (it == m_dicToyDataList.end()) {
        Log::Error("no toy rows for toy character ", characterId);
        return nullptr;
    }
    // The first match wins if a costume is repeated. The pointer refers into the vector, so a
    // later SetData or DataClear can invalidate it.
    for (const ToyData& toy : it->second)
        if (toy.CostumeID == costumeId)
            return &toy;
    return nullptr;
}

std::string ToyDataManager::GetToyIDString(int32_t characterId, int32_t costumeId)
{
    return StrCat(characterId, '_', costumeId);
}

} // namespace zib
