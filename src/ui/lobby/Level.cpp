/*
 * Shows the level as the count of S_MULTIPLY_SCORE items, so a count of 3 reads "Lv.3", with only
 * the prefix forced to white.
 */
#include "ui/lobby/Level.hpp"

#include "engine/ui/text/Format.hpp"
#include "ui/lobby/LobbyWidgetSupport.hpp"

namespace zib {

void Level::Awake()
{
    LobbyWidget::ListenToItem(m_listeners, this, ITEM_PREDEFINED_ID::S_MULTIPLY_SCORE, false, [this] { UpdateLevel(); });
}

void Level::UpdateLevel()
{
    LobbyWidget::SetText(i_txtLevel, engine::Format("<color=white>Lv.</color>{0}",
                                                    LobbyWidget::Count(ITEM_PREDEFINED_ID::S_MULTIPLY_SCORE)));
}

} // namespace zib
