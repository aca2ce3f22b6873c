/*
 * Child lists are emptied either by destroying the children, or by switching them off and handing
 * them out again one at a time.
 */
#include "library/util/GameObjectTool.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

namespace zib {

void GameObjectTool::RemoveAllChild(Transform* tfmParent)
{
    if (!tfmParent)
        return;
    // Detaching takes a child off the list being walked, so counting down keeps the remaining
    // indexes valid: 2, 1, 0 for three children.
    for (int i = tfmParent->childCount() - 1; i >= 0; --i) {
        Transform* child = tfmParent->GetChild(i);
        child->SetParent(nullptr, true);
        Destroy(child->gameObject());
    }
}

GameObject* GameObjectTool::CreateAndAttach(const GameObject* objSource, Transform* tfmParent, bool bActivate)
{
    if (!objSource)
        return nullptr;
    GameObject* copy = Instantiate(objSource);
    copy->SetActive(bActivate);
    copy->transform()->SetParent(tfmParent, false);
    // Set after parenting, so position and scale are relative to the new parent and replace the
    // source's own.
    copy->transform()->SetLocalPosition(Vector3::zero());
    copy->transform()->SetLocalScale(Vector3::one());
    return copy;
}

void GameObjectTool::SetActive(GameObject* obj, bool bActive)
{
    if (obj)
        obj->SetActive(bActive);
}

void GameObjectTool::DisableAllChild(Transform* tfmParent)
{
    if (!tfmParent)
        return;
    for (int i = 0; i < tfmParent->childCount(); ++i)
        tfmParent->GetChild(i)->gameObject()->SetActive(false);
}

GameObject* GameObjectTool::FindFirstSelfInactiveChild(Transform* tfmParent)
{
    if (!tfmParent)
        return nullptr;
    // After DisableAllChild this returns child 0 on every call until the caller activates it, then
    // child 1.
    for (int i = 0; i < tfmParent->childCount(); ++i) {
        GameObject* child = tfmParent->GetChild(i)->gameObject();
        if (!child->activeSelf())
            return child;
    }
    return nullptr;
}

} // namespace zib
