/*
 * Ties a toggle to a vehicle row, whose id picks the portrait; with a null row the old portrait
 * stays and the id reads as -1.
 */
#include "ui/lobby/character/WingToggleItem.hpp"

#include <string>

#include "data/content/VehicleData.hpp"
#include "data/progress/MyInfo.hpp"

namespace zib {

void WingToggleItem::SetData(const std::shared_ptr<const VehicleData>& row)
{
    m_objWingData = row;
    if (row)
        SetPortrait("Sprite/WingPortrait/" + std::to_string(row->ID), row->ID == MyInfo::Instance().CurrentVehicleID());
}

int32_t WingToggleItem::Id() const { return m_objWingData ? m_objWingData->ID : -1; }

} // namespace zib
