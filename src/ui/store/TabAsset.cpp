/*
 * Sets the title on waking and fills the holder through FillPackPage on the first opening;
 * m_bInit, cleared in Awake, makes later openings return early.
 */
#include "ui/store/TabAsset.hpp"

#include "engine/core/Transform.hpp"
#include "engine/ui/Text.hpp"
#include "library/localization/LocalizationManager.hpp"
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
    // There is no guard here, so a direct call runs the fill again.
    FillPackPage(i_tfmItemHolder.get(), i_objEventProductList.get(), i_objRegularProductList.get());
}

} // namespace zib
