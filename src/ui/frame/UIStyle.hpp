#pragma once

#include <string_view>

#include "engine/ui/Color.hpp"
#include "ui/frame/UIPalette.hpp"

// The look every screen shares, in reference units of the 720 x 1280 portrait screen (the canvases match
// its width). Screens take sizes, text sizes and sprites from here rather than writing their own numbers, so
// the game reads as one game.
namespace zib::UIStyle {

// Nothing a player must touch or read sits closer to the screen's edge.
inline constexpr float kSafeMargin = 24.0f;
// Buttons and touch targets.
inline constexpr float kButtonHeight = 104.0f;
inline constexpr float kSmallButtonHeight = 96.0f;
inline constexpr float kTouchTarget = 88.0f;
inline constexpr float kIconButton = 104.0f;
// Text sizes: body text never below 28.
inline constexpr int kTextSmall = 28;
inline constexpr int kTextBody = 32;
inline constexpr int kTextButton = 40;
inline constexpr int kTextTitle = 56;
inline constexpr int kTextNumber = 44;
inline constexpr int kTextHero = 120;
// Popups scale from this size up to full while their backdrop fades in.
inline constexpr float kPopupStartScale = 0.86f;
inline constexpr float kPopupInSeconds = 0.16f;

// Sprites of the screens, drawn by the sprite generator (docs/sprites.md); a frame's 9-slice borders come in
// the file beside its picture. A missing sprite leaves the node in its plain colour, so a screen stays usable
// while its art is on the way.
inline constexpr std::string_view kPanel = "Sprite/UI/Frame/Panel";
inline constexpr std::string_view kPanelInner = "Sprite/UI/Frame/PanelInner";
inline constexpr std::string_view kRibbon = "Sprite/UI/Frame/Ribbon";
inline constexpr std::string_view kRibbonGrey = "Sprite/UI/Frame/RibbonGrey";
inline constexpr std::string_view kRibbonBlue = "Sprite/UI/Frame/RibbonBlue";
inline constexpr std::string_view kButtonMain = "Sprite/UI/Frame/ButtonGold";
inline constexpr std::string_view kButtonSecond = "Sprite/UI/Frame/ButtonBlue";
inline constexpr std::string_view kButtonWarn = "Sprite/UI/Frame/ButtonRed";
inline constexpr std::string_view kButtonDisabled = "Sprite/UI/Frame/ButtonGrey";
inline constexpr std::string_view kButtonReward = "Sprite/UI/Frame/ButtonGreen";
inline constexpr std::string_view kButtonRound = "Sprite/UI/Frame/ButtonRoundBlue";
inline constexpr std::string_view kButtonRoundMain = "Sprite/UI/Frame/ButtonRoundGold";
inline constexpr std::string_view kSpinner = "Sprite/UI/Frame/Spinner";
inline constexpr std::string_view kClose = "Sprite/UI/Frame/ButtonClose";

} // namespace zib::UIStyle
