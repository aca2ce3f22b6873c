/*
 * Runs the tab where a scroller shows the vehicles and a single button selects, buys or switches
 * an option. The first opening builds an item per vehicle; OnOpen then borrows the models into
 * those items and starts the animation loop, and Close gives the models back and stops it. A
 * scroller move enters through OnChange_DisplayVehicle, which stores the vehicle and passes the
 * slot to OnChange_DisplayOption, where the button state is worked out and stored. OnClick_Select
 * acts on that stored state, so a change of ownership, current vehicle or option has to be
 * followed by a redisplay.
 */
#include "ui/lobby/character/TabSelectVehicle.hpp"

#include <algorithm>
#include <string>

#include "data/content/VehicleData.hpp"
#include "data/content/VehicleDataManager.hpp"
#include "data/content/VehicleOptionData.hpp"
#include "data/hooks/IAnalyticsEvent.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "data/item/VehicleInventory.hpp"
#include "data/item/VehicleState.hpp"
#include "data/progress/MyInfo.hpp"
#include "data/store/ProductDataManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/text/Format.hpp"
#include "run/resources/ResourceManager.hpp"
#include "ui/lobby/LobbyWidgetSupport.hpp"
#include "ui/lobby/character/CenterSelectItem.hpp"
#include "ui/lobby/character/HScrollPanelManager_CenterSelect.hpp"
#include "ui/lobby/character/RevealHandOver.hpp"
#include "ui/lobby/character/VehicleOptionList.hpp"

