/*
 * Shows the packs page as a popup and, on closing, passes the player's balance to an open continue
 * prompt. Awake builds the rows once, and Close ends in CloseForce, so both ways of closing update
 * the prompt.
 */
#include "ui/store/StorePopup.hpp"

#include "data/item/Inventory.hpp"
#include "data/run/GameDataManager.hpp"
#include "data/run/RunningData.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Text.hpp"
#include "library/localization/LocalizationManager.hpp"
#include "ui/frame/UIManager.hpp"
#include "ui/store/EventProductList.hpp"
#include "ui/store/RegularProductList.hpp"

namespace zib {

void StorePopup::Awake()
{
    // Built before it first opens, so the first opening shows its rows at once.
    if (!m_bInit) {
        SetData();
        m_bInit = true;
    }
    if (txtTitle)
        txtTitle->SetText(LocalizationManager::Instance().GetText("UI", "STORE_TITLE"));
    UIScreen::Awake();
}

void StorePopup::SetData()
{
    FillPackPage(i_tfmItemHolder.get(), i_objEventProductList.get(), i_objRegularProductList.get());
}

void StorePopup::Close()
{
    // A second Close must not pop the stack again.
    if (!m_bOpened)
        return;
    PopSelf();
    CloseForce();
}

void StorePopup::CloseForce()
{
    Hide();
    UIManager* ui = UIManager::Instance();
    IGameUI* game = ui ? ui->GameUI() : nullptr;
    // Without a game UI or an open continue prompt there is nothing to update.
    if (!game || !game->IsContinueOpen())
        return;
    const RunningData* run = GameDataManager::Instance().RunningData();
    // The key count is read now because packs bought here may have changed it; without a current
    // run the cost passed is 0.
    game->ResetContinue(Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::PEANUT), run ? run->KeyForContinue() : 0,
                        0.5f);
}

} // namespace zib
