/*
 * Serves an item's count from a shared stored number, spending all of a requested amount or
 * nothing.
 */
#include "data/item/PrefLongValueItem.hpp"

namespace zib {

PrefLongValueItem::PrefLongValueItem(int32_t id, std::shared_ptr<const ItemData> data,
                                     std::shared_ptr<PlayerPrefsLong> pplCount)
    : Item(id, std::move(data), 0), m_pplCount(std::move(pplCount))
{
}

bool PrefLongValueItem::Consume(int64_t count)
{
    // Subtracting a negative count would raise the stored value, so only positive counts pass.
    if (count <= 0 || m_pplCount->Value() < count)
        return false;
    m_pplCount->SetValue(m_pplCount->Value() - count);
    return true;
}

void PrefLongValueItem::AddCount(int64_t count)
{
    if (count <= 0)
        return;
    m_pplCount->SetValue(SaturatingAdd(m_pplCount->Value(), count));
}

} // namespace zib
