/*
 * Draws one toy row from its own copy of a ToyData and redraws the buttons when the chosen toy
 * changes. SetData stores the copy first because SetInfo and SetButtonState read it. The event
 * path runs SetButtonState alone, which looks up ownership and the toy in use afresh.
 */
#include "ui/store/ToyProductItem.hpp"

#include <string>

#include "data/constant/SpritePath.hpp"
#include "data/content/ToyDataManager.hpp"
#include "data/content/ToyNameManager.hpp"
#include "data/item/ToyInventory.hpp"
#include "data/progress/MyInfo.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "library/localization/LocalizationManager.hpp"
#include "run/resources/ResourceManager.hpp"
#include "ui/store/TabBooster.hpp"

namespace zib {

void ToyProductItem::Awake()
{
    Listen(TabBooster::Event_OnChangeToy, [this](int32_t c, int32_t k) { OnChange_State(c, k); });
}

void ToyProductItem::SetData(const ToyData& data)
{
    m_toyData = data;
    SetInfo();
    SetButtonState();
    SetStateString();
}

void ToyProductItem::SetInfo()
{
    // The path uses only the character id, so costumes of one character share a portrait.
    if (i_imgIcon)
        i_imgIcon->SetSprite(Sprite::Load(std::string(SpritePath::TOY_PORTRAIT) + std::to_string(m_toyData.CharacterID)));
    if (i_imgCurrency)
        i_imgCurrency->SetSprite(ResourceManager::Instance().GetIcon(m_toyData.PaymentType));
    if (i_txtPrice)
        i_txtPrice->SetText(std::to_string(m_toyData.Price));
    if (i_txtName) {
        const std::string* name =
            ToyNameManager::Instance().GetNameByID(ToyDataManager::GetToyIDString(m_toyData.CharacterID, m_toyData.CostumeID));
        // A null name is shown as empty text.
        i_txtName->SetText(name ? *name : std::string());
    }
}

void ToyProductItem::SetButtonState()
{
    const bool owned = ToyInventory::Instance().HasCostume(m_toyData.CharacterID, m_toyData.CostumeID);
    const MyInfo& info = MyInfo::Instance();
    // Both ids must match, so another costume of the same character is not in use. The three
    // conditions below exclude each other: an unowned toy shows buy even if its ids are the
    // current ones.
    const bool equipped = info.CurrentToyCharacterID() == m_toyData.CharacterID &&
                          info.CurrentToyCostumeID() == m_toyData.CostumeID;
    if (i_btnBuy)
        i_btnBuy->SetActive(!owned);
    if (i_btnSelect)
        i_btnSelect->SetActive(owned && !equipped);
    if (i_btnEquip)
        i_btnEquip->SetActive(owned && equipped);
}

void ToyProductItem::SetStateString()
{
    if (i_txtState)
        i_txtState->SetText(LocalizationManager::Instance().GetText("UI", "BOOSTS_FLYING_EQUIP_NOTICE"));
}

// The ids are ignored because the row compares itself with MyInfo, so the toy just replaced
// updates too.
void ToyProductItem::OnChange_State(int32_t, int32_t) { SetButtonState(); }

} // namespace zib
