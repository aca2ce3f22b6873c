/*
 * The first opening clears the holder and lets the list fill it; m_bInit makes later openings keep
 * those rows.
 */
#include "ui/store/TabFreeCoin.hpp"

#include "engine/core/Transform.hpp"
#include "library/util/GameObjectTool.hpp"
#include "ui/store/EarnCoinList.hpp"

namespace zib {

void TabFreeCoin::OnOpen()
{
    if (m_bInit)
        return;
    GameObjectTool::RemoveAllChild(i_tfmItemHolder.get());
    if (i_objEarnCoinList)
        i_objEarnCoinList->SetData(i_tfmItemHolder.get());
    m_bInit = true;
}

} // namespace zib
