#include "engine/ui/LayoutRebuilder.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/LayoutInterfaces.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {

bool Takes(const Component& c) { return !c.IsDestroyed() && c.isActiveAndEnabled(); }

void CalculateInputs(RectTransform& rect, int axis)
{
    GameObject* go = rect.gameObject();
    if (!go || !go->activeInHierarchy())
        return;
    for (const auto& child : go->children())
        if (auto* rt = dynamic_cast<RectTransform*>(child->transform()))
            CalculateInputs(*rt, axis);
    for (const auto& c : go->components()) {
        if (!Takes(*c))
            continue;
        if (auto* e = dynamic_cast<ILayoutElement*>(c.get())) {
            if (axis == 0)
                e->CalculateLayoutInputHorizontal();
            else
                e->CalculateLayoutInputVertical();
        }
    }
}

void SetLayouts(RectTransform& rect, int axis)
{
    GameObject* go = rect.gameObject();
    if (!go || !go->activeInHierarchy())
        return;
    // Own size first, then the children's places.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& c : go->components()) {
            if (!Takes(*c))
                continue;
            auto* l = dynamic_cast<ILayoutController*>(c.get());
            if (!l || l->controlsOwnSize() != (pass == 0))
                continue;
            if (axis == 0)
                l->SetLayoutHorizontal();
            else
                l->SetLayoutVertical();
        }
    }
    for (const auto& child : go->children())
        if (auto* rt = dynamic_cast<RectTransform*>(child->transform()))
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
