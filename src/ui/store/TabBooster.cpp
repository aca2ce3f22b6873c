/*
 * Shows one of two sets of rows in a shared holder and handles buying and choosing a toy. Opening
 * the page and both arrows go through SetData, which compares the request with currentTab to
 * decide whether to rebuild. A successful purchase continues into the same path as a selection,
 * which stores the choice in MyInfo and then raises Event_OnChangeToy for the rows.
 */
#include "ui/store/TabBooster.hpp"

#include "data/content/ToyDataManager.hpp"
#include "data/hooks/IAnalyticsEvent.hpp"
#include "data/item/ToyInventory.hpp"
#include "data/progress/MyInfo.hpp"
#include "data/store/ProductDataManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Text.hpp"
#include "library/localization/LocalizationManager.hpp"
#include "library/util/GameObjectTool.hpp"
#include "ui/frame/ConfirmPopup.hpp"
#include "ui/frame/PopupManager.hpp"
#include "ui/frame/ScreenFronts.hpp"
#include "ui/store/RegularProductList.hpp"
#include "ui/store/ToyProductItem.hpp"

namespace zib {

void TabBooster::Awake()
{
    m_bInit = false;
    if (i_txtTitle)
        i_txtTitle->SetText(LocalizationManager::Instance().GetText("UI", "BOOSTS_TITLE"));
    // The scene's own row serves only as the template AddDogToyRows copies, so it stays hidden.
    if (i_objDogToyProductItem)
        i_objDogToyProductItem->gameObject()->SetActive(false);
}

void TabBooster::OnOpen()
{
    // Opening asks for the items every time: a page left on UPGRADE is rebuilt as items, one left
    // on ITEM returns at once in SetData.
    SetData(TAB_TYPE::ITEM);
    m_bInit = true;
}

void TabBooster::ChangeTab(bool bRight)
{
    // The sub-pages do not wrap round: right on UPGRADE or left on ITEM matches neither branch and
    // changes nothing.
    if (bRight && currentTab == TAB_TYPE::ITEM)
        SetData(TAB_TYPE::UPGRADE);
    else if (!bRight && currentTab == TAB_TYPE::UPGRADE)
        SetData(TAB_TYPE::ITEM);
}

void TabBooster::SetData(TAB_TYPE eTab)
{
    // currentTab starts as NONE, so the first request for ITEM gets past this check and builds the
    // rows.
    if (eTab == currentTab)
        return;
    currentTab = eTab;
    // Both sub-pages use this holder, so the old rows must go before the new ones are added.
    GameObjectTool::RemoveAllChild(i_tfmItemHolder.get());
    const LocalizationManager& phrases = LocalizationManager::Instance();
    if (eTab == TAB_TYPE::UPGRADE) {
        if (i_txtDescription)
            i_txtDescription->SetText(phrases.GetText("UI", "BOOSTS_UPGRADES"));
        if (i_objUpgradeProductList)
            i_objUpgradeProductList->SetData(i_tfmItemHolder.get(), ITEM_CATEGORY_TYPE::UPGRADE);
    } else if (eTab == TAB_TYPE::ITEM) {
        if (i_txtDescription)
            i_txtDescription->SetText(phrases.GetText("UI", "BOOSTS_USE_ITEM"));
        if (i_objUseItemProductList)
            i_objUseItemProductList->SetData(i_tfmItemHolder.get(), ITEM_CATEGORY_TYPE::TICKET);
        AddDogToyRows();
    }
}

void TabBooster::AddDogToyRows()
{
    if (!i_objDogToyProductItem)
        return;
    GameObject* templ = i_objDogToyProductItem->gameObject();
    templ->SetActive(false);
    for (const auto& [character, toys] : ToyDataManager::Instance().GetToyDataList()) {
        for (const ToyData& toy : toys) {
            GameObject* row = GameObjectTool::CreateAndAttach(templ, i_tfmItemHolder.get(), true);
            row->SetName("Toy" + ToyDataManager::GetToyIDString(toy.CharacterID, toy.CostumeID));
            if (auto* item = row->GetComponent<ToyProductItem>())
                item->SetData(toy);
        }
    }
}

void TabBooster::OnSelectToy(ToyProductItem* item)
{
    if (!item)
        return;
    const ToyData& toy = item->toyData();
    // Stored before the event is raised: the rows' handler reads the current toy from MyInfo, so
    // the other order would redraw them with the previous choice.
    MyInfo::Instance().ChangeDogtoy(toy.CharacterID, toy.CostumeID);
    Event_OnChangeToy.Raise(toy.CharacterID, toy.CostumeID);
}

void TabBooster::OnPurchaseToy(ToyProductItem* item)
{
    if (!item)
        return;
    const ToyData toy = item->toyData();
    // An owned toy ends here with a log entry and no popup, before BuyToy is reached.
    if (ToyInventory::Instance().HasCostume(toy.CharacterID, toy.CostumeID)) {
        Log::Error("Toy already purchased");
        return;
    }
    const BUY_RESULT_TYPE result = ProductDataManager::Instance().BuyToy(toy.CharacterID, toy.CostumeID);
    ConfirmPopup* confirm = ConfirmPopup::Instance();
    switch (result) {
    case BUY_RESULT_TYPE::SUCCESS: {
        // A bought toy is put in use at once, and the event this raises also redraws the buttons.
        OnSelectToy(item);
        if (confirm)
            confirm->Open("", LocalizationManager::Instance().GetText("UI", "NOTIGY_INAPP_PURCHASE_SUCCESS"), nullptr,
                          ConfirmPopup::BUTTON_TYPE::OK);
        PlayerPrefsInteger& first = *MyInfo::Instance().m_ppnFirbase_BuyHamsterFirst;
        // The stored value goes from 0 to 1 with the first log entry, so later purchases skip it.
        if (first.Value() == 0) {
            IAnalyticsEvent::Log("Buy_Hamster_Skin");
            first.SetValue(1);
        }
        break;
    }
    case BUY_RESULT_TYPE::FAIL_NOT_ENOUGH_COIN:
    case BUY_RESULT_TYPE::FAIL_NOT_ENOUGH_KEY: {
        // Both shortages share one popup: the result picks COIN or PEANUT, and the toy's price
        // goes with it.
        PopupManager::OpenNotEnoughAsset(result == BUY_RESULT_TYPE::FAIL_NOT_ENOUGH_COIN ? ITEM_PREDEFINED_ID::COIN
                                                                                           : ITEM_PREDEFINED_ID::PEANUT,
                                         toy.Price, nullptr);
        break;
    }
    case BUY_RESULT_TYPE::FAIL_NEED_BASE_COSTUME:
        if (confirm)
            confirm->Open("Sorry", "Unlock base costume first", nullptr, ConfirmPopup::BUTTON_TYPE::OK);
        break;
    default:
        break;
    }
}

} // namespace zib
