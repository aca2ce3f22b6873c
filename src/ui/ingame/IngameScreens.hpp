#pragma once

#include "library/GameNamespace.hpp"
#include "ui/frame/UIBuildContext.hpp"

namespace zib {

// The run's screens of "Main", on the game canvas ("GameUI/..."), bottom to top: the HUD "Running", the start
// banner "StageNotice", the resume "Countdown", the "Pause" screen, the continue offer "Continue" and the
// "Result" screen; and the hub, "GameUIManager", a root of its own that stays active while the canvas is off.
void BuildIngameScreens(UIBuildContext& ctx);

// Sprites of the run's screens (docs/sprites.md).
namespace IngameSprites {
inline constexpr const char* kPause = "Sprite/UI/Hud/PauseButton";
inline constexpr const char* kPlate = "Sprite/UI/Hud/Plate";
inline constexpr const char* kCoinPlate = "Sprite/UI/Hud/CoinPlate";
inline constexpr const char* kMultiplier = "Sprite/UI/Hud/MultiplierBadge";
inline constexpr const char* kItemSlot = "Sprite/UI/Hud/ItemSlot";
inline constexpr const char* kGaugeFrame = "Sprite/UI/Hud/GaugeFrame";
inline constexpr const char* kGaugeSegment = "Sprite/UI/Hud/GaugeSegment";
inline constexpr const char* kGaugeSegmentOff = "Sprite/UI/Hud/GaugeSegmentOff";
inline constexpr const char* kGaugeFill = "Sprite/UI/Hud/GaugeFill";
inline constexpr const char* kHeadStart = "Sprite/UI/Hud/HeadStartButton";
inline constexpr const char* kTapHand = "Sprite/UI/Hud/TapHand";
inline constexpr const char* kStartBanner = "Sprite/UI/Hud/StartBanner";
inline constexpr const char* kCountdown[3] = {"Sprite/UI/Hud/Countdown1", "Sprite/UI/Hud/Countdown2",
                                              "Sprite/UI/Hud/Countdown3"};
inline constexpr const char* kStarOn = "Sprite/UI/Common/StarOnLarge";
inline constexpr const char* kStarOff = "Sprite/UI/Common/StarOffLarge";
inline constexpr const char* kCheck = "Sprite/UI/Common/Check";
inline constexpr const char* kDisabled = "Sprite/UI/Common/Disabled";
inline constexpr const char* kAdIcon = "Sprite/UI/Common/AdIcon";
inline constexpr const char* kKeyButton = "Sprite/UI/Continue/KeyButton";
inline constexpr const char* kRingBack = "Sprite/UI/Continue/RingBack";
inline constexpr const char* kRingFill = "Sprite/UI/Continue/RingFill";
inline constexpr const char* kRays = "Sprite/UI/Result/Rays";
inline constexpr const char* kChallenge = "Sprite/UI/Result/ChallengeBadge";
inline constexpr const char* kHome = "Sprite/UI/Glyph/Home";
inline constexpr const char* kRetry = "Sprite/UI/Glyph/Retry";
inline constexpr const char* kNext = "Sprite/UI/Glyph/Next";
inline constexpr const char* kShop = "Sprite/UI/Glyph/Shop";
inline constexpr const char* kCharacter = "Sprite/UI/Glyph/Character";
inline constexpr const char* kCoin = "Sprite/ItemIcon/COIN";
inline constexpr const char* kKey = "Sprite/ItemIcon/PEANUT";
inline constexpr const char* kWeekly = "Sprite/ItemIcon/WEEKLY_EVENT_ITEM";
inline constexpr const char* kDoubleCoin = "Sprite/ItemIcon/COIN_2X_OBTAIN";
} // namespace IngameSprites

} // namespace zib
