#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Button;
class Image;
class Text;
}

namespace zib {

class TabSelectVehicle;
class VehicleData;

// The vehicle tab's option slots (one button each) and the shown vehicle's special power.
class VehicleOptionList final : public Component {
public:
    // Scene values.
    engine::Ref<engine::Text> i_objVehicleCurrentOptionName;
    engine::Ref<engine::Image> i_objVehicleCurrentOptionIcon;
    // The slot buttons (optional): the shown slot's is gold.
    std::vector<engine::Ref<engine::Button>> i_btnSlots;

    engine::Ref<TabSelectVehicle> m_objTabSelectVehicle;
    std::shared_ptr<const VehicleData> m_currentVehicleData;

    void OnVehicleSelected(std::shared_ptr<const VehicleData> row) { m_currentVehicleData = std::move(row); }
    // The special power of the shown vehicle: its small icon and "Special Power" with its name; none without.
    void OnOptionSelected();
    // An option button: that slot on the tab.
    void OnBtnOptionClick(int32_t slot);
    // Lights the shown slot's button.
    void ShowSlot(int32_t slot);
};

} // namespace zib
