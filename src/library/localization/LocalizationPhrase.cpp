/*
 * Holds a text either owned, with m_text viewing m_own, or borrowed, with m_text viewing memory
 * that someone else must keep alive; m_owned tells which. Copies and moves point an owned view at
 * their own string and leave a borrowed one alone.
 */
#include "library/localization/LocalizationPhrase.hpp"

#include <cstring>
#include <utility>

namespace zib {

size_t LocalizationPhrase::RewriteLineBreaks(char* text, size_t length)
{
    // Up to the first backslash nothing moves.
    const void* first = length == 0 ? nullptr : std::memchr(text, '\\', length);
    if (!first)
        return length;
    // out trails i, so writing never overtakes reading. The four characters a, backslash, n, b
    // become three. A backslash at the very end is kept.
    size_t out = static_cast<size_t>(static_cast<const char*>(first) - text);
    for (size_t i = out; i < length; ++i) {
        if (text[i] == '\\' && i + 1 < length && text[i + 1] == 'n') {
            text[out++] = '\n';
            ++i;
        } else {
            text[out++] = text[i];
        }
    }
    return out;
}

LocalizationPhrase::LocalizationPhrase(std::string_view text) : m_own(text), m_owned(true)
{
    // The view is set only after the resize, so it has the shortened length.
    m_own.resize(RewriteLineBreaks(m_own.data(), m_own.size()));
    PointAtOwn();
}

LocalizationPhrase::LocalizationPhrase(std::string_view text, std::any obj) : LocalizationPhrase(text)
{
    m_obj = std::move(obj);
}

LocalizationPhrase LocalizationPhrase::Borrowed(std::string_view rewrittenText)
{
    LocalizationPhrase phrase;
    phrase.m_text = rewrittenText;
    return phrase;
}

LocalizationPhrase::LocalizationPhrase(const LocalizationPhrase& o)
    : m_own(o.m_own), m_text(o.m_text), m_owned(o.m_owned), m_obj(o.m_obj)
{
    if (m_owned)
        PointAtOwn();
}

LocalizationPhrase::LocalizationPhrase(LocalizationPhrase&& o) noexcept
    : m_own(std::move(o.m_own)), m_text(o.m_text), m_owned(o.m_owned), m_obj(std::move(o.m_obj))
{
    // Short strings may be stored inside the object itself, so even a moved string can have a new
    // address.
    if (m_owned)
        PointAtOwn();
    o.m_own.clear();
    o.m_text = {};
}

LocalizationPhrase& LocalizationPhrase::operator=(const LocalizationPhrase& o)
{
    if (this != &o) {
        // Copying first means that a failed allocation leaves this phrase unchanged.
        LocalizationPhrase copy(o);
        *this = std::move(copy);
    }
    return *this;
}

LocalizationPhrase& LocalizationPhrase::operator=(LocalizationPhrase&& o) noexcept
{
    if (this != &o) {
        m_own = std::move(o.m_own);
        m_text = o.m_text;
        m_owned = o.m_owned;
        m_obj = std::move(o.m_obj);
        if (m_owned)
            PointAtOwn();
        o.m_own.clear();
        o.m_text = {};
    }
    return *this;
}

} // namespace zib
