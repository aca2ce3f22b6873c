#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "library/GameNamespace.hpp"

namespace zib {

// Characters (or toy characters) with their owned costumes, in the order
// first owned, and their stored JSON form:
// {"<listName>":[{"ID":0,"CostumeList":[0]}]}.
class OwnedCostumeList {
public:
    using Entry = std::pair<int32_t, std::vector<int32_t>>;

    explicit OwnedCostumeList(std::string_view listName) : m_listName(listName) {}

    bool HasCharacter(int32_t characterId) const { return Find(characterId) != nullptr; }
    bool HasCostume(int32_t characterId, int32_t costumeId) const;
    // Adds the costume (once); true when the character was owned before.
    bool Add(int32_t characterId, int32_t costumeId);
    // Costumes owned over all characters.
    int64_t CostumeCount() const;
    const std::vector<Entry>& Entries() const { return m_entries; }

    std::string ToJson() const;
    // Merges a stored text in. False, merging nothing, when the text is not
    // such a list (not JSON, other members, an id that is not a 32-bit number).
    bool MergeJson(std::string_view text);

private:
    const std::vector<int32_t>* Find(int32_t characterId) const;

    std::string m_listName;
    std::vector<Entry> m_entries;
};

} // namespace zib
