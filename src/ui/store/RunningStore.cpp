/*
 * Fills the holder on the first Open and keeps the rows for later ones; SetData clears the holder
 * first, so calling it again replaces the rows.
 */
#include "ui/store/RunningStore.hpp"

#include "engine/core/Transform.hpp"
#include "library/util/GameObjectTool.hpp"
#include "ui/store/RunningProductList.hpp"

namespace zib {

void RunningStore::Open()
{
    UIScreen::Open();
    if (!m_bInit) {
        SetData();
        m_bInit = true;
    }
}

void RunningStore::SetData()
{
    GameObjectTool::RemoveAllChild(i_tfmItemHolder.get());
    if (i_objRunningProductList)
        i_objRunningProductList->SetData(i_tfmItemHolder.get());
}

} // namespace zib
