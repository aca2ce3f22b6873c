#pragma once

#include <memory>
#include <string_view>

#include "data/prefs/PlayerPrefsContainer.hpp"
#include "engine/core/DateTime.hpp"

namespace zib {

// A stored date with its kind, kept as the decimal text of its 64-bit binary
// form (DateTime::ToBinary): a local date prints as a negative number and
// comes back as the same instant after a change of time zone.
class PlayerPrefsDateTime final : public PlayerPrefsContainer {
public:
    static std::shared_ptr<PlayerPrefsDateTime> Create(std::string_view key, DateTime defaultValue);

    const DateTime& Value() const { return m_dtValue; }
    void SetValue(DateTime value);

    std::string ToStoreText() const override;
    LocalDataValue ToLocalData() const override { return m_dtValue; }

private:
    PlayerPrefsDateTime(std::string_view key, DateTime value) : PlayerPrefsContainer(key), m_dtValue(value) {}
    bool ReadStoreText(std::string_view text) override;
    // A date entry is taken as it is; a text entry (how a cloud snapshot
    // brings dates) is read as "yyyy-MM-ddTHH:mm:ss", and one ending in "Z"
    // is a UTC time, turned into the device's local time.
    bool ReadLocalData(const LocalDataValue& entry) override;

    DateTime m_dtValue;
};

} // namespace zib
