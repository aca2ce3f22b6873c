#pragma once

#include <string_view>

#include "data/content/ContentTypes.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Transform;
}

namespace zib {

// The rows of one item category (asset packs, single-use items or upgrades); the template decides the row kind.
class RegularProductList final : public Component {
public:
    // Scene value: the row template (kept hidden, outside the holder).
    engine::Ref<GameObject> i_objSource_ProductItem;
    engine::Ref<engine::Transform> m_tfmHolder;
    ITEM_CATEGORY_TYPE m_eType = ITEM_CATEGORY_TYPE::NULL_;

    // The title is not shown by the list.
    void SetData(engine::Transform* holder, ITEM_CATEGORY_TYPE eType, std::string_view title = {});
    // Adds one row per product of the category in table order; the holder is not cleared first.
    void SetItemList();
};

class EventProductList;

// A packs page (the store's packs tab, the store popup): the holder cleared, the event packages, then the coin
// and key packs.
void FillPackPage(engine::Transform* holder, EventProductList* events, RegularProductList* packs);

} // namespace zib
