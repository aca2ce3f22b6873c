#pragma once

#include "library/GameNamespace.hpp"
#include "ui/frame/UIBuildContext.hpp"

namespace zib {

// The reward and event popups and the top banners of "Main": on the popup layer the curtain call
// ("PopupUI/Popups/CurtainCall"), the award reward, the mission set, the weekly hunt and the daily challenge
// popups; on the always-on top canvas the banner queue "TopUI/TopNotification" with its nine panels.
void BuildPopupScreens(UIBuildContext& ctx);

class AchievementList;
// The awards list that fills the character screen's awards page: the scrolling rows ("Awards/Content/Award0",
// ...) and their template, kept hidden outside the list.
AchievementList* BuildAwardsList(GameObject* page);

// Sprites of these screens (docs/sprites.md).
namespace PopupSprites {
inline constexpr const char* kBanner = "Sprite/UI/Popup/Banner";
inline constexpr const char* kCurtainLeft = "Sprite/UI/Popup/CurtainLeft";
inline constexpr const char* kCurtainRight = "Sprite/UI/Popup/CurtainRight";
inline constexpr const char* kCurtainTop = "Sprite/UI/Popup/CurtainTop";
inline constexpr const char* kSpotlight = "Sprite/UI/Popup/Spotlight";
inline constexpr const char* kConfetti = "Sprite/UI/Popup/Confetti";
inline constexpr const char* kLetterPlate = "Sprite/UI/Hud/Plate";
inline constexpr const char* kQuest = "Sprite/UI/Lobby/IconQuest";
inline constexpr const char* kClearStamp = "Sprite/UI/Lobby/ClearStamp";
inline constexpr const char* kNotice = "Sprite/UI/Startup/Warning_Icon";
inline constexpr const char* kRow = "Sprite/UI/Frame/Row";
inline constexpr const char* kRowHighlight = "Sprite/UI/Frame/RowHighlight";
inline constexpr const char* kBarFrame = "Sprite/UI/Frame/BarFrame";
inline constexpr const char* kBarFill = "Sprite/UI/Frame/BarFill";
inline constexpr const char* kBarFillGold = "Sprite/UI/Frame/BarFillGold";
inline constexpr const char* kRibbon = "Sprite/UI/Frame/Ribbon";
inline constexpr const char* kClose = "Sprite/UI/Frame/ButtonClose";
inline constexpr const char* kCheck = "Sprite/UI/Common/Check";
inline constexpr const char* kClock = "Sprite/UI/Common/Clock";
inline constexpr const char* kStarOnSmall = "Sprite/UI/Common/StarOnSmall";
inline constexpr const char* kStarOffSmall = "Sprite/UI/Common/StarOffSmall";
inline constexpr const char* kStarOnMedium = "Sprite/UI/Common/StarOnMedium";
inline constexpr const char* kStarOffMedium = "Sprite/UI/Common/StarOffMedium";
inline constexpr const char* kItemIcon = "Sprite/ItemIcon/";
} // namespace PopupSprites

} // namespace zib
