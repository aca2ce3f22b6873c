/*
 * Titles the quest page from localized phrases and opens its two popups through PopupManager; a
 * click does nothing while there is no manager instance.
 */
#include "ui/lobby/stage/TabQuest.hpp"

#include "ui/frame/PopupManager.hpp"
#include "ui/lobby/LobbyWidgetSupport.hpp"

namespace zib {

void TabQuest::Awake()
{
    // A repeated Awake leaves the titles as they are.
    if (m_bInit)
        return;
    LobbyWidget::SetText(i_txtTitle, LobbyWidget::Phrase("QUEST_TITLE"));
    LobbyWidget::SetText(i_txtDailyQuest, LobbyWidget::Phrase("QUEST_DAILY_QUEST"));
    m_bInit = true;
}

void TabQuest::OnClick_DailyChallengeInfo()
{
    if (PopupManager* popups = PopupManager::Instance())
        LobbyWidget::OpenPopup(popups->i_objDailyChallengePopup, "daily challenge");
}

void TabQuest::OnClick_MissionSet()
{
    if (PopupManager* popups = PopupManager::Instance())
        LobbyWidget::OpenPopup(popups->i_objMissionPopup, "mission set");
}

} // namespace zib
