#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "data/content/CharacterNameData.hpp"
#include "data/table/DataLoader.hpp"
#include "library/GameNamespace.hpp"
#include "engine/core/Singleton.hpp"

namespace zib {

// Character names in the current language. Its own table loader.
class CharacterNameManager final : public DataLoader, public engine::Singleton<CharacterNameManager> {
    friend class engine::Singleton<CharacterNameManager>;
public:

    // A table without rows leaves the names as they are; a later row of the
    // same id wins.
    TableResult SetData(std::string_view strCSV) override;
    void DataClear() override { m_CharacterNameDatas.clear(); }

    // None when the id has no name.
    const std::string* GetCharacterName(int32_t characterId) const;

private:
    CharacterNameManager() = default;

    std::map<int32_t, CharacterNameData> m_CharacterNameDatas;
};

} // namespace zib
