#pragma once

#include <cstdint>
#include <memory>

#include "data/prefs/PlayerPrefsString.hpp"
#include "data/item/OwnedCostumeList.hpp"
#include "library/GameNamespace.hpp"
#include "engine/core/Singleton.hpp"

namespace zib {

// The owned companion toys (toy character and toy costume), stored as
// "ToyList". Every player owns toy 0_0.
class ToyInventory : public engine::Singleton<ToyInventory> {
    friend class engine::Singleton<ToyInventory>;
public:
    static ToyInventory& CreateInstance() { return Instance(); }
    static void DataClear();

    ToyInventory(const ToyInventory&) = delete;
    ToyInventory& operator=(const ToyInventory&) = delete;

    bool HasCharacter(int32_t toyCharacterId) const { return m_toyCostumeList.HasCharacter(toyCharacterId); }
    bool HasCostume(int32_t toyCharacterId, int32_t toyCostumeId) const
    {
        return m_toyCostumeList.HasCostume(toyCharacterId, toyCostumeId);
    }
    const OwnedCostumeList& ToyCostumeList() const { return m_toyCostumeList; }

    // Adds the toy; with bAddNew also stores it. No report, cloud save or event.
    void AddToy(int32_t toyCharacterId, int32_t toyCostumeId, bool bAddNew, bool bReadd);

private:
    ToyInventory();


    OwnedCostumeList m_toyCostumeList;
    std::shared_ptr<PlayerPrefsString> m_ppstrToyList;
};

} // namespace zib
