#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/math/Vector3.hpp"
#include "library/GameNamespace.hpp"
#include "ui/frame/TabWindow.hpp"
#include "ui/lobby/character/HeldVehicleModels.hpp"
#include "ui/lobby/character/VehicleAnimator.hpp"

namespace engine {
class Button;
class Image;
class Text;
}

namespace zib {

class HScrollPanelManager_CenterSelect;
class VehicleOptionList;

// The vehicle tab: every vehicle's model spinning in a scroller that snaps the nearest to the centre, the
// shown vehicle's name and special power, its three option slots, and one button whose caption and action
// follow the state of the shown vehicle and slot. A purchase that fails here shows nothing.
class TabSelectVehicle final : public TabWindow {
public:
    enum class SELECTBUTTON_STATE : int32_t {
        SELECT = 0, SELECTED = 1, TURNOFF = 2, TURNON = 3, BUY = 4, BUY_FACEBOOK = 5, UNLOCK_FIRST = 6
    };
    // The caption's left inset: room for the currency icon on a price.
    static constexpr float kCaptionInset = 40.0f;
    static constexpr float kPriceCaptionInset = 100.0f;

    // Scene values.
    engine::Ref<HScrollPanelManager_CenterSelect> i_objVehicleList;
    engine::Ref<GameObject> i_objVehicleItem;
    engine::Ref<engine::Text> i_txtVehicleName;
    engine::Ref<engine::Image> i_imgVehiclePaymentIcon;
    engine::Ref<engine::Text> i_txtVehiclePrice;
    engine::Ref<engine::Button> i_btnSelect;
    engine::Ref<VehicleOptionList> i_objOptionList;
    // The models' pose in their items (lying on their side, for models drawn flat).
    engine::Vector3 i_vModelLocalAngles{270.0f, 0.0f, 0.0f};

    SELECTBUTTON_STATE m_selectBtnState = SELECTBUTTON_STATE::SELECT;
    int32_t m_nCurrentDisplayVehicleIndex = 0;
    int32_t m_nCurrentDisplayOptionIndex = 0;
    HeldVehicleModels m_vehicleModels;
    std::map<int32_t, engine::Ref<GameObject>> m_vehicleItemObjs;
    VehicleAnimator m_vehicleAnimator;
    std::vector<int32_t> m_arrVehicleIDByDiaplsyIndex;

    TabSelectVehicle() = default;
    TabSelectVehicle(const TabSelectVehicle&) = delete;

    void Close() override;

    void OnChange_DisplayVehicle(int32_t position, int32_t slot);
    void OnChange_DisplayOption(int32_t slot);
    void OnChange_DisplayVehicleFromVehicleList(int32_t position) { OnChange_DisplayVehicle(position, 0); }
    void OnClick_Select();

    // The button's state for a vehicle and slot (the table the button follows).
    static SELECTBUTTON_STATE StateFor(int32_t vehicleId, int32_t slot);
    // The shown vehicle's id.
    int32_t CurrentVehicleId() const;

protected:
    void OnOpen() override;

private:
    void Init();
    engine::Routine RunAnimator();
    void OnVehicleModelReleased(const void* requester, GameObject* model);

    engine::Connection m_scrollerListener;
    engine::Connection m_releaseListener;
};

} // namespace zib
