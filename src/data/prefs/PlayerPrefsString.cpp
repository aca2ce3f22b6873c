/*
 * Keeps a stored text value exactly as given, filled from the store or cloud table at creation and
 * handed on for writing at each change.
 */
#include "data/prefs/PlayerPrefsString.hpp"

#include "engine/core/StrCat.hpp"

namespace zib {

std::shared_ptr<PlayerPrefsString> PlayerPrefsString::Create(std::string_view key, std::string_view defaultValue)
{
    std::shared_ptr<PlayerPrefsString> value(new PlayerPrefsString(key, defaultValue));
    Initialize(value);
    return value;
}

// A 100-byte text that exceeds the capacity reserves at least 166 bytes (100 + 50 + 16).
void PlayerPrefsString::SetValue(std::string_view value)
{
    // A record that grows (a count gains a digit) gets room to grow again, so the next rewrites reuse it.
    if (value.size() > m_strValue.capacity())
        m_strValue.reserve(value.size() + value.size() / 2 + 16);
    m_strValue.assign(value);
    // Must follow the assignment, since the manager may write the text at once.
    SaveToPlayerPrefs();
}

bool PlayerPrefsString::ReadStoreText(std::string_view text)
{
    m_strValue.assign(text);
    // Any text converts, even an empty one, so the default survives only when no entry exists.
    return true;
}

bool PlayerPrefsString::ReadLocalData(const LocalDataValue& entry)
{
    struct Visitor {
        std::string operator()(int32_t v) const { return StrCat(v); }
        std::string operator()(int64_t v) const { return StrCat(v); }
        std::string operator()(const DateTime& d) const { return d.ToIsoString(); }
        std::string operator()(const std::string& s) const { return s; }
    };
    m_strValue = std::visit(Visitor{}, entry);
    return true;
}

} // namespace zib
