#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class CanvasScaler;
class RectTransform;
}

namespace zib {

// Fits a canvas to the screen's shape when it is created: the canvas scaler follows the width on a phone
// (width over height below 0.6) and the height on anything squarer (a tablet), so a 720 x 1280 screen always
// fits whole; the background grows or shrinks to cover the screen; and on very tall screens (below 0.5) the
// lobby's top bar comes down 50 units, clear of the notch. Each reference is optional.
class BackgroundSize final : public Component {
public:
    // Scene values.
    engine::Ref<engine::RectTransform> m_bgT;
    engine::Ref<engine::CanvasScaler> m_cavasScaler;
    engine::Ref<engine::RectTransform> m_topPos;

    // Computed: the screen is narrower than 0.6 of its height.
    bool isHeightChk = false;

    // The background's scale for a screen of height over width `ratio`.
    static float BackgroundScale(float ratio);

protected:
    void Awake() override;
};

} // namespace zib
