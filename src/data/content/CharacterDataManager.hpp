/*
 * Holds the character rows that SetData replaces, DataClear empties and the accessor exposes
 * without copying.
 */
#pragma once

#include <memory>
#include <vector>

#include "data/content/CharacterData.hpp"
#include "data/table/DataLoader.hpp"
#include "library/GameNamespace.hpp"
#include "engine/core/Singleton.hpp"

namespace zib {

// The characters, in table order. Its own table loader.
class CharacterDataManager final : public DataLoader, public engine::Singleton<CharacterDataManager> {
    friend class engine::Singleton<CharacterDataManager>;
public:

    TableResult SetData(std::string_view strCSV) override;
    void DataClear() override { m_aCharacterData.clear(); }

    // Refers to the live list: SetData and DataClear invalidate pointers and iterators taken from
    // it.
    const std::vector<CharacterData>& CharacterDataArray() const { return m_aCharacterData; }

private:
    CharacterDataManager() = default;

    std::vector<CharacterData> m_aCharacterData;
};

} // namespace zib
