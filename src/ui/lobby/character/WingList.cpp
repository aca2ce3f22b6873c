/*
 * Builds the wing toggles from the vehicle rows and finds or switches on one by vehicle id. Init
 * has to run first, since the lookups search the list it fills; running it again replaces the
 * earlier toggles.
 */
#include "ui/lobby/character/WingList.hpp"

#include "data/content/VehicleData.hpp"
#include "engine/core/Log.hpp"
#include "ui/lobby/character/HeldVehicleModels.hpp"
#include "ui/lobby/character/TemplateList.hpp"
#include "ui/lobby/character/WingToggleItem.hpp"

namespace zib {

void WingList::Init()
{
    m_listItem = RebuildFromTemplate<WingToggleItem>(
        gameObject(), i_objWingToggleItem.get(), HeldVehicleModels::RowsById(), "Wing", [](const auto& row) { return row->ID; },
        [](WingToggleItem& item, const std::shared_ptr<VehicleData>& row) { item.SetData(row); });
}

WingToggleItem* WingList::ItemOf(int32_t id) const
{
    // Empty references are skipped. A toggle without a row answers -1, so real ids must not be -1.
    for (const engine::Ref<WingToggleItem>& item : m_listItem)
        if (item && item->Id() == id)
            return item.get();
    return nullptr;
}

void WingList::SelectWingForce(int32_t id)
{
    WingToggleItem* item = ItemOf(id);
    if (!item) {
        Log::Warning("SelectWingForce failed");
        return;
    }
    item->Select(true);
}

} // namespace zib
