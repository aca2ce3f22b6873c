/*
 * Reduces the toy name table to one name per row, in the language column chosen at load time, and
 * looks names up by text key. The other languages are not kept, so a language change shows only
 * after SetData runs again.
 */
#include "data/content/ToyNameManager.hpp"

#include "data/table/CSV2Class.hpp"
#include "data/content/NameTableColumn.hpp"
#include "engine/core/Log.hpp"

namespace zib {

std::span<const CsvField> ToyNameManager::ToyNameDataFromCSV::Fields() const
{
    // Built on the first call and static, so the returned span stays valid after the function
    // ends.
    static const std::array<CsvField, 17> kFields =
        NameTableFields(CsvColumn<&ToyNameDataFromCSV::ToyID>("ToyID"));
    return kFields;
}

TableResult ToyNameManager::SetData(std::string_view strCSV)
{
    Log::Info("Toy Name Loaded : ", strCSV);
    CSV2Class<ToyNameDataFromCSV> reader;
    if (TableResult result = reader.Load(strCSV); !result)
        return result;
    const std::string_view column = NameTableColumn();
    std::vector<ToyNameData> names;
    names.reserve(reader.All().size());
    for (const ToyNameDataFromCSV& row : reader.All())
        names.push_back({row.ToyID, std::string(row.GetStringByLanguage(column))});
    m_listToyNameData = std::move(names);
    return TableResult::Ok();
}

const std::string* ToyNameManager::GetNameByID(std::string_view toyKey) const
{
    // A linear scan in table order; the returned pointer lasts until the list is replaced or
    // cleared.
    for (const ToyNameData& entry : m_listToyNameData)
        if (entry.ToyID == toyKey)
            return &entry.Name;
    return nullptr;
}

} // namespace zib
