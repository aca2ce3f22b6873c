#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"
#include "ui/frame/TabWindow.hpp"
#include "ui/lobby/character/HeldVehicleModels.hpp"

namespace engine {
class Button;
class Image;
class Text;
}

namespace zib {

class PanelManager_Select;
class WingList;

// The wing tab: a row of wing toggles, the chosen wing's model one at a time (turned with a drag), its name,
// price and what wings do, and a select or buy button; a failed purchase says why.
class TabSelectWing final : public TabWindow {
public:
    // Scene values.
    engine::Ref<engine::Text> i_txtTitle;
    engine::Ref<WingList> i_wingList;
    engine::Ref<PanelManager_Select> i_wingManager;
    engine::Ref<GameObject> i_objWingItem;
    engine::Ref<engine::Text> i_txtWingName;
    engine::Ref<engine::Image> i_imgWingPaymentIcon;
    engine::Ref<engine::Text> i_txtWingPrice;
    engine::Ref<engine::Button> i_btnBuy;
    engine::Ref<engine::Button> i_btnSelect;
    engine::Ref<engine::Text> i_txtSelect;
    engine::Ref<engine::Text> i_txtWingInfo;

    // The shown vehicle's id.
    int32_t m_nCurrentDisplayWingIndex = 0;
    int32_t m_nCurrentDisplayOptionIndex = 0;
    HeldVehicleModels m_wingModels;
    std::map<int32_t, engine::Ref<GameObject>> m_wingItemObjs;
    std::vector<int32_t> m_arrWingIDByDiaplsyIndex;

    TabSelectWing() = default;
    TabSelectWing(const TabSelectWing&) = delete;

    void Close() override;

    // A wing toggle changed (its own object).
    void OnChange_Wing(GameObject* toggleObject);
    void OnChange_DisplayWing(int32_t id);
    void SetStateButton();
    void SelectCurrentWing(int32_t id);
    // Takes the wing's model into its item (a missing model leaves the item empty).
    void InitWing(int32_t id);
    void OnClick_Select();

    void OnWingModelReleased(const void* requester, GameObject* model);

protected:
    void Awake() override;
    void OnOpen() override;

private:
    void Init();

    std::vector<engine::Connection> m_modelListeners;
};

} // namespace zib
