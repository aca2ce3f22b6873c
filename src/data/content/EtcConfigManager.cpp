/*
 * Answers lookups in the key and value table and checks a freshly parsed table before it is
 * stored. Values stay as text: GetInteger and GetFloat fetch the text through GetValue and parse
 * it at each call. CheckKeys and the getters use the same number parsers, so a listed key that
 * passed the check also parses when read as its own kind.
 */
#include "data/content/EtcConfigManager.hpp"

#include "data/content/ItemDataCSV.hpp"
#include "engine/core/Log.hpp"
#include "library/util/NumberText.hpp"

namespace zib {

const std::string& EtcConfigManager::GetValue(std::string_view key) const
{
    // The result is a reference, so the fallback needs a string that outlives the call.
    static const std::string kEmpty;
    for (const EtcConfigData& row : m_aConfigData)
        if (row.Key == key)
            return row.Value;
    return kEmpty;
}

int32_t EtcConfigManager::GetInteger(std::string_view key) const
{
    const std::string& text = GetValue(key);
    if (std::optional<int32_t> v = NumberText::ParseInt32(text))
        return *v;
    Log::Error("configuration value \"", key, "\" = \"", text, "\" is not an integer; reading 0");
    return 0;
}

float EtcConfigManager::GetFloat(std::string_view key) const
{
    const std::string& text = GetValue(key);
    if (std::optional<float> v = NumberText::ParseFloat(text))
        return *v;
    Log::Error("configuration value \"", key, "\" = \"", text, "\" is not a number; reading 0");
    return 0.0f;
}

bool EtcConfigManager::IsValidValue(std::string_view value, ValueKind kind)
{
    switch (kind) {
    case ValueKind::Integer:
        return NumberText::ParseInt32(value).has_value();
    case ValueKind::Float:
        return NumberText::ParseFloat(value).has_value();
    case ValueKind::Text:
        return true;
    // "PEANUT:1" splits at index 6 into the item "PEANUT" and the count "1". A second colon is
    // refused, and so is an item that converts to 0, which covers ":1" because an empty id cell
    // means 0.
    case ValueKind::ItemCount: {
        size_t colon = value.find(':');
        if (colon == std::string_view::npos || value.find(':', colon + 1) != std::string_view::npos)
            return false;
        std::optional<int32_t> item = ItemDataCSV::TryConvertItemId(value.substr(0, colon));
        return item && *item != 0 && NumberText::ParseInt64(value.substr(colon + 1)).has_value();
    }
    }
    return false;
}

TableResult EtcConfigManager::CheckKeys(const CSV2Class<EtcConfigData>& reader)
{
    const auto& rows = reader.All();
    for (const ConfigKey& wanted : kGameConfigKeys) {
        // The row count stands for "not found", so an empty table fails on the first wanted key.
        size_t found = rows.size();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].Key == wanted.key) {
                // Stopping at the first match checks the same row that GetValue will return; later
                // duplicates are not examined.
                found = i;
                break;
            }
        if (found == rows.size())
            return TableResult::Fail(0, reader.ColumnOf("Key"),
                                     StrCat("the key \"", wanted.key, "\" that the game reads is missing"));
        if (!IsValidValue(rows[found].Value, wanted.kind)) {
            std::string_view form = wanted.kind == ValueKind::Integer  ? "an integer"
                                    : wanted.kind == ValueKind::Float  ? "a decimal number"
                                    : wanted.kind == ValueKind::ItemCount ? "an item name, a colon and a count"
                                                                          : "a text";
            return TableResult::Fail(reader.LineOf(found), reader.ColumnOf("Value"),
                                     StrCat("\"", rows[found].Value, "\" for \"", wanted.key, "\" is not ", form));
        }
    }
    return TableResult::Ok();
}

} // namespace zib
