#pragma once

#include <string_view>

#include "engine/core/Object.hpp"
#include "engine/ui/Color.hpp"
#include "engine/ui/UiNode.hpp"
#include "library/GameNamespace.hpp"
#include "ui/frame/UINode.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}

// The lobby's own pictures and the few shapes its screens repeat: round icon buttons with a caption, counter
// plates, a tab screen's header and its tab bar.
namespace zib::LobbyLook {

inline constexpr std::string_view kBackground = "Sprite/UI/Lobby/Background";
inline constexpr std::string_view kCounterPlate = "Sprite/UI/Lobby/CounterPlate";
inline constexpr std::string_view kPlusButton = "Sprite/UI/Lobby/PlusButton";
inline constexpr std::string_view kRibbon = "Sprite/UI/Frame/Ribbon";
inline constexpr std::string_view kBack = "Sprite/UI/Frame/ButtonBack";
inline constexpr std::string_view kClose = "Sprite/UI/Frame/ButtonClose";
inline constexpr std::string_view kTabOn = "Sprite/UI/Frame/TabOn";
inline constexpr std::string_view kTabOff = "Sprite/UI/Frame/TabOff";
inline constexpr std::string_view kRow = "Sprite/UI/Frame/Row";
inline constexpr std::string_view kBarFrame = "Sprite/UI/Frame/BarFrame";
inline constexpr std::string_view kBarFill = "Sprite/UI/Frame/BarFillGold";
inline constexpr std::string_view kArrowLeft = "Sprite/UI/Frame/ArrowLeft";
inline constexpr std::string_view kArrowRight = "Sprite/UI/Frame/ArrowRight";
inline constexpr std::string_view kStarOnSmall = "Sprite/UI/Common/StarOnSmall";
inline constexpr std::string_view kStarOffSmall = "Sprite/UI/Common/StarOffSmall";
inline constexpr std::string_view kLock = "Sprite/UI/Common/Lock";
inline constexpr std::string_view kCheck = "Sprite/UI/Common/Check";
inline constexpr std::string_view kAdIcon = "Sprite/UI/Common/AdIcon";
inline constexpr std::string_view kItemIcon = "Sprite/ItemIcon/";
inline constexpr std::string_view kLobbyIcon = "Sprite/UI/Lobby/";

// A tab screen's header band and its tab bar, in reference units.
inline constexpr float kHeaderHeight = 120.0f;
inline constexpr float kTabBarHeight = 120.0f;

// A picture, sliced when its sprite declares 9-slice borders.
Image* Frame(GameObject* parent, std::string_view name, const engine::UiRect& rect, std::string_view sprite,
             engine::Color fallback = UIPalette::UI_PANEL);
// An item's icon by its id name ("COIN").
Image* ItemIcon(GameObject* parent, std::string_view name, const engine::UiRect& rect, std::string_view item);
// The width of the caption under a round button (wider than the button: the longest languages' words).
inline constexpr float kCaptionWidth = 180.0f;
// The smallest size a caption shrinks to when a language's word is wider than its place.
inline constexpr int kCaptionFloor = 22;
// A round button with an icon of the lobby's set ("IconStore") and a phrase caption under it; `rect` is the
// button's place, the caption hangs below it.
Button* IconButton(GameObject* parent, std::string_view name, const engine::UiRect& rect, std::string_view icon,
                   std::string_view captionPhrase, bool gold = false);
// A counter plate: the item's icon over the left end and the value after it. The plate's "Value" child holds
// the text (bound to `value`); a plus button, when wanted, sits at the right end ("Plus").
GameObject* Counter(GameObject* parent, std::string_view name, const engine::UiRect& rect, std::string_view item,
                    Ref<engine::Text>* value, engine::Button** plus = nullptr);
// The plus button at a plate's right end ("Plus").
Button* PlusButton(GameObject* plate);
// A caption over the 3D town: white and outlined.
UIText Caption(int size = UIStyle::kTextSmall);

} // namespace zib::LobbyLook
