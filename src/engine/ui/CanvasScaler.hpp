#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {

// Decides how many screen pixels one UI unit takes on its canvas. Screens are
// authored for a portrait phone of kReferenceResolution units; on another
// screen the scale follows its width (match 0), its height (match 1) or a blend
// taken in log space, so halfway between a screen twice as wide and one twice
// as high gives a scale of 1:
//   scale = 2 ^ lerp(log2(screenW / refW), log2(screenH / refH), match)
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    static constexpr Vector2 kReferenceResolution{720.0f, 1280.0f};

    ScaleMode uiScaleMode() const { return m_mode; }
    void SetUiScaleMode(ScaleMode m);
    Vector2 referenceResolution() const { return m_referenceResolution; }
    // Sizes of zero or less are refused (kept as they were).
    void SetReferenceResolution(Vector2 r);
    float matchWidthOrHeight() const { return m_match; }
    // Clamped to 0..1.
    void SetMatchWidthOrHeight(float match);
    // The scale in ConstantPixelSize mode (above 0).
    float scaleFactor() const { return m_scaleFactor; }
    void SetScaleFactor(float s);

    float ComputeScaleFactor(Vector2 screenSize) const;

private:
    void Changed();

    ScaleMode m_mode = ScaleMode::ScaleWithScreenSize;
    Vector2 m_referenceResolution = kReferenceResolution;
    float m_match = 0.0f;
    float m_scaleFactor = 1.0f;
};

} // namespace engine
