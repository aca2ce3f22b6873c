#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/ui/Color.hpp"
#include "engine/ui/Rect.hpp"

namespace engine {

class Canvas;
class RectTransform;

// Something a canvas draws in its node's rectangle: the base of Image and Text.
// It is a raycast target (receives pointer hits) unless told otherwise; a
// transparent graphic still catches hits, which is how full-screen blockers
// work. Disabling the component hides it and stops its hits.
class Graphic : public Component {
public:
    Color color() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    bool raycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool on) { m_raycastTarget = on; }

    // Set by a selectable that shows its state on this graphic; multiplies the colour.
    Color tint() const { return m_tint; }
    void SetTint(Color c) { m_tint = c; }
    // A fade the owner widget controls without touching the colour (a toggle's check mark).
    float rendererAlpha() const { return m_rendererAlpha; }
    void SetRendererAlpha(float a) { m_rendererAlpha = Mathf::Clamp01(a); }
    // What is drawn: colour times tint, times the renderer alpha.
    Color renderedColor() const;

    RectTransform* rectTransform() const;
    // The root canvas above (or on) this node.
    Canvas* canvas() const;

    // True when the graphic takes a pointer hit at this screen point: enabled,
    // on an active node, a raycast target, and the point inside its rectangle.
    virtual bool Raycast(Vector2 screen) const;
    // The same with the node's rectangle already known.
    bool Raycast(Vector2 screen, const Rect& localRect) const;

protected:
    void OnEnable() override { LayoutInputChanged(); }
    void OnDisable() override { LayoutInputChanged(); }
    // Tells layouts around the node that this graphic's preferred size may have changed.
    void LayoutInputChanged() const;

private:
    Color m_color = Color::white();
    Color m_tint = Color::white();
    float m_rendererAlpha = 1.0f;
    bool m_raycastTarget = true;
};

} // namespace engine
