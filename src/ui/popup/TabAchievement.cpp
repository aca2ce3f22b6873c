/*
 * Puts the localized title on the awards page once; m_bInit turns a repeated Awake into a no-op.
 */
#include "ui/popup/TabAchievement.hpp"

#include "engine/ui/Text.hpp"
#include "library/localization/LocalizationManager.hpp"

namespace zib {

void TabAchievement::Awake()
{
    if (m_bInit)
        return;
    if (i_txtTitle)
        i_txtTitle->SetText(LocalizationManager::Instance().GetText("UI", "AWARDS_TITLE"));
    m_bInit = true;
}

} // namespace zib
