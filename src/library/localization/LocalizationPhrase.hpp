#pragma once

#include <any>
#include <string>
#include <string_view>

#include "library/GameNamespace.hpp"

namespace zib {

// One display text, or one asset (a picture, a clip) for phrases that carry one.
class LocalizationPhrase {
public:
    // Every backslash followed by the letter n becomes a line feed, so table
    // cells can hold line breaks. The phrase keeps its own copy.
    explicit LocalizationPhrase(std::string_view text);
    LocalizationPhrase(std::string_view text, std::any obj);
    // A text already rewritten and kept by the phrase's owner (the store's
    // block of a whole table): nothing is copied.
    static LocalizationPhrase Borrowed(std::string_view rewrittenText);

    LocalizationPhrase(const LocalizationPhrase& o);
    LocalizationPhrase(LocalizationPhrase&& o) noexcept;
    LocalizationPhrase& operator=(const LocalizationPhrase& o);
    LocalizationPhrase& operator=(LocalizationPhrase&& o) noexcept;

    std::string_view Text() const { return m_text; }
    // The asset, empty for text phrases. Holders test its type with
    // std::any_cast (for example std::shared_ptr<Sprite>).
    const std::any& Object() const { return m_obj; }

    // Rewrites "\n" escapes into line feeds in place, in one pass; returns
    // the new length.
    static size_t RewriteLineBreaks(char* text, size_t length);

private:
    LocalizationPhrase() = default;
    void PointAtOwn() { m_text = m_own; }

    std::string m_own;       // empty for a borrowed text
    std::string_view m_text; // m_own, or the owner's text
    bool m_owned = false;
    std::any m_obj;
};

} // namespace zib
