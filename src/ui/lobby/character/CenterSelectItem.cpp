/*
 * Sizes, raises and fills one carousel item. Scaling and lifting act on the rotating holder,
 * SetPivot on the pivot, and PlaceModel hangs a model in the slot that ModelSlot finds. A
 * reference left unset turns the calls that need it into no-ops.
 */
#include "ui/lobby/character/CenterSelectItem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiModelHolder.hpp"

namespace zib {

void CenterSelectItem::SetScale(float s)
{
    if (i_rtfmRotController)
        i_rtfmRotController->SetLocalScale({s, s, s});
}

void CenterSelectItem::AdjustPositionY(float dy)
{
    // Counted from the resting height, not the current one, so repeated calls don't add up: a
    // resting 190 with dy 40 gives 230 each time.
    if (i_rtfmRotController)
        i_rtfmRotController->SetAnchoredPositionY(i_fOriginY + dy);
}

void CenterSelectItem::SetPivot(float y, float s)
{
    if (!i_rtfmPivot)
        return;
    i_rtfmPivot->SetAnchoredPositionY(y);
    i_rtfmPivot->SetLocalScale({s, s, s});
}

engine::Transform* CenterSelectItem::ModelSlot() const
{
    if (!i_rtfmRotController)
        return nullptr;
    // Child order matters: a node put in front of the slot would receive the model instead.
    const auto& children = i_rtfmRotController->gameObject()->children();
    return children.empty() ? i_rtfmRotController.get() : children.front()->transform();
}

} // namespace zib

namespace zib {

void CenterSelectItem::PlaceModel(GameObject* model) const
{
    engine::Transform* slot = ModelSlot();
    if (!model || !slot)
        return;
    if (auto* holder = slot->gameObject()->GetComponent<engine::UiModelHolder>())
        holder->SetModel(model);
    else
        model->transform()->SetParent(slot, false);
    model->SetActive(true);
}

} // namespace zib
