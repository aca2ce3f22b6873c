/*
 * Lays out a subtree in two complete rounds, width and then height. In each round CalculateInputs
 * measures from the leaves up and SetLayouts places from the root down. Heights are measured after
 * widths are final because they can depend on them, as in a grid whose column count follows from
 * its width.
 */
#include "engine/ui/LayoutRebuilder.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/LayoutInterfaces.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {

bool Takes(const Component* c) { return !c->IsDestroyed() && c->isActiveAndEnabled(); }

void CalculateInputs(RectTransform& rect, int axis)
{
    GameObject* go = rect.gameObject();
    // An inactive node ends the walk here, so its whole subtree is skipped.
    if (!go || !go->activeInHierarchy())
        return;
    // Children go first because a group sums up their sizes when it measures itself.
    for (const auto& child : go->children())
        if (RectTransform* rt = RectTransform::Of(child->transform()))
            CalculateInputs(*rt, axis);
    const UiNodeParts& parts = rect.parts();
    for (int i = 0; i < parts.elementCount; ++i) {
        const UiNodeParts::Element& e = parts.elements[i];
        if (!Takes(e.owner))
            continue;
        if (axis == 0)
            e.element->CalculateLayoutInputHorizontal();
        else
            e.element->CalculateLayoutInputVertical();
    }
}

void SetLayouts(RectTransform& rect, int axis)
{
    GameObject* go = rect.gameObject();
    if (!go || !go->activeInHierarchy())
        return;
    const UiNodeParts& parts = rect.parts();
    // Own size first, then the children's places.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < parts.controllerCount; ++i) {
            const UiNodeParts::Controller& c = parts.controllers[i];
            if (!Takes(c.owner) || c.controller->controlsOwnSize() != (pass == 0))
                continue;
            if (axis == 0)
                c.controller->SetLayoutHorizontal();
            else
                c.controller->SetLayoutVertical();
        }
    }
    // Descending last means children are handled once this node's controllers have set their sizes
    // on this axis.
    for (const auto& child : go->children())
        if (RectTransform* rt = RectTransform::Of(child->transform()))
            SetLayouts(*rt, axis);
}

} // namespace

void LayoutRebuilder::Rebuild(RectTransform& root)
{
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(root, axis);
        SetLayouts(root, axis);
    }
}

} // namespace engine
