#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class RectTransform;
class Text;
}

namespace zib {

// The HUD's score to beat: the stored top score until this run passes it, in a box sized to its digits.
class HighScore final : public Component {
public:
    // Scene values.
    engine::Ref<engine::RectTransform> i_rtfmHighScore;
    engine::Ref<engine::Text> i_txtTargetScore;

    // The box's width for a text of `characters` characters.
    static float WidthFor(size_t characters) { return 23.0f * static_cast<float>(characters) + 42.0f; }

    void Refresh();

protected:
    void Awake() override { Refresh(); }
    // Before the layout pass, so the box has its width in the frame its text changed.
    void LateUpdate() override { Refresh(); }
};

} // namespace zib
