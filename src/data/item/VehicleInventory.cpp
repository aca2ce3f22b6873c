/*
 * Holds the owned vehicles as shared state objects and saves them as one JSON text. The
 * constructor adds the default vehicle, creates the stored string and merges its content. Later
 * changes are made in memory first, then Store writes the whole list; AddVehicle does this only
 * with bAddNew. Loading also goes through AddVehicle, with both flags off, so it neither stores
 * nor raises the event.
 */
#include "data/item/VehicleInventory.hpp"

#include "data/prefs/StoredTextBackup.hpp"
#include "data/constant/PlayerPrefsKey.hpp"
#include "data/constant/PlayerPrefsValue.hpp"
#include "data/hooks/ICloudSave.hpp"
#include "data/item/OwnedListJson.hpp"
#include "engine/core/StrCat.hpp"

namespace zib {

Event<int32_t, bool> VehicleInventory::Event_OnObtainWing;

void VehicleInventory::DataClear() { DestroyInstance(); }

VehicleInventory::VehicleInventory()
{
    // bAddNew must be false here: Store uses m_ppstrVehicleList, which the next line creates.
    AddVehicle(PlayerPrefsValue::DEFAULT_VEHICLE_ID, false, false);
    m_ppstrVehicleList = PlayerPrefsString::Create(PlayerPrefsKey::VEHICLE_LIST, ToJson());
    const std::string stored = m_ppstrVehicleList->Value();
    if (!MergeJson(stored)) {
        // The unreadable text is handed to the backup before Store overwrites it with the default
        // vehicle's list.
        StoredTextBackup::Keep(PlayerPrefsKey::VEHICLE_LIST, stored, "not an owned vehicle list");
        Store();
    }
}

// Ownership is shared, so a caller that keeps the pointer still has a valid state after the
// inventory is destroyed.
std::shared_ptr<VehicleState> VehicleInventory::GetVehicleState(int32_t vehicleId) const
{
    for (const auto& [id, state] : m_vehicleList)
        if (id == vehicleId)
            return state;
    return nullptr;
}

// A vehicle already owned keeps its state and slots, and that state is returned. The bAddNew steps
// do not depend on the vehicle being new, so they run for an owned one too.
std::shared_ptr<VehicleState> VehicleInventory::AddVehicle(int32_t vehicleId, bool bAddNew, bool bReadd)
{
    std::shared_ptr<VehicleState> state = GetVehicleState(vehicleId);
    if (!state) {
        state = std::make_shared<VehicleState>(vehicleId);
        m_vehicleList.emplace_back(vehicleId, state);
    }
    if (bAddNew) {
        // Stored first, so the save request and the subscribers come after the text is up to date.
        Store();
        ICloudSave::RequestSaveIfOnSign();
        if (Event_OnObtainWing.HasSubscribers())
            Event_OnObtainWing.Raise(vehicleId, bReadd);
    }
    return state;
}

void VehicleInventory::AddVehicleOption(int32_t vehicleId, int32_t optionIndex)
{
    if (std::shared_ptr<VehicleState> state = GetVehicleState(vehicleId))
        state->AddOption(optionIndex);
    Store();
}

void VehicleInventory::SetVehicleOptionActive(int32_t vehicleId, int32_t optionIndex, bool isActive)
{
    if (std::shared_ptr<VehicleState> state = GetVehicleState(vehicleId))
        state->SetOptionActive(optionIndex, isActive);
    Store();
}

std::string VehicleInventory::ToJson() const
{
    std::string text = "{\"VehicleList\":[";
    for (size_t i = 0; i < m_vehicleList.size(); ++i) {
        const VehicleState& s = *m_vehicleList[i].second;
        // A newly added vehicle 7 gives {"ID":7,"optPList":[1,0,0],"optAList":[1,0,0]}. A slot
        // that is not owned is written as 0 in both lists.
        text += StrCat(i ? "," : "", "{\"ID\":", m_vehicleList[i].first, ",\"optPList\":[", s.HasOption(0) ? 1 : 0, ',',
                       s.HasOption(1) ? 1 : 0, ',', s.HasOption(2) ? 1 : 0, "],\"optAList\":[",
                       s.IsOptionActivated(0) ? 1 : 0, ',', s.IsOptionActivated(1) ? 1 : 0, ',',
                       s.IsOptionActivated(2) ? 1 : 0, "]}");
    }
    return text + "]}";
}

bool VehicleInventory::MergeJson(std::string_view text)
{
    using Json = OwnedListJson::Json;
    std::optional<Json> list = OwnedListJson::ParseList(text, "VehicleList");
    if (!list)
        return false;
    struct Entry {
        int32_t id;
        VehicleState::Slots possession;
        VehicleState::Slots activation;
    };
    std::vector<Entry> entries;
    for (const Json& item : *list) {
        std::optional<int32_t> id = OwnedListJson::IntMember(item, "ID");
        const Json* owned = OwnedListJson::ArrayMember(item, "optPList");
        const Json* active = OwnedListJson::ArrayMember(item, "optAList");
        // Longer arrays pass and their extra elements are ignored; a single short one rejects the
        // whole list.
        if (!id || !owned || !active || owned->size() < VehicleState::MAX_OPTION_COUNT ||
            active->size() < VehicleState::MAX_OPTION_COUNT)
            return false;
        Entry entry{*id, {}, {}};
        for (size_t i = 0; i < VehicleState::MAX_OPTION_COUNT; ++i) {
            std::optional<int32_t> p = OwnedListJson::Int((*owned)[i]);
            std::optional<int32_t> a = OwnedListJson::Int((*active)[i]);
            if (!p || !a)
                return false;
            // Only 1 counts as set: a 2 or -1 is accepted but reads as false.
            entry.possession[i] = *p == 1;
            entry.activation[i] = *a == 1;
        }
        entries.push_back(entry);
    }
    // Reached only when every entry was valid. SetSlots replaces both slot lists, so stored slots
    // override the default vehicle's initial ones, and the last of several entries with the same
    // ID wins.
    for (const Entry& e : entries)
        AddVehicle(e.id, false, false)->SetSlots(e.possession, e.activation);
    return true;
}

void VehicleInventory::Store() { m_ppstrVehicleList->SetValue(ToJson()); }

} // namespace zib
