/*
 * Keeps one 64-bit integer behind a store key, with memory set before each save. Create hands
 * Initialize a finished object, because virtual calls made from the base constructor would not
 * reach the readers defined here.
 */
#include "data/prefs/PlayerPrefsLong.hpp"

#include "engine/core/StrCat.hpp"
#include "library/util/NumberText.hpp"

namespace zib {

std::shared_ptr<PlayerPrefsLong> PlayerPrefsLong::Create(std::string_view key, int64_t defaultValue)
{
    std::shared_ptr<PlayerPrefsLong> value(new PlayerPrefsLong(key, defaultValue));
    Initialize(value);
    return value;
}

void PlayerPrefsLong::SetValue(int64_t value)
{
    m_lValue = value;
    SaveToPlayerPrefs();
}

std::string PlayerPrefsLong::ToStoreText() const { return StrCat(m_lValue); }

bool PlayerPrefsLong::ReadStoreText(std::string_view text)
{
    std::optional<int64_t> v = NumberText::ParseInt64(text);
    if (v)
        m_lValue = *v;
    return v.has_value();
}

bool PlayerPrefsLong::ReadLocalData(const LocalDataValue& entry)
{
    // A 32-bit entry widens without loss, so no range test is needed; a text entry takes the same
    // parser as the store.
    if (const int32_t* i = std::get_if<int32_t>(&entry)) {
        m_lValue = *i;
        return true;
    }
    if (const int64_t* l = std::get_if<int64_t>(&entry)) {
        m_lValue = *l;
        return true;
    }
    if (const std::string* s = std::get_if<std::string>(&entry))
        return ReadStoreText(*s);
    return false;
}

} // namespace zib
