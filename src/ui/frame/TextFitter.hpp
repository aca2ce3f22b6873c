#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// Keeps a one-line label inside its rectangle in every language: when the text is wider than the rectangle its
// font size steps down, no lower than i_nMinSize (a ribbon's title, a tab's name). It works again only when
// the text or the rectangle's width changes.
class TextFitter final : public Component {
public:
    // Scene values: the size the label is drawn at when it fits, and the smallest it may become.
    int i_nMaxSize = 44;
    int i_nMinSize = 28;

    // Fits now (a screen that reads the size in the frame it set the text).
    void Fit();

protected:
    void LateUpdate() override { Fit(); }

private:
    std::string m_fittedText;
    float m_fittedWidth = -1.0f;
};

} // namespace zib
