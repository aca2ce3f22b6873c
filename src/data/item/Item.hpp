#pragma once

#include <cstdint>
#include <memory>

#include "data/content/ContentTypes.hpp"
#include "data/content/ItemData.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "engine/ui/Sprite.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// One counted thing the player owns. A plain item keeps its count in memory
// (the inventory writes it into the stored item list); the well-known items
// derive from this and keep theirs in a stored value of their own.
class Item {
public:
    // data may be none for an id the item table lacks: the item is then kept
    // with no category, so a grant of an unknown id is not lost.
    Item(int32_t id, std::shared_ptr<const ItemData> data, int64_t count);
    virtual ~Item() = default;
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    virtual int64_t Count() const { return m_count; }
    // False, changing nothing, when fewer than count are owned or count is not positive.
    virtual bool Consume(int64_t count);
    // Positive counts only; the count stops at the 64-bit limit rather than wrapping.
    virtual void AddCount(int64_t count);

    int32_t ID() const { return m_id; }
    // 2147483647 (no limit) when the item has no row.
    int32_t StartingPointConsumeLimit() const;
    int32_t StartingPointDisplayOrder() const;
    ITEM_CATEGORY_TYPE CategoryType() const;
    ITEM_CONSUME_PLACE_TYPE ConsumePlaceType() const;
    const std::shared_ptr<const ItemData>& Data() const { return m_data; }
    // Asked of the item icons each time: the icon cache belongs to the layer above.
    Sprite IconSprite() const;

    // The timed run items are the five ids from 15, their upgrades the five from 20.
    static int32_t GetInstantItemStartIndex() { return kFirstInstantItemId; }
    static int32_t GetUpgradeItemStartIndex() { return kFirstUpgradeItemId; }
    static int32_t GetInstantItemCount() { return kInstantItemCount; }

    // a + b and a x b, stopping at the 64-bit limits: counts come from stored values and cloud snapshots,
    // which may hold anything a 64-bit integer can.
    static int64_t SaturatingAdd(int64_t a, int64_t b);
    static int64_t SaturatingMul(int64_t a, int64_t b);

protected:
    int32_t m_id;
    std::shared_ptr<const ItemData> m_data;
    int64_t m_count;
};

} // namespace zib
