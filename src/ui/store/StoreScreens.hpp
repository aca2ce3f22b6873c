#pragma once

#include "library/GameNamespace.hpp"
#include "ui/frame/UIBuildContext.hpp"

namespace engine {
class GameObject;
}

namespace zib {

// The store's screens of "Main", on the popup layer: the store popup, the asset and running stores, the ride
// tickets and the coin doubler ("PopupUI/Popups/StorePopup", ...), and over them the not-enough offer
// "PopupUI/Popups/NotEnoughAsset".
void BuildStoreScreens(UIBuildContext& ctx);

// The row templates every store page and popup copies its rows from, each made hidden under `parent` (outside
// the list it fills, so clearing the list never takes the template).
namespace StoreRows {
GameObject* AssetPack(GameObject* parent);
GameObject* SingleUse(GameObject* parent);
GameObject* Upgrade(GameObject* parent);
GameObject* EventPackage(GameObject* parent);
GameObject* FreeCoin(GameObject* parent);
} // namespace StoreRows

// Sprites of the store (docs/sprites.md).
namespace StoreSprites {
inline constexpr const char* kRow = "Sprite/UI/Frame/Row";
inline constexpr const char* kRowHighlight = "Sprite/UI/Frame/RowHighlight";
inline constexpr const char* kPriceTag = "Sprite/UI/Store/PriceTag";
inline constexpr const char* kSaleSash = "Sprite/UI/Store/SaleSash";
inline constexpr const char* kSegment = "Sprite/UI/Store/UpgradeSegment";
inline constexpr const char* kSegmentOff = "Sprite/UI/Store/UpgradeSegmentOff";
inline constexpr const char* kFullBadge = "Sprite/UI/Store/FullBadge";
inline constexpr const char* kBonusBurst = "Sprite/UI/Store/BonusBurst";
inline constexpr const char* kClock = "Sprite/UI/Common/Clock";
inline constexpr const char* kCheck = "Sprite/UI/Common/Check";
inline constexpr const char* kItemIcon = "Sprite/ItemIcon/";
} // namespace StoreSprites

} // namespace zib
