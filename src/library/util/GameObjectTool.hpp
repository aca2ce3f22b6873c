#pragma once

#include "library/GameNamespace.hpp"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace zib {

// Building and clearing the lists of child objects that screens fill.
class GameObjectTool {
public:
    // Detaches and destroys every direct child, the last one first.
    static void RemoveAllChild(Transform* tfmParent);
    // A copy of the source under the parent, at local position 0 and scale 1.
    static GameObject* CreateAndAttach(const GameObject* objSource, Transform* tfmParent, bool bActivate);
    static void DisableAllChild(Transform* tfmParent);
    // Shows or hides an object a scene may have left unset (none: nothing).
    static void SetActive(GameObject* obj, bool bActive);
    // The first direct child whose own active flag is off, or none.
    static GameObject* FindFirstSelfInactiveChild(Transform* tfmParent);
};

} // namespace zib
