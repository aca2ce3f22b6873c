/*
 * Shows one wing at a time with its name and price, and lets the player select it when owned or
 * buy it when not. Wings are vehicle records here: ownership, the current choice and purchases go
 * through the vehicle inventory, MyInfo and BuyVehicle. The first OnOpen builds the items and each
 * OnOpen borrows the models; a list toggle then leads through OnChange_Wing to
 * OnChange_DisplayWing, which swaps the visible item and has SetStateButton choose the button. The
 * methods share m_nCurrentDisplayWingIndex, which holds a vehicle ID, not a list position.
 */
#include "ui/lobby/character/TabSelectWing.hpp"

#include <string>

#include "data/content/VehicleData.hpp"
#include "data/content/VehicleDataManager.hpp"
#include "data/content/VehicleOptionData.hpp"
#include "data/item/VehicleInventory.hpp"
#include "data/progress/MyInfo.hpp"
#include "data/store/ProductDataManager.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "run/resources/ResourceManager.hpp"
#include "ui/lobby/LobbyWidgetSupport.hpp"
#include "ui/lobby/character/CenterSelectItem.hpp"
#include "ui/lobby/character/PanelManager_Select.hpp"
#include "ui/lobby/character/PurchaseFeedback.hpp"
#include "ui/lobby/character/RevealHandOver.hpp"
#include "ui/lobby/character/WingList.hpp"
#include "ui/lobby/character/WingToggleItem.hpp"

