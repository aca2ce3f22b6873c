/*
 * Holds one date behind a store key and fills it from either the store's decimal text or an entry
 * of the local data table. Both readers answer false for input they cannot use and leave the
 * current date, at first the default, untouched.
 */
#include "data/prefs/PlayerPrefsDateTime.hpp"

#include "engine/core/StrCat.hpp"
#include "library/util/NumberText.hpp"

namespace zib {

std::shared_ptr<PlayerPrefsDateTime> PlayerPrefsDateTime::Create(std::string_view key, DateTime defaultValue)
{
    std::shared_ptr<PlayerPrefsDateTime> value(new PlayerPrefsDateTime(key, defaultValue));
    Initialize(value);
    return value;
}

void PlayerPrefsDateTime::SetValue(DateTime value)
{
    m_dtValue = value;
    SaveToPlayerPrefs();
}

std::string PlayerPrefsDateTime::ToStoreText() const { return StrCat(m_dtValue.ToBinary()); }

bool PlayerPrefsDateTime::ReadStoreText(std::string_view text)
{
    std::optional<int64_t> bits = NumberText::ParseInt64(text);
    if (!bits)
        return false;
    // A number that parses can still be no valid date, so this second check is needed.
    std::optional<DateTime> date = DateTime::FromBinary(*bits);
    if (date)
        m_dtValue = *date;
    return date.has_value();
}

bool PlayerPrefsDateTime::ReadLocalData(const LocalDataValue& entry)
{
    if (const DateTime* d = std::get_if<DateTime>(&entry)) {
        m_dtValue = *d;
        return true;
    }
    if (const std::string* s = std::get_if<std::string>(&entry)) {
        std::optional<DateTime> date = DateTime::TryParseIso(*s);
        if (!date)
            return false;
        // Text marked as UTC moves to local time: 12:00:00Z becomes 14:00 on a device at UTC+2.
        m_dtValue = date->Kind() == DateTimeKind::Utc ? date->ToLocalTime() : *date;
        return true;
    }
    return false;
}

} // namespace zib
