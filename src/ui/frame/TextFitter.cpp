/*
 * Tries font sizes from the maximum down in steps of 2 until the text's preferred width fits or
 * the minimum is reached.
 */
#include "ui/frame/TextFitter.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace zib {

void TextFitter::Fit()
{
    auto* text = GetComponent<engine::Text>();
    const auto* rect = engine::RectTransform::Of(transform());
    if (!text || !rect)
        return;
    const float width = rect->width();
    if (text->text() == m_fittedText && width == m_fittedWidth)
        return;
    m_fittedText = std::string(text->text());
    m_fittedWidth = width;
    int size = i_nMaxSize;
    text->SetFontSize(size);
    while (size > i_nMinSize && text->preferredWidth() > width) {
        size -= 2;
        // From 31 with a minimum of 28: 29 is tried, then 27 is raised to 28 and the loop ends.
        text->SetFontSize(size < i_nMinSize ? i_nMinSize : size);
    }
}

} // namespace zib
