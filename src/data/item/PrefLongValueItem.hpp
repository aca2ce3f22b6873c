#pragma once

#include <memory>

#include "data/prefs/PlayerPrefsLong.hpp"
#include "data/item/Item.hpp"

namespace zib {

// A well-known item whose count is its own stored value; every change is
// written through (or held back with the other stored values).
class PrefLongValueItem final : public Item {
public:
    PrefLongValueItem(int32_t id, std::shared_ptr<const ItemData> data, std::shared_ptr<PlayerPrefsLong> pplCount);

    int64_t Count() const override { return m_pplCount->Value(); }
    bool Consume(int64_t count) override;
    void AddCount(int64_t count) override;

private:
    std::shared_ptr<PlayerPrefsLong> m_pplCount;
};

} // namespace zib
