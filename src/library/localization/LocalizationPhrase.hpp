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
    // cells can hold line breaks.
    explicit LocalizationPhrase(std::string_view text);
    LocalizationPhrase(std::string_view text, std::any obj);

    const std::string& Text() const { return m_text; }
    // The asset, empty for text phrases. Holders test its type with
    // std::any_cast (for example std::shared_ptr<Sprite>).
    const std::any& Object() const { return m_obj; }

private:
    std::string m_text;
    std::any m_obj;
};

} // namespace zib
