#pragma once

#include <string>

#include "data/item/Inventory.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Rect.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "support/MainSceneHarness.hpp"

namespace storetest {

inline constexpr const char* kConfirmText = "PopupUI/Dialogs/ConfirmPopup/Panel/Contents";
inline constexpr const char* kConfirmOK = "PopupUI/Dialogs/ConfirmPopup/Panel/OK/OK";
inline constexpr const char* kNotEnough = "PopupUI/Popups/NotEnoughAsset";

// Sets the player's count of an item, through the inventory (its events go out).
inline void SetCount(zib::ITEM_PREDEFINED_ID id, int64_t count)
{
    zib::Inventory& inventory = zib::Inventory::Instance();
    const int64_t now = inventory.GetItemCount(id);
    if (now > count)
        inventory.ConsumeItem(id, now - count, false);
    else if (now < count)
        inventory.AddItem(id, count - now);
}

inline engine::GameObject* Find(const std::string& path)
{
    const size_t slash = path.find('/');
    engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash));
    if (!root || slash == std::string::npos)
        return root;
    engine::Transform* t = root->transform()->Find(path.substr(slash + 1));
    return t ? t->gameObject() : nullptr;
}

// Scrolls the list that holds `rowPath` (a row under "<list>/Content") so the row sits in the middle of the
// list's view, as a player's drag would bring it there.
inline void ShowRow(testsupport::MainSceneHarness& h, const std::string& rowPath)
{
    h.Frames(1);
    engine::GameObject* row = Find(rowPath);
    if (!row)
        return;
    engine::Transform* content = row->transform()->parent();
    engine::Transform* view = content->parent();
    auto* scroll = view->gameObject()->GetComponent<engine::ScrollRect>();
    auto* contentRect = engine::RectTransform::Of(content);
    const engine::Rect viewRect = engine::RectTransform::Of(view)->ScreenRect();
    const engine::Rect rowRect = engine::RectTransform::Of(row->transform())->ScreenRect();
    const float shift = viewRect.center().y - rowRect.center().y;
    const engine::Vector2 at = contentRect->anchoredPosition();
    contentRect->SetAnchoredPosition({at.x, at.y + shift});
    if (scroll)
        scroll->StopMovement();
    h.Frames(1);
}

} // namespace storetest
