/*
 * Carries a text between its owner, the store and the local data table, with no conversion on the
 * way out. Outside code gets an instance from Create, as the constructor is private.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "data/prefs/PlayerPrefsContainer.hpp"

namespace zib {

// A stored text (may be empty), kept as it is.
class PlayerPrefsString final : public PlayerPrefsContainer {
public:
    static std::shared_ptr<PlayerPrefsString> Create(std::string_view key, std::string_view defaultValue);

    // Refers to the live member: copy it to keep the old text across a SetValue.
    const std::string& Value() const { return m_strValue; }
    void SetValue(std::string_view value);

    std::string ToStoreText() const override { return m_strValue; }
    LocalDataValue ToLocalData() const override { return m_strValue; }

private:
    PlayerPrefsString(std::string_view key, std::string_view value) : PlayerPrefsContainer(key), m_strValue(value) {}
    bool ReadStoreText(std::string_view text) override;
    bool ReadLocalData(const LocalDataValue& entry) override;

    std::string m_strValue;
};

} // namespace zib
