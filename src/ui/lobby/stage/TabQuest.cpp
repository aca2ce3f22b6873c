#include "ui/lobby/stage/TabQuest.hpp"

#include "ui/lobby/LobbyWidgetSupport.hpp"

namespace zib {

void TabQuest::Awake()
{
    if (m_bInit)
        return;
    LobbyWidget::SetText(i_txtTitle, LobbyWidget::Phrase("QUEST_TITLE"));
    LobbyWidget::SetText(i_txtDailyQuest, LobbyWidget::Phrase("QUEST_DAILY_QUEST"));
    m_bInit = true;
}

} // namespace zib
