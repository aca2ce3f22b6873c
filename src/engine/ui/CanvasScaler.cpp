/*
 * Turns scaling settings and a screen size into a canvas scale. An accepted setter stores its
 * value first and then calls Changed, because the canvas on the same object calls back into
 * ComputeScaleFactor. Refused values return before either step.
 */
#include "engine/ui/CanvasScaler.hpp"

#include "engine/core/GameObject.hpp"

#include <cmath>

#include "engine/ui/Canvas.hpp"

namespace engine {

void CanvasScaler::Changed()
{
    // A builder that reads sizes right after setting the scaler sees them applied.
    if (Canvas* c = GetComponent<Canvas>())
        c->UpdateSize();
}

void CanvasScaler::SetUiScaleMode(ScaleMode m)
{
    m_mode = m;
    Changed();
}

void CanvasScaler::SetReferenceResolution(Vector2 r)
{
    if (!(r.x > 0.0f) || !(r.y > 0.0f))
        return;
    m_referenceResolution = r;
    Changed();
}

void CanvasScaler::SetMatchWidthOrHeight(float match)
{
    m_match = Mathf::Clamp01(match);
    Changed();
}

void CanvasScaler::SetScaleFactor(float s)
{
    if (!(s > 0.0f))
        return;
    m_scaleFactor = s;
    Changed();
}

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize) const
{
    if (m_mode == ScaleMode::ConstantPixelSize)
        return m_scaleFactor;
    if (!(screenSize.x > 0.0f) || !(screenSize.y > 0.0f))
        return 1.0f;
    float logWidth = std::log2(screenSize.x / m_referenceResolution.x);
    float logHeight = std::log2(screenSize.y / m_referenceResolution.y);
    // With reference 720 x 1280, a 1440 x 1280 screen gives logs 1 and 0, so match 0.5 yields
    // 2^0.5, about 1.41.
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, m_match));
}

} // namespace engine
