/*
 * Keeps the best star count of each stage in a vector and mirrors the whole list as JSON in a
 * stored string. The constructor fills the vector from that string through MergeJson; afterwards
 * AddStar updates the vector and writes the full list again.
 */
#include "data/item/StarInventory.hpp"

#include <algorithm>

#include "data/prefs/StoredTextBackup.hpp"
#include "data/constant/PlayerPrefsKey.hpp"
#include "data/item/OwnedListJson.hpp"
#include "engine/core/StrCat.hpp"

namespace zib {

void StarInventory::DataClear() { DestroyInstance(); }

StarInventory::StarInventory()
{
    // The vector is still empty here, so the default text is {"StarList":[]}.
    m_ppstrStarList = PlayerPrefsString::Create(PlayerPrefsKey::STAR_LIST, ToJson());
    const std::string stored = m_ppstrStarList->Value();
    if (!MergeJson(stored)) {
        // The old text goes to the backup before SetValue replaces it with the empty list.
        StoredTextBackup::Keep(PlayerPrefsKey::STAR_LIST, stored, "not a star list");
        m_ppstrStarList->SetValue(ToJson());
    }
}

int32_t* StarInventory::Find(int32_t stage)
{
    for (auto& [s, count] : m_dicStarCount)
        if (s == stage)
            return &count;
    return nullptr;
}

int32_t StarInventory::GetStarCount(int32_t stage) const
{
    for (const auto& [s, count] : m_dicStarCount)
        if (s == stage)
            return count;
    return 0;
}

void StarInventory::AddStar(int32_t stage, int32_t earnCount)
{
    int32_t* count = Find(stage);
    if (!count) {
        m_dicStarCount.emplace_back(stage, 0);
        // Taken after emplace_back, because growing the vector can move its elements.
        count = &m_dicStarCount.back().second;
    }
    // With 2 held, earning 1 keeps 2 and earning 5 gives 3 after the clamp.
    if (*count < earnCount)
        *count = earnCount;
    *count = std::clamp(*count, 0, STAR_MAX);
    // Runs even when the best did not change; a first call with 0 stars also adds an entry.
    m_ppstrStarList->SetValue(ToJson());
}

std::string StarInventory::ToJson() const
{
    std::string text = "{\"StarList\":[";
    for (size_t i = 0; i < m_dicStarCount.size(); ++i)
        text += StrCat(i ? "," : "", "{\"STAGE\":", m_dicStarCount[i].first, ",\"StarCount\":",
                       m_dicStarCount[i].second, "}");
    return text + "]}";
}

bool StarInventory::MergeJson(std::string_view text)
{
    using Json = OwnedListJson::Json;
    std::optional<Json> list = OwnedListJson::ParseList(text, "StarList");
    if (!list)
        return false;
    // Entries wait here until the whole array has been checked, so a failed merge changes nothing.
    std::vector<std::pair<int32_t, int32_t>> entries;
    for (const Json& item : *list) {
        std::optional<int32_t> stage = OwnedListJson::IntMember(item, "STAGE");
        std::optional<int32_t> count = OwnedListJson::IntMember(item, "StarCount");
        if (!stage || !count)
            return false;
        entries.emplace_back(*stage, *count);
    }
    // Unlike AddStar, this overwrites: if a stage appears twice with counts 3 and 1, the later 1
    // stays.
    for (const auto& [stage, count] : entries) {
        int32_t* slot = Find(stage);
        if (!slot) {
            m_dicStarCount.emplace_back(stage, 0);
            slot = &m_dicStarCount.back().second;
        }
        // The screens draw at most three stars.
        *slot = std::clamp(count, 0, STAR_MAX);
    }
    return true;
}

} // namespace zib
