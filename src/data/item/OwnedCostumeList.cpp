/*
 * Keeps characters and their costumes in vectors searched from the front, so the order of first
 * adding survives a trip through JSON. Add is the one way in: MergeJson parses stored text into a
 * temporary list and then feeds it through Add, which makes a merge a union with what is already
 * held. ToJson writes the same shape that MergeJson reads.
 */
#include "data/item/OwnedCostumeList.hpp"

#include <algorithm>

#include "data/item/OwnedListJson.hpp"
#include "engine/core/StrCat.hpp"

namespace zib {

// The result points into m_entries, so it may dangle once Add appends another character.
const std::vector<int32_t>* OwnedCostumeList::Find(int32_t characterId) const
{
    for (const Entry& e : m_entries)
        if (e.first == characterId)
            return &e.second;
    return nullptr;
}

bool OwnedCostumeList::HasCostume(int32_t characterId, int32_t costumeId) const
{
    const std::vector<int32_t>* costumes = Find(characterId);
    return costumes && std::find(costumes->begin(), costumes->end(), costumeId) != costumes->end();
}

// The result tells about the character, not the costume: on an empty list Add(5, 1) returns false,
// then Add(5, 2) returns true, and so does a repeated Add(5, 2), which changes nothing.
bool OwnedCostumeList::Add(int32_t characterId, int32_t costumeId)
{
    for (Entry& e : m_entries)
        if (e.first == characterId) {
            if (std::find(e.second.begin(), e.second.end(), costumeId) == e.second.end())
                e.second.push_back(costumeId);
            return true;
        }
    m_entries.push_back({characterId, {costumeId}});
    return false;
}

int64_t OwnedCostumeList::CostumeCount() const
{
    int64_t count = 0;
    for (const Entry& e : m_entries)
        count += static_cast<int64_t>(e.second.size());
    return count;
}

std::string OwnedCostumeList::ToJson() const
{
    std::string text = StrCat("{\"", m_listName, "\":[");
    for (size_t i = 0; i < m_entries.size(); ++i) {
        text += StrCat(i ? "," : "", "{\"ID\":", m_entries[i].first, ",\"CostumeList\":[");
        const std::vector<int32_t>& costumes = m_entries[i].second;
        for (size_t c = 0; c < costumes.size(); ++c)
            text += StrCat(c ? "," : "", costumes[c]);
        text += "]}";
    }
    return text + "]}";
}

bool OwnedCostumeList::MergeJson(std::string_view text)
{
    using Json = OwnedListJson::Json;
    std::optional<Json> list = OwnedListJson::ParseList(text, m_listName);
    if (!list)
        return false;
    // Pairs are collected first, so a bad entry late in the array leaves m_entries untouched.
    std::vector<std::pair<int32_t, int32_t>> owned;
    for (const Json& entry : *list) {
        std::optional<int32_t> id = OwnedListJson::IntMember(entry, "ID");
        const Json* costumes = OwnedListJson::ArrayMember(entry, "CostumeList");
        if (!id || !costumes)
            return false;
        for (const Json& c : *costumes) {
            std::optional<int32_t> costume = OwnedListJson::Int(c);
            if (!costume)
                return false;
            // An entry with an empty CostumeList yields no pair, so the merge does not add its
            // character.
            owned.emplace_back(*id, *costume);
        }
    }
    for (const auto& [character, costume] : owned)
        Add(character, costume);
    return true;
}

} // namespace zib
