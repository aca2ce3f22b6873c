#pragma once

#include <memory>

#include "library/GameNamespace.hpp"
#include "ui/lobby/character/PortraitToggle.hpp"

namespace zib {

class VehicleData;

// One wing's toggle on the wing tab: its portrait, lit while it is the one shown.
class WingToggleItem final : public PortraitToggle {
public:
    std::shared_ptr<const VehicleData> m_objWingData;

    // The portrait and the colours; on when the row is the player's vehicle.
    void SetData(const std::shared_ptr<const VehicleData>& row);
    int32_t Id() const;
};

} // namespace zib
