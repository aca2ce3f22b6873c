#include "ui/store/TabAsset.hpp"

#include "engine/core/Transform.hpp"
#include "engine/ui/Text.hpp"
#include "library/localization/LocalizationManager.hpp"
#include "library/util/GameObjectTool.hpp"
#include "ui/store/EventProductList.hpp"
#include "ui/store/RegularProductList.hpp"

namespace zib {

void TabAsset::Awake()
{
    m_bInit = false;
    if (i_txtTitle)
        i_txtTitle->SetText(LocalizationManager::Instance().GetText("UI", "STORE_TITLE"));
}

void TabAsset::OnOpen()
{
    if (m_bInit)
        return;
    SetData();
    m_bInit = true;
}

void TabAsset::SetData()
{
    GameObjectTool::RemoveAllChild(i_tfmItemHolder.get());
    if (i_objEventProductList)
        i_objEventProductList->SetData(i_tfmItemHolder.get());
    if (i_objRegularProductList)
        i_objRegularProductList->SetData(i_tfmItemHolder.get(), ITEM_CATEGORY_TYPE::GAME_CASH);
}

} // namespace zib
