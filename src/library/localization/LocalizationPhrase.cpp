#include "library/localization/LocalizationPhrase.hpp"

namespace zib {

namespace {

std::string WithLineBreaks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

} // namespace

LocalizationPhrase::LocalizationPhrase(std::string_view text) : m_text(WithLineBreaks(text)) {}

LocalizationPhrase::LocalizationPhrase(std::string_view text, std::any obj)
    : m_text(WithLineBreaks(text)), m_obj(std::move(obj))
{
}

} // namespace zib
