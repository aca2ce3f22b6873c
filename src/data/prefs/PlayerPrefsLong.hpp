/*
 * Carries a 64-bit number between memory, the store's text and the local data table; the private
 * constructor makes outside code go through Create.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/prefs/PlayerPrefsContainer.hpp"

namespace zib {

// A stored 64-bit integer, kept as decimal text.
class PlayerPrefsLong final : public PlayerPrefsContainer {
public:
    static std::shared_ptr<PlayerPrefsLong> Create(std::string_view key, int64_t defaultValue);

    int64_t Value() const { return m_lValue; }
    void SetValue(int64_t value);

    std::string ToStoreText() const override;
    // Goes into the table as its 64-bit alternative even when small, so 5 is held there as int64_t
    // and not int32_t.
    LocalDataValue ToLocalData() const override { return m_lValue; }

private:
    PlayerPrefsLong(std::string_view key, int64_t value) : PlayerPrefsContainer(key), m_lValue(value) {}
    bool ReadStoreText(std::string_view text) override;
    bool ReadLocalData(const LocalDataValue& entry) override;

    int64_t m_lValue;
};

} // namespace zib
