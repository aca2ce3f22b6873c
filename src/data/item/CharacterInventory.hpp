#pragma once

#include <cstdint>
#include <memory>

#include "data/prefs/PlayerPrefsString.hpp"
#include "data/item/OwnedCostumeList.hpp"
#include "engine/core/Event.hpp"
#include "library/GameNamespace.hpp"
#include "engine/core/Singleton.hpp"

namespace zib {

// The owned characters and their costumes, stored as "CharacterList". Every
// player owns character 0 in costume 0.
class CharacterInventory : public engine::Singleton<CharacterInventory> {
    friend class engine::Singleton<CharacterInventory>;
public:
    // Drops the instance and the static events' subscribers (the restart).
    static void DataClear();

    CharacterInventory(const CharacterInventory&) = delete;
    CharacterInventory& operator=(const CharacterInventory&) = delete;

    bool HasCharacter(int32_t characterId) const { return m_characterCostumeList.HasCharacter(characterId); }
    bool HasCostume(int32_t characterId, int32_t costumeId) const
    {
        return m_characterCostumeList.HasCostume(characterId, costumeId);
    }
    const OwnedCostumeList& CharacterCostumeList() const { return m_characterCostumeList; }

    // Adds the costume; with bAddNew also stores, reports it (a costume of an
    // owned character, or a new character), asks for a cloud save and raises
    // Event_OnObtainCostume. Callers check HasCostume first.
    void AddCostume(int32_t characterId, int32_t costumeId, bool bAddNew, bool bReadd);

    // characterId, costumeId, bReadd.
    static Event<int32_t, int32_t, bool> Event_OnObtainCostume;
    // characterId, costumeId; nothing in the game takes a costume away yet.
    static Event<int32_t, int32_t> Event_OnLoseCostume;

private:
    CharacterInventory();


    OwnedCostumeList m_characterCostumeList;
    std::shared_ptr<PlayerPrefsString> m_ppstrCharacterList;
};

} // namespace zib
