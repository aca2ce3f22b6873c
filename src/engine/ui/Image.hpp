#pragma once

#include <vector>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/LayoutInterfaces.hpp"
#include "engine/ui/Sprite.hpp"

namespace engine {

// A sprite (or a plain colour when it has none) stretched over the node's
// rectangle. A filled image shows only a part of it: a bar growing from one
// side (horizontal, vertical) or a pie growing around the centre (radial 360),
// for gauges and timers. A sliced image keeps its sprite's borders at their
// pixel size and stretches only the middle (panels and buttons of any size).
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Filled, Sliced };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Fill origins: Horizontal uses Left/Right, Vertical Bottom/Top, Radial360 any
    // (the side the pie starts from).
    enum class FillOrigin { Left, Right, Bottom, Top };

    const Sprite& sprite() const { return m_sprite; }
    void SetSprite(Sprite s);
    Type type() const { return m_type; }
    void SetType(Type t) { m_type = t; }
    FillMethod fillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod m) { m_fillMethod = m; }
    FillOrigin fillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(FillOrigin o) { m_fillOrigin = o; }
    float fillAmount() const { return m_fillAmount; }
    // Clamped to 0..1 (a NaN counts as 0).
    void SetFillAmount(float amount);
    bool fillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool cw) { m_fillClockwise = cw; }

    // The visible area in local coordinates, as a convex polygon in order
    // (empty when nothing shows). The renderer draws it; a simple or sliced
    // image gives its four corners.
    void FillPolygon(std::vector<Vector2>& out) const;

    // Its preferred size is the sprite's pixel size.
    float minWidth() const override { return 0.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredWidth() const override { return static_cast<float>(m_sprite.width()); }
    float preferredHeight() const override { return static_cast<float>(m_sprite.height()); }

private:
    Sprite m_sprite;
    Type m_type = Type::Simple;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    FillOrigin m_fillOrigin = FillOrigin::Left;
    float m_fillAmount = 1.0f;
    bool m_fillClockwise = true;
};

} // namespace engine