namespace zib {

// Runs once, from the first OnOpen. IDs and items are added in the same order, so a scroller
// position is also an index into m_arrVehicleIDByDiaplsyIndex; reordering one without the other
// would show the wrong vehicle.
void TabSelectVehicle::Init()
{
    m_arrVehicleIDByDiaplsyIndex.clear();
    for (const auto& row : HeldVehicleModels::RowsById())
        m_arrVehicleIDByDiaplsyIndex.push_back(row->ID);
    m_vehicleItemObjs.clear();
    if (i_objVehicleList) {
        i_objVehicleList->RemoveAll();
        for (int32_t id : m_arrVehicleIDByDiaplsyIndex) {
            // Without a template no items are made, yet the ID list stays filled, so later lookups
            // in m_vehicleItemObjs have to allow for a missing entry.
            if (!i_objVehicleItem)
                break;
            GameObject* copy = engine::Instantiate(i_objVehicleItem.get());
            copy->SetName("Vehicle" + std::to_string(id));
            m_vehicleItemObjs[id] = copy;
            i_objVehicleList->AddItem(copy);
        }
        // A move of the scroller lands on slot 0, whichever slot was shown before.
        m_scrollerListener = i_objVehicleList->OnChangeSelectedEventHandler.Subscribe(
            [this](int32_t position) { OnChange_DisplayVehicleFromVehicleList(position); });
    }
    if (i_objOptionList)
        i_objOptionList->m_objTabSelectVehicle = this;
}

void TabSelectVehicle::OnOpen()
{
    if (!m_bInit) {
        Init();
        m_bInit = true;
    }
    m_vehicleModels.ReleaseAll(this);
    for (int32_t id : m_arrVehicleIDByDiaplsyIndex)
        if (auto it = m_vehicleItemObjs.find(id); it != m_vehicleItemObjs.end() && it->second)
            m_vehicleModels.Take(this, id, it->second->GetComponent<CenterSelectItem>(), i_vModelLocalAngles);
    // Buying a vehicle here plays the reveal, which borrows the bought model: take it back when it is done.
    m_releaseListener = ResourceManager::Instance().OnVehicleModelReleased.Subscribe(
        [this](const void* requester, GameObject* model) { OnVehicleModelReleased(requester, model); });
    m_vehicleAnimator.ClearAllTarget();
    m_vehicleAnimator.m_isPlaying = true;
    if (i_objVehicleList && !m_arrVehicleIDByDiaplsyIndex.empty()) {
        // The empty list is ruled out above because last would be -1. With four vehicles last is
        // 3, so a value of 5 is pulled back to 3 and -1 is raised to 0.
        const int32_t last = static_cast<int32_t>(m_arrVehicleIDByDiaplsyIndex.size()) - 1;
        i_objVehicleList->SelectItemForce(engine::Mathf::Clamp(MyInfo::Instance().CurrentVehicleID(), 0, last));
    }
    // A loop left from an earlier opening is ended first; two running together would each add
    // deltaTime and advance the animation twice per frame.
    StopRoutine("Animator");
    StartRoutine(RunAnimator(), "Animator");
}

engine::Routine TabSelectVehicle::RunAnimator()
{
    // Has no exit of its own: it gives way once per frame and ends when OnOpen or Close stops the
    // routine.
    while (true) {
        m_vehicleAnimator.Update(engine::Time::deltaTime());
        co_await engine::NextFrame();
    }
}

// Turns the shown position into an ID, with -1 for no vehicle, which callers test as id < 0. That
// includes an empty ID list, where even the initial position 0 is out of range.
int32_t TabSelectVehicle::CurrentVehicleId() const
{
    const int32_t p = m_nCurrentDisplayVehicleIndex;
    if (p < 0 || static_cast<size_t>(p) >= m_arrVehicleIDByDiaplsyIndex.size())
        return -1;
    return m_arrVehicleIDByDiaplsyIndex[static_cast<size_t>(p)];
}

void TabSelectVehicle::OnChange_DisplayVehicle(int32_t position, int32_t slot)
{
    // A position outside the list leaves the previous vehicle, slot and button as they were.
    if (position < 0 || static_cast<size_t>(position) >= m_arrVehicleIDByDiaplsyIndex.size())
        return;
    // Stored before the lookup because CurrentVehicleId reads it.
    m_nCurrentDisplayVehicleIndex = position;
    std::shared_ptr<VehicleData> row = VehicleDataManager::Instance().GetVehicleData(CurrentVehicleId());
    LobbyWidget::SetText(i_txtVehicleName, row ? row->DisplayString : std::string());
    if (i_objOptionList)
        i_objOptionList->OnVehicleSelected(row);
    // Comes last: the button state depends on the vehicle stored above, and the option list has to
    // get its vehicle before it is told which slot to show.
    OnChange_DisplayOption(slot);
}

// The turn-on and turn-off states name what a press will do, so an active option gives TURNOFF.
// Slot 0 stands for the vehicle itself, higher slots for its options. For a vehicle not owned,
// slot 0 gives a buy state and slot 2 gives UNLOCK_FIRST; once it is owned, slot 2 gives a buy
// state until that option is there, then TURNON or TURNOFF.
TabSelectVehicle::SELECTBUTTON_STATE TabSelectVehicle::StateFor(int32_t vehicleId, int32_t slot)
{
    std::shared_ptr<VehicleData> row = VehicleDataManager::Instance().GetVehicleData(vehicleId);
    std::shared_ptr<const VehicleOptionData> option = row ? row->GetOption() : nullptr;
    const bool facebook = option && option->PaymentType == ITEM_PREDEFINED_ID::T_LOGIN_FACEBOOK;
    const SELECTBUTTON_STATE buy = facebook ? SELECTBUTTON_STATE::BUY_FACEBOOK : SELECTBUTTON_STATE::BUY;
    std::shared_ptr<VehicleState> state = VehicleInventory::Instance().GetVehicleState(vehicleId);
    if (!state)
        return slot == 0 ? buy : SELECTBUTTON_STATE::UNLOCK_FIRST;
    if (slot == 0)
        return MyInfo::Instance().CurrentVehicleID() == vehicleId ? SELECTBUTTON_STATE::SELECTED : SELECTBUTTON_STATE::SELECT;
    if (!state->HasOption(slot))
        return buy;
    return state->IsOptionActivated(slot) ? SELECTBUTTON_STATE::TURNOFF : SELECTBUTTON_STATE::TURNON;
}

void TabSelectVehicle::OnChange_DisplayOption(int32_t slot)
{
    const int32_t id = CurrentVehicleId();
    if (id < 0)
        return;
    // A slot out of range moves to the nearest valid one, so -1 shows slot 0. The rest of the
    // method uses the clamped value, not the argument.
    m_nCurrentDisplayOptionIndex = engine::Mathf::Clamp(slot, 0, VehicleState::MAX_OPTION_COUNT - 1);
    m_selectBtnState = StateFor(id, m_nCurrentDisplayOptionIndex);
    std::shared_ptr<VehicleData> row = VehicleDataManager::Instance().GetVehicleData(id);
    std::shared_ptr<const VehicleOptionData> option = row ? row->GetOption() : nullptr;

    std::string caption;
    bool pressable = true;
    bool price = false;
    switch (m_selectBtnState) {
    case SELECTBUTTON_STATE::SELECT:
        caption = LobbyWidget::Phrase("COSTUME_SELECT_SELECT");
        break;
    case SELECTBUTTON_STATE::SELECTED:
        caption = LobbyWidget::Phrase("COSTUME_SELECT_SELECTED");
        pressable = false;
        break;
    case SELECTBUTTON_STATE::TURNOFF:
        caption = "TurnOff";
        break;
    case SELECTBUTTON_STATE::TURNON:
        caption = "TurnOn";
        break;
    // Both buy states look the same here and differ only in OnClick_Select, where BUY alone starts
    // a purchase. Without an option record the price reads 0.
    case SELECTBUTTON_STATE::BUY:
    case SELECTBUTTON_STATE::BUY_FACEBOOK:
        caption = engine::Format(LobbyWidget::Phrase("COSTUME_SELECT_PRICE_FORMAT"), option ? option->Price : 0);
        price = true;
        break;
    case SELECTBUTTON_STATE::UNLOCK_FIRST:
        caption = "UnlockFirst";
        pressable = false;
        break;
    }
    LobbyWidget::SetText(i_txtVehiclePrice, caption);
    if (i_btnSelect)
        i_btnSelect->SetInteractable(pressable);
    if (i_imgVehiclePaymentIcon) {
        i_imgVehiclePaymentIcon->gameObject()->SetActive(price);
        if (price && option)
            i_imgVehiclePaymentIcon->SetSprite(ResourceManager::Instance().GetIcon(static_cast<int32_t>(option->PaymentType)));
    }
    if (i_txtVehiclePrice)
        if (auto* rect = engine::RectTransform::Of(i_txtVehiclePrice->transform())) {
            // Only x is replaced, so the present offset is read first to keep y. Going from a
            // price to another caption must bring x back from 100 to 40, which is why it is set on
            // every display.
            engine::Vector2 offset = rect->offsetMin();
            offset.x = price ? kPriceCaptionInset : kCaptionInset;
            rect->SetOffsetMin(offset);
        }
    // The animator is given the item's slot, not the model, and only while the model is held;
    // otherwise its earlier target stays.
    if (m_vehicleModels.Find(id))
        if (auto it = m_vehicleItemObjs.find(id); it != m_vehicleItemObjs.end() && it->second)
            if (auto* item = it->second->GetComponent<CenterSelectItem>())
                if (engine::Transform* slotTransform = item->ModelSlot())
                    m_vehicleAnimator.SetupMainTarget(slotTransform);
    if (i_objOptionList) {
        i_objOptionList->OnOptionSelected();
        i_objOptionList->ShowSlot(m_nCurrentDisplayOptionIndex);
    }
}

// The branch follows the state stored at the last display, not a fresh StateFor call. Branches
// that change something redisplay the vehicle, so the next press is judged on the new data.
void TabSelectVehicle::OnClick_Select()
{
    const int32_t id = CurrentVehicleId();
    if (id < 0)
        return;
    const int32_t slot = m_nCurrentDisplayOptionIndex;
    switch (m_selectBtnState) {
    case SELECTBUTTON_STATE::SELECT:
        if (VehicleInventory::Instance().HasVehicle(id)) {
            MyInfo::Instance().ChangeVehicle(id);
            OnChange_DisplayVehicle(m_nCurrentDisplayVehicleIndex, 0);
        }
        break;
    case SELECTBUTTON_STATE::TURNOFF:
    case SELECTBUTTON_STATE::TURNON:
        // The comparison gives the new setting: TURNON passes true, TURNOFF false.
        VehicleInventory::Instance().SetVehicleOptionActive(id, slot, m_selectBtnState == SELECTBUTTON_STATE::TURNON);
        OnChange_DisplayVehicle(m_nCurrentDisplayVehicleIndex, slot);
        break;
    case SELECTBUTTON_STATE::BUY:
        if (ProductDataManager::Instance().BuyVehicle(id, slot) == BUY_RESULT_TYPE::SUCCESS) {
            // Buying also makes the vehicle current, even when the purchase was for an option
            // slot. This comes before the redisplay because StateFor compares the current ID: slot
            // 0 would otherwise come out as SELECT instead of SELECTED.
            MyInfo::Instance().ChangeVehicle(id);
            OnChange_DisplayVehicle(m_nCurrentDisplayVehicleIndex, slot);
            std::shared_ptr<VehicleData> row = VehicleDataManager::Instance().GetVehicleData(id);
            if (std::shared_ptr<const VehicleOptionData> option = row ? row->GetOption() : nullptr)
                IAnalyticsEvent::Log(option->PrefabGameModelFile);
        }
        break;
    case SELECTBUTTON_STATE::SELECTED:
    case SELECTBUTTON_STATE::BUY_FACEBOOK:
    case SELECTBUTTON_STATE::UNLOCK_FIRST:
        break;
    }
}

// Reacts only to a reveal giving back a model that this tab still counts as held. That is why
// PlaceIn is enough to return it to its item, with no second Take.
void TabSelectVehicle::OnVehicleModelReleased(const void* requester, GameObject* model)
{
    if (!m_bOpen || !RevealHandOver::IsRevealPopup(requester) || !m_vehicleModels.Holds(model))
        return;
    const int32_t id = m_vehicleModels.IdOf(model);
    if (auto it = m_vehicleItemObjs.find(id); it != m_vehicleItemObjs.end() && it->second)
        HeldVehicleModels::PlaceIn(model, it->second->GetComponent<CenterSelectItem>(), i_vModelLocalAngles);
}

void TabSelectVehicle::Close()
{
    // Disconnected before ReleaseAll so that the tab's own releases do not come back to
    // OnVehicleModelReleased. The routine and the animator targets also go first, so nothing here
    // animates a model already given back.
    m_releaseListener.Disconnect();
    StopAllRoutines();
    m_vehicleAnimator.ClearAllTarget();
    m_vehicleAnimator.m_isPlaying = false;
    m_vehicleModels.ReleaseAll(this);
    TabWindow::Close();
}

} // namespace zib