namespace zib {

namespace {

// Wings stand in their items unrotated, unlike the vehicle tab's models, which are turned 270
// degrees about x by default.
constexpr engine::Vector3 kModelAngles{0.0f, 0.0f, 0.0f};

} // namespace

// This title lasts until the first opening, when Init replaces it.
void TabSelectWing::Awake() { LobbyWidget::SetText(i_txtTitle, LobbyWidget::Phrase("MORVI_TITLE")); }

void TabSelectWing::Init()
{
    LobbyWidget::SetText(i_txtTitle, LobbyWidget::Phrase("WINGS_TITLE"));
    m_arrWingIDByDiaplsyIndex.clear();
    m_wingItemObjs.clear();
    if (i_wingManager)
        i_wingManager->RemoveAll();
    for (const auto& row : HeldVehicleModels::RowsById()) {
        m_arrWingIDByDiaplsyIndex.push_back(row->ID);
        // The ID is already recorded at this point, so a wing without an item still counts in the
        // list; InitWing skips it later.
        if (!i_objWingItem || !i_wingManager)
            continue;
        GameObject* copy = engine::Instantiate(i_objWingItem.get());
        copy->SetName("Wing" + std::to_string(row->ID));
        m_wingItemObjs[row->ID] = copy;
        i_wingManager->AddItem(copy);
        if (std::shared_ptr<const VehicleOptionData> option = row->GetOption())
            if (auto* item = copy->GetComponent<CenterSelectItem>())
                item->SetPivot(option->UIPositionY, option->UIScale);
    }
    if (i_wingList)
        i_wingList->Init();
}

void TabSelectWing::OnOpen()
{
    if (!m_bInit) {
        Init();
        m_bInit = true;
        // Only the first opening starts from the player's current vehicle; later ones start from
        // the ID last displayed.
        m_nCurrentDisplayWingIndex = MyInfo::Instance().CurrentVehicleID();
    }
    m_wingModels.ReleaseAll(this);
    for (int32_t id : m_arrWingIDByDiaplsyIndex)
        InitWing(id);
    // Only while open: a closed tab must not take a model back from the open one beside it.
    ResourceManager& resources = ResourceManager::Instance();
    m_modelListeners.clear();
    m_modelListeners.push_back(resources.OnVehicleModelReleased.Subscribe(
        [this](const void* requester, GameObject* model) { OnWingModelReleased(requester, model); }));
    OnChange_DisplayWing(m_nCurrentDisplayWingIndex);
}

void TabSelectWing::InitWing(int32_t id)
{
    auto it = m_wingItemObjs.find(id);
    if (it == m_wingItemObjs.end() || !it->second)
        return;
    m_wingModels.Take(this, id, it->second->GetComponent<CenterSelectItem>(), kModelAngles);
}

// Runs for a toggle going off as well as on. Either way the item refreshes its look, but only one
// that is on, with an ID of 0 or more, changes the displayed wing.
void TabSelectWing::OnChange_Wing(GameObject* toggleObject)
{
    if (!toggleObject)
        return;
    auto* item = toggleObject->GetComponentInParent<WingToggleItem>(true);
    if (!item)
        return;
    item->SetStateItem();
    if (item->i_objToggle && item->i_objToggle->isOn() && item->Id() >= 0)
        OnChange_DisplayWing(item->Id());
}

void TabSelectWing::OnChange_DisplayWing(int32_t id)
{
    // An unknown ID returns before anything is touched, so the previous wing stays on display.
    std::shared_ptr<VehicleData> row = VehicleDataManager::Instance().GetVehicleData(id);
    if (!row)
        return;
    // The old item is hidden before the new one is shown, and the order matters when both are the
    // same: on reopening with wing 2 displayed, item 2 goes off and then on, while the reverse
    // order would leave it hidden.
    if (auto old = m_wingItemObjs.find(m_nCurrentDisplayWingIndex); old != m_wingItemObjs.end() && old->second)
        old->second->SetActive(false);
    // Has to be set before SetStateButton below, which takes the wing from this field and not from
    // a parameter.
    m_nCurrentDisplayWingIndex = id;
    if (auto shown = m_wingItemObjs.find(id); shown != m_wingItemObjs.end() && shown->second) {
        shown->second->SetActive(true);
        if (i_wingManager)
            if (auto* item = shown->second->GetComponent<CenterSelectItem>())
                i_wingManager->SetDisplayModelTransform(item->ModelSlot(), engine::Vector3::zero());
    }
    LobbyWidget::SetText(i_txtWingName, row->DisplayString);
    std::shared_ptr<const VehicleOptionData> option = row->GetOption();
    LobbyWidget::SetText(i_txtWingPrice, option ? std::to_string(option->Price) : std::string());
    if (i_imgWingPaymentIcon && option)
        i_imgWingPaymentIcon->SetSprite(ResourceManager::Instance().GetIcon(static_cast<int32_t>(option->PaymentType)));
    LobbyWidget::SetText(i_txtWingInfo, LobbyWidget::Phrase("SHOP_SUBTITLE_WING"));
    SetStateButton();
    if (i_wingList)
        if (WingToggleItem* toggle = i_wingList->ItemOf(id))
            toggle->SetStateItem();
}

// Shows either the select or the buy button, by ownership. The current wing keeps its select
// button visible but not pressable. For a wing not owned the caption is left alone, since its
// button is hidden.
void TabSelectWing::SetStateButton()
{
    const int32_t id = m_nCurrentDisplayWingIndex;
    const bool owned = VehicleInventory::Instance().HasVehicle(id);
    const bool current = MyInfo::Instance().CurrentVehicleID() == id;
    if (owned) {
        LobbyWidget::SetText(i_txtSelect, LobbyWidget::Phrase(current ? "COSTUME_SELECT_SELECTED" : "COSTUME_SELECT_SELECT"));
        if (i_btnSelect) {
            i_btnSelect->gameObject()->SetActive(true);
            i_btnSelect->SetInteractable(!current);
        }
    } else if (i_btnSelect) {
        i_btnSelect->gameObject()->SetActive(false);
    }
    if (i_btnBuy)
        i_btnBuy->gameObject()->SetActive(!owned);
}

void TabSelectWing::SelectCurrentWing(int32_t id)
{
    MyInfo::Instance().ChangeVehicle(id);
    SetStateButton();
}

// One handler covers both cases and checks ownership at the time of the press. An owned wing is
// selected and nothing is bought; a missing one is bought at slot 0, the vehicle itself, and
// selected only on success. On failure the current wing stays and the player is shown the result
// with the price, or 0 without an option record.
void TabSelectWing::OnClick_Select()
{
    const int32_t id = m_nCurrentDisplayWingIndex;
    if (VehicleInventory::Instance().HasVehicle(id)) {
        SelectCurrentWing(id);
        return;
    }
    std::shared_ptr<VehicleData> row = VehicleDataManager::Instance().GetVehicleData(id);
    std::shared_ptr<const VehicleOptionData> option = row ? row->GetOption() : nullptr;
    const BUY_RESULT_TYPE result = ProductDataManager::Instance().BuyVehicle(id, 0);
    if (result != BUY_RESULT_TYPE::SUCCESS) {
        PurchaseFeedback::ShowFailure(result, option ? option->Price : 0);
        return;
    }
    SelectCurrentWing(id);
    PurchaseFeedback::ReportPurchase(option ? option->PrefabGameModelFile : std::string(), "Buy_Wing_Skin",
                                     MyInfo::Instance().m_ppnFirbase_BuyWingSkinFirst);
}

void TabSelectWing::OnWingModelReleased(const void* requester, GameObject* model)
{
    // The reveal gives back the wing it showed: stand the shown wing in its item again.
    if (!m_bOpen || !RevealHandOver::IsRevealPopup(requester) || !m_wingModels.Holds(model))
        return;
    // Works from the displayed ID and goes through Take again, where the vehicle tab only places
    // the model.
    InitWing(m_nCurrentDisplayWingIndex);
}

void TabSelectWing::Close()
{
    // The list returns to the wing in use, so one that was merely looked at does not stay chosen.
    // This needs m_bInit because the list is set up in Init, and it runs while the models are
    // still held.
    if (i_wingList && m_bInit)
        i_wingList->SelectWingForce(MyInfo::Instance().CurrentVehicleID());
    // Cleared before ReleaseAll so that the tab's own releases do not reach OnWingModelReleased.
    m_modelListeners.clear();
    StopAllRoutines();
    m_wingModels.ReleaseAll(this);
    TabWindow::Close();
}

} // namespace zib
