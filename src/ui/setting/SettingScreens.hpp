#pragma once

#include "library/GameNamespace.hpp"
#include "ui/frame/UIBuildContext.hpp"

namespace zib {

// The settings of "Main" on the popup layer: the settings popup "PopupUI/Popups/Setting", the language list
// "PopupUI/Popups/SelectLanguagePopup" and the country list "PopupUI/Popups/Country"; the flag and award-tier
// sprite sets ("FlagSprite", "UISprite", roots of their own); and the settings' lasting work on the frame's
// managers (SettingTasks: the reward check, the quit after the consent is withdrawn).
void BuildSettingScreens(UIBuildContext& ctx);

namespace SettingSprites {
inline constexpr const char* kIcon = "Sprite/UI/Setting/Icon";
inline constexpr const char* kRow = "Sprite/UI/Frame/Row";
inline constexpr const char* kRowHighlight = "Sprite/UI/Frame/RowHighlight";
inline constexpr const char* kToggleOn = "Sprite/UI/Frame/ToggleOn";
inline constexpr const char* kToggleOff = "Sprite/UI/Frame/ToggleOff";
inline constexpr const char* kCheck = "Sprite/UI/Common/Check";
inline constexpr const char* kFlag = "Sprite/Flag/";
inline constexpr const char* kTier = "Sprite/UI/Award/Tier";
} // namespace SettingSprites

} // namespace zib
