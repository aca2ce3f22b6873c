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
inline constexpr const char* kPause = "Sprite/UI/IconPause";
inline constexpr const char* kHome = "Sprite/UI/IconHome";
inline constexpr const char* kPlay = "Sprite/UI/IconPlay";
inline constexpr const char* kRetry = "Sprite/UI/IconRetry";
inline constexpr const char* kNext = "Sprite/UI/IconNext";
inline constexpr const char* kShop = "Sprite/UI/IconShop";
inline constexpr const char* kCharacter = "Sprite/UI/IconCharacter";
inline constexpr const char* kVideo = "Sprite/UI/IconVideo";
inline constexpr const char* kStarOn = "Sprite/UI/StarOn";
inline constexpr const char* kStarOff = "Sprite/UI/StarOff";
inline constexpr const char* kChallenge = "Sprite/UI/ChallengeBadge";
inline constexpr const char* kCheck = "Sprite/UI/IconCheck";
inline constexpr const char* kDisabled = "Sprite/UI/IconDisabled";
inline constexpr const char* kHudPill = "Sprite/UI/HudPill";
inline constexpr const char* kSlotFrame = "Sprite/UI/SlotFrame";
inline constexpr const char* kGaugeBack = "Sprite/UI/GaugeBack";
inline constexpr const char* kGaugeSegment = "Sprite/UI/GaugeSegment";
inline constexpr const char* kGaugeFill = "Sprite/UI/GaugeFill";
inline constexpr const char* kClockRing = "Sprite/UI/ClockRing";
inline constexpr const char* kTapHint = "Sprite/UI/TapHint";
inline constexpr const char* kCountdown[3] = {"Sprite/UI/Count1", "Sprite/UI/Count2", "Sprite/UI/Count3"};
inline constexpr const char* kCoin = "Sprite/ItemIcon/COIN";
inline constexpr const char* kKey = "Sprite/ItemIcon/PEANUT";
inline constexpr const char* kWeekly = "Sprite/ItemIcon/WEEKLY_EVENT_ITEM";
inline constexpr const char* kDoubleCoin = "Sprite/ItemIcon/COIN_2X_OBTAIN";
} // namespace IngameSprites

} // namespace zib
