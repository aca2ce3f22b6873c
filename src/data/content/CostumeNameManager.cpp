/*
 * Keeps costume names of one language, chosen at load time, in a flat list that is searched from
 * the front by key.
 */
#include "data/content/CostumeNameManager.hpp"

#include "data/table/CSV2Class.hpp"
#include "data/content/NameTableColumn.hpp"
#include "engine/core/Log.hpp"

namespace zib {

std::span<const CsvField> CostumeNameManager::CostumeNameDataFromCSV::Fields() const
{
    static const std::array<CsvField, 17> kFields =
        NameTableFields(CsvColumn<&CostumeNameDataFromCSV::CostumeID>("CostumeID"));
    return kFields;
}

TableResult CostumeNameManager::SetData(std::string_view strCSV)
{
    Log::Info("Costume Name Loaded : ", strCSV);
    CSV2Class<CostumeNameDataFromCSV> reader;
    if (TableResult result = reader.Load(strCSV); !result)
        return result;
    const std::string_view column = NameTableColumn();
    std::vector<CostumeNameData> names;
    names.reserve(reader.All().size());
    // The name is copied because the row's cell is only a view into the table text.
    for (const CostumeNameDataFromCSV& row : reader.All())
        names.push_back({row.CostumeID, std::string(row.GetStringByLanguage(column))});
    // A table that loads without rows empties the list, unlike in CharacterNameManager.
    m_listCostumeNameData = std::move(names);
    return TableResult::Ok();
}

const std::string* CostumeNameManager::GetNameByID(std::string_view costumeKey) const
{
    // Keys are compared as text, so "3_12" is found but "03_12" is not the same key.
    for (const CostumeNameData& entry : m_listCostumeNameData)
        if (entry.CostumeID == costumeKey)
            return &entry.Name;
    return nullptr;
}

} // namespace zib
