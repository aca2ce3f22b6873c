/*
 * Takes from and adds to an item's count without letting it wrap, and reads its table row for the
 * rest. Each row accessor tests the row pointer first, since an item may have none, and falls back
 * to a neutral value.
 */
#include "data/item/Item.hpp"

#include <limits>


namespace zib {

Item::Item(int32_t id, std::shared_ptr<const ItemData> data, int64_t count)
    : m_id(id), m_data(std::move(data)), m_count(count)
{
}

bool Item::Consume(int64_t count)
{
    // A negative count would pass the balance test, and subtracting it would raise the balance.
    if (count <= 0 || m_count < count)
        return false;
    m_count -= count;
    return true;
}

void Item::AddCount(int64_t count)
{
    if (count > 0)
        m_count = SaturatingAdd(m_count, count);
}

int64_t Item::SaturatingAdd(int64_t a, int64_t b)
{
    int64_t sum;
    // Addition overflows only when both operands share a sign, so b's sign alone picks the limit.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return sum;
}

int64_t Item::SaturatingMul(int64_t a, int64_t b)
{
    int64_t product;
    // A zero operand cannot overflow, so differing signs here mean a negative product.
    if (__builtin_mul_overflow(a, b, &product))
        return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return product;
}

int32_t Item::StartingPointConsumeLimit() const
{
    return m_data ? m_data->StartingPointConsumeLimit : std::numeric_limits<int32_t>::max();
}

int32_t Item::StartingPointDisplayOrder() const { return m_data ? m_data->StartingPointDisplayOrder : 0; }

ITEM_CATEGORY_TYPE Item::CategoryType() const { return m_data ? m_data->CategoryType : ITEM_CATEGORY_TYPE::NULL_; }

ITEM_CONSUME_PLACE_TYPE Item::ConsumePlaceType() const
{
    return m_data ? m_data->ConsumePlaceType : ITEM_CONSUME_PLACE_TYPE::NULL_;
}

Sprite Item::IconSprite() const
{
    if (m_data)
        return m_data->IconSprite();
    // An item without a row still has an id to find its icon by.
    ItemData byId;
    // Only the id is set; the other fields keep their defaults.
    byId.ID = m_id;
    return byId.IconSprite();
}

} // namespace zib
