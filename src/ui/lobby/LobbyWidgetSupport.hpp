#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/item/ItemPredefinedId.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Image;
class Text;
}

// What the lobby's widgets share: setting a text that may be unset, reading a phrase, and following the count
// of an item in the inventory.
namespace zib::LobbyWidget {

// Sets the text when the field is set (optional fields of a widget are left out by some screens).
void SetText(const engine::Ref<engine::Text>& text, std::string_view value);
// A phrase of the category "UI" in the current language.
std::string Phrase(std::string_view id);
// The item's count as the player holds it.
int64_t Count(ITEM_PREDEFINED_ID id);

// The item a reward cell names ("COIN"): names only. A cell that names no item (the table can be downloaded) is
// logged once and gives none.
std::optional<int32_t> RewardItem(std::string_view name);
// Shows the item's icon on the image, or nothing (the image off) for none or an item without an icon.
void ShowItemIcon(const engine::Ref<engine::Image>& image, std::optional<int32_t> item);

// Opens a shared popup another folder built (a PopupManager field whose root carries an IPopupFront); a
// missing popup is logged.
void OpenPopup(const Ref<GameObject>& popup, std::string_view what);

// Calls `refresh` after every add of the item, and after every consume too when `consumes` is set, for as
// long as the connections added to `out` live. `owner` tells one widget's listeners from another's.
void ListenToItem(std::vector<engine::Connection>& out, const void* owner, ITEM_PREDEFINED_ID id, bool consumes,
                  std::function<void()> refresh);

} // namespace zib::LobbyWidget
