/*
 * Keeps one 32-bit integer in step with the store: SetValue changes memory first and then saves,
 * and the two readers fill it from decimal text or from a table entry. A failed read leaves the
 * number as it was.
 */
#include "data/prefs/PlayerPrefsInteger.hpp"

#include <limits>

#include "engine/core/StrCat.hpp"
#include "library/util/NumberText.hpp"

namespace zib {

std::shared_ptr<PlayerPrefsInteger> PlayerPrefsInteger::Create(std::string_view key, int32_t defaultValue)
{
    std::shared_ptr<PlayerPrefsInteger> value(new PlayerPrefsInteger(key, defaultValue));
    Initialize(value);
    return value;
}

void PlayerPrefsInteger::SetValue(int32_t value)
{
    m_nValue = value;
    SaveToPlayerPrefs();
}

std::string PlayerPrefsInteger::ToStoreText() const { return StrCat(m_nValue); }

bool PlayerPrefsInteger::ReadStoreText(std::string_view text)
{
    std::optional<int32_t> v = NumberText::ParseInt32(text);
    if (v)
        m_nValue = *v;
    return v.has_value();
}

bool PlayerPrefsInteger::ReadLocalData(const LocalDataValue& entry)
{
    if (const int32_t* i = std::get_if<int32_t>(&entry)) {
        m_nValue = *i;
        return true;
    }
    if (const int64_t* l = std::get_if<int64_t>(&entry)) {
        // The range test comes before the cast, which would otherwise change the value silently:
        // an entry of 3000000000 is refused and the old number stays, while 2147483647 still fits.
        if (*l < std::numeric_limits<int32_t>::min() || *l > std::numeric_limits<int32_t>::max())
            return false;
        m_nValue = static_cast<int32_t>(*l);
        return true;
    }
    if (const std::string* s = std::get_if<std::string>(&entry))
        return ReadStoreText(*s);
    return false;
}

} // namespace zib
