/*
 * Shows the special power of the current vehicle row and passes slot clicks to the vehicle tab.
 * OnVehicleSelected only stores the row, so it has to come before OnOptionSelected, which reads
 * the row's option and fills the icon and name from it. Clicks change nothing here by themselves;
 * ShowSlot recolours the buttons when called.
 */
#include "ui/lobby/character/VehicleOptionList.hpp"

#include <string>

#include "data/content/ContentTypes.hpp"
#include "data/content/VehicleData.hpp"
#include "data/content/VehicleOptionData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "library/util/EnumNames.hpp"
#include "run/resources/ResourceManager.hpp"
#include "ui/frame/UINode.hpp"
#include "ui/lobby/character/TabSelectVehicle.hpp"

namespace zib {

void VehicleOptionList::OnOptionSelected()
{
    std::shared_ptr<const VehicleOptionData> option = m_currentVehicleData ? m_currentVehicleData->GetOption() : nullptr;
    // No row, no option and a Null skill are treated alike: the icon is hidden and the name
    // emptied, so nothing of the previous vehicle stays.
    const bool power = option && option->SkillType != VehicleSkillType::Null;
    if (i_objVehicleCurrentOptionIcon) {
        i_objVehicleCurrentOptionIcon->gameObject()->SetActive(power);
        if (power)
            i_objVehicleCurrentOptionIcon->SetSprite(ResourceManager::Instance().GetVehicleSkillIconMini(option->SkillType));
    }
    if (i_objVehicleCurrentOptionName)
        i_objVehicleCurrentOptionName->SetText(
            power ? "Special Power\n" + std::string(EnumNames::NameOf(option->SkillType, kVehicleSkillTypeNames)) : "");
}

void VehicleOptionList::ShowSlot(int32_t slot)
{
    // A slot outside the list, such as -1, leaves all the buttons plain.
    for (size_t i = 0; i < i_btnSlots.size(); ++i)
        UINode::SetButtonKind(i_btnSlots[i].get(), static_cast<int32_t>(i) == slot ? UIButtonKind::RoundMain : UIButtonKind::Round);
}

void VehicleOptionList::OnBtnOptionClick(int32_t slot)
{
    if (m_objTabSelectVehicle)
        m_objTabSelectVehicle->OnChange_DisplayOption(slot);
}

} // namespace zib
