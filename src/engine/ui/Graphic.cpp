/*
 * Works out a graphic's final colour, finds its rectangle and root canvas, and decides whether a
 * screen point hits it.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

Color Graphic::renderedColor() const
{
    Color c = m_color * m_tint;
    // Scales alpha only: an alpha of 0.5 with a renderer alpha of 0.5 is drawn at 0.25.
    c.a *= m_rendererAlpha;
    return c;
}

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(transform()); }

Canvas* Graphic::canvas() const
{
    Canvas* c = GetComponentInParent<Canvas>(true);
    return c ? c->rootCanvas() : nullptr;
}

bool Graphic::Raycast(Vector2 screen) const
{
    RectTransform* rt = rectTransform();
    return rt && Raycast(screen, rt->rect());
}

bool Graphic::Raycast(Vector2 screen, const Rect& localRect) const
{
    // Colour and alpha play no part here, so a fully faded graphic can still be hit.
    if (!m_raycastTarget || !isActiveAndEnabled())
        return false;
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screen, localRect);
}

void Graphic::LayoutInputChanged() const
{
    if (RectTransform* rt = rectTransform())
        rt->MarkLayoutInputChanged();
}

} // namespace engine
