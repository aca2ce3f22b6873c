/*
 * One icon callback serves all items; it is tested first because calling an empty std::function
 * throws.
 */
#include "data/content/ItemData.hpp"

namespace zib {

namespace {
ItemData::ICON_SOURCE g_iconSource;
}

Sprite ItemData::IconSprite() const { return g_iconSource ? g_iconSource(ID) : Sprite(); }

void ItemData::SetIconSource(ICON_SOURCE source) { g_iconSource = std::move(source); }

} // namespace zib
