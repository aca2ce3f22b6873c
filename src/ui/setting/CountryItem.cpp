/*
 * Fills one row of the country list and keeps a copy of its data, from which a tap logs the name.
 */
#include "ui/setting/CountryItem.hpp"

#include "engine/core/Log.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "ui/setting/FlagSprite.hpp"

namespace zib {

void CountryItem::SetData(const CountryData& data, bool isOdd)
{
    m_objCountryData = data;
    if (i_imgFlag) {
        const FlagSprite* flags = FlagSprite::Instance();
        Sprite flag = flags ? flags->GetFlag(data.Code) : Sprite();
        // A code without a flag shows an empty place, not a white square.
        i_imgFlag->SetEnabled(static_cast<bool>(flag));
        // Moved only after the test above, because a moved-from sprite may no longer tell whether
        // a flag was found.
        i_imgFlag->SetSprite(std::move(flag));
    }
    if (i_txtCountryName)
        i_txtCountryName->SetText(data.Name);
    if (i_imgBackground)
        i_imgBackground->SetColor(isOdd ? kOddRow : kEvenRow);
}

void CountryItem::OnClick() { Log::Info(m_objCountryData.Name); }

} // namespace zib
