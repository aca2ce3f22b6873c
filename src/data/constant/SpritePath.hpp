/*
 * Asset folder prefixes, each ending in a slash, so that a sprite's file name can be appended
 * directly to form its path.
 */
#pragma once

#include <string_view>

#include "library/GameNamespace.hpp"

namespace zib {

// Folders of the sprites, loaded by path from the assets.
class SpritePath {
public:
    static constexpr std::string_view CHARACTER_PORTRAIT = "Sprite/CharacterPortrait/";
    static constexpr std::string_view TOY_PORTRAIT = "Sprite/ToyPortrait/";
    static constexpr std::string_view ITEM_ICON = "Sprite/ItemIcon/";
    static constexpr std::string_view EVENT_PRODUCT_ICON = "Sprite/EventProductIcon/";
    static constexpr std::string_view STORE_PRODUCT_ICON = "Sprite/StoreProductIcon/";
    static constexpr std::string_view WING_PORTRAIT = "Sprite/WingPortrait/";
    static constexpr std::string_view VEHICLE_SKILL_ICON = "Sprite/VehicleSkill/";
    // Lies inside the VEHICLE_SKILL_ICON folder, so both sizes of an icon can use the same file
    // name without clashing.
    static constexpr std::string_view VEHICLE_SKILL_ICON_MINI = "Sprite/VehicleSkill/Mini/";
};

} // namespace zib
