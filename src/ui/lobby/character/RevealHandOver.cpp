#include "ui/lobby/character/RevealHandOver.hpp"

#include "engine/core/GameObject.hpp"
#include "ui/frame/PopupManager.hpp"

namespace zib::RevealHandOver {

bool IsRevealPopup(const void* requester)
{
    PopupManager* popups = PopupManager::Instance();
    if (!requester || !popups || !popups->i_objCurtainCall)
        return false;
    // The popup hands over its own component as the requester: compare whole objects, whatever the base.
    for (Component* component : popups->i_objCurtainCall->GetComponents<Component>())
        if (dynamic_cast<const void*>(component) == requester)
            return true;
    return false;
}

} // namespace zib::RevealHandOver
