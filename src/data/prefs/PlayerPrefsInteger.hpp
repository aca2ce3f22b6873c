#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/prefs/PlayerPrefsContainer.hpp"

namespace zib {

// A stored 32-bit integer, kept as decimal text ("-1", "0", "12").
class PlayerPrefsInteger final : public PlayerPrefsContainer {
public:
    // The only way to make one: reads the store (or the cloud table), writes, registers.
    static std::shared_ptr<PlayerPrefsInteger> Create(std::string_view key, int32_t defaultValue);

    int32_t Value() const { return m_nValue; }
    // Writes even when the value is the same.
    void SetValue(int32_t value);

    std::string ToStoreText() const override;
    LocalDataValue ToLocalData() const override { return m_nValue; }

private:
    PlayerPrefsInteger(std::string_view key, int32_t value) : PlayerPrefsContainer(key), m_nValue(value) {}
    bool ReadStoreText(std::string_view text) override;
    bool ReadLocalData(const LocalDataValue& entry) override;

    int32_t m_nValue;
};

} // namespace zib
