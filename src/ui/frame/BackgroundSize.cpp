/*
 * Sets the background's scale, the canvas scaler's match and the top bar's offset once, in Awake,
 * from the screen's width and height.
 */
#include "ui/frame/BackgroundSize.hpp"

#include "engine/core/Input.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"

namespace zib {

// The limits are tested from the tallest down and the first that fits wins: 1280 / 720 is about
// 1.78, which gives 1.1.
float BackgroundSize::BackgroundScale(float ratio)
{
    if (ratio >= 2.0f)
        return 1.19f;
    if (ratio >= 1.85f)
        return 1.0f;
    if (ratio >= 1.5f)
        return 1.1f;
    return 1.4f;
}

void BackgroundSize::Awake()
{
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    if (w <= 0.0f || h <= 0.0f)
        return;
    isHeightChk = w / h < 0.6f;
    if (m_bgT) {
        const float s = BackgroundScale(h / w);
        m_bgT->SetLocalScale({s, s, 0.0f});
    }
    if (m_cavasScaler)
        m_cavasScaler->SetMatchWidthOrHeight(isHeightChk ? 0.0f : 1.0f);
    // The shift is relative to the current position, so running this twice would lower the bar by
    // 100.
    if (m_topPos && w / h < 0.5f) {
        const engine::Vector2 at = m_topPos->anchoredPosition();
        m_topPos->SetAnchoredPositionY(at.y - 50.0f);
    }
}

} // namespace zib
