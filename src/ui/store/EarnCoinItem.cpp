/*
 * Shows one offer and handles its tap: the taken flag is set first, then the grant is tried, and
 * only a successful grant removes the row and may open the page.
 */
#include "ui/store/EarnCoinItem.hpp"

#include <string>

#include "data/constant/SpritePath.hpp"
#include "data/store/EarnCoinManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/platform/Services.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "run/resources/ResourceManager.hpp"

namespace zib {

void EarnCoinItem::SetData(const EarnCoinData& data)
{
    // Kept because the tap needs the whole offer later, both for the grant and for the address.
    m_objData = data;
    if (i_imgItemIcon)
        i_imgItemIcon->SetSprite(Sprite::Load(std::string(SpritePath::STORE_PRODUCT_ICON) + data.ItemIconID));
    if (i_txtTitle)
        i_txtTitle->SetText(data.Title);
    if (i_txtDescription)
        i_txtDescription->SetText(data.Description);
    if (i_imgRewardIcon) {
        // An offer without a reward item gets an empty sprite, which replaces any earlier icon.
        const auto item = EarnCoinManager::RewardItem(data);
        i_imgRewardIcon->SetSprite(item ? ResourceManager::Instance().GetIcon(*item) : Sprite());
    }
    if (i_txtRewardCount)
        i_txtRewardCount->SetText(std::to_string(data.RewardItemCount));
}

void EarnCoinItem::OnClick()
{
    // Several taps can reach a row in the frame it is removed in; the offer is granted once.
    if (m_bTaken)
        return;
    m_bTaken = true;
    if (!EarnCoinManager::Instance().Get(m_objData))
        return;
    engine::Destroy(gameObject());
    // The reward doesn't depend on this check: it is already granted when the address is refused.
    if (EarnCoinManager::IsOpenableUri(m_objData.URI))
        engine::Services::GetUrlOpener().Open(m_objData.URI);
}

} // namespace zib
