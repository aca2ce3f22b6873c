#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class RectTransform;
}

namespace zib {

// A panel of lobby buttons that folds out and back: its height moves between the shrunk and the expanded size
// over i_fTargetTime. A press while it moves turns it back from where it stands, taking as long as it had run.
class Menu final : public Component {
public:
    // Scene values.
    engine::Ref<engine::RectTransform> i_rtfmExpand;
    float i_fShrinkSize = 0.0f;
    float i_fExpandSize = 0.0f;
    float i_fTargetTime = 0.2f;

    bool m_bExpand = false;
    float m_fRemainTime = 0.0f;
    float m_fDistance = 0.0f;

    // Folded, at rest.
    void Init();
    void OnClick();
    // The height, kept between the two sizes (the width is kept).
    void SetSize(float f);

protected:
    void Start() override { Init(); }
    void OnEnable() override { Init(); }
    void Update() override;
};

} // namespace zib
