/*
 * Holds the sprite and fill settings of an image and turns them into the outline of the area that
 * shows. FillPolygon starts from the node's current rectangle on each call and keeps no result, so
 * changing the fill needs no layout. A sprite of another size does, because the preferred size
 * comes from it.
 */
#include "engine/ui/Image.hpp"

#include "engine/core/GameObject.hpp"

#include "engine/ui/RectTransform.hpp"

namespace engine {

void Image::SetSprite(Sprite s)
{
    // Compared before the move, while m_sprite still holds the old sprite.
    bool sizeChanged = s.size() != m_sprite.size();
    m_sprite = std::move(s);
    if (sizeChanged)
        LayoutInputChanged();
}

// NaN fails the `> 0` test and so ends up as 0.
void Image::SetFillAmount(float amount) { m_fillAmount = amount > 0.0f ? Mathf::Min(amount, 1.0f) : 0.0f; }

namespace {

// Where a ray from the rectangle's centre at `degrees` leaves it.
Vector2 EdgePoint(const Rect& r, float degrees)
{
    Vector2 c = r.center();
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    float rad = degrees * Mathf::Deg2Rad;
    float dx = Mathf::Cos(rad), dy = Mathf::Sin(rad);
    float tx = Mathf::Abs(dx) > 1e-6f ? hw / Mathf::Abs(dx) : Mathf::Infinity;
    float ty = Mathf::Abs(dy) > 1e-6f ? hh / Mathf::Abs(dy) : Mathf::Infinity;
    // The ray leaves through whichever side it reaches first. For a 200 by 100 rectangle at 45
    // degrees, tx is about 141 and ty about 71, so it leaves through the top, 50 right of and 50
    // above the centre.
    float t = Mathf::Min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

} // namespace

void Image::FillPolygon(std::vector<Vector2>& out) const
{
    out.clear();
    auto* rt = RectTransform::Of(transform());
    if (!rt)
        return;
    const Rect r = rt->rect();
    if (m_type != Type::Filled || m_fillAmount >= 1.0f) {
        out.push_back({r.xMin(), r.yMin()});
        out.push_back({r.xMin(), r.yMax()});
        out.push_back({r.xMax(), r.yMax()});
        out.push_back({r.xMax(), r.yMin()});
        return;
    }
    if (m_fillAmount <= 0.0f)
        return;
    float x0 = r.xMin(), x1 = r.xMax(), y0 = r.yMin(), y1 = r.yMax();
    switch (m_fillMethod) {
    // An origin other than Right grows from the left. With x from 0 to 200 and a fill of 0.25,
    // Left shows 0 to 50 and Right 150 to 200.
    case FillMethod::Horizontal:
        if (m_fillOrigin == FillOrigin::Right)
            x0 = x1 - r.width * m_fillAmount;
        else
            x1 = x0 + r.width * m_fillAmount;
        break;
    // An origin other than Top, including the default Left, grows from the bottom.
    case FillMethod::Vertical:
        if (m_fillOrigin == FillOrigin::Top)
            y0 = y1 - r.height * m_fillAmount;
        else
            y1 = y0 + r.height * m_fillAmount;
        break;
    case FillMethod::Radial360: {
        float start = 0.0f;
        switch (m_fillOrigin) {
        case FillOrigin::Right: start = 0.0f; break;
        case FillOrigin::Top: start = 90.0f; break;
        case FillOrigin::Left: start = 180.0f; break;
        case FillOrigin::Bottom: start = 270.0f; break;
        }
        // Angles grow counter-clockwise; a clockwise pie sweeps the other way.
        const float dir = m_fillClockwise ? -1.0f : 1.0f;
        const float sweep = 360.0f * m_fillAmount;
        const Vector2 c = r.center();
        const float diag = Mathf::Atan2(r.height * 0.5f, r.width * 0.5f) * Mathf::Rad2Deg;
        // Same order as `corners` below, since one index is used for both arrays.
        const float cornerAngles[4] = {diag, 180.0f - diag, 180.0f + diag, 360.0f - diag};
        const Vector2 corners[4] = {{x1, y1}, {x0, y1}, {x0, y0}, {x1, y0}};
        // Corners the sweep passes, ordered by how far along the sweep they lie.
        float travelled[4];
        int order[4];
        int count = 0;
        for (int i = 0; i < 4; ++i) {
            float t = Mathf::Repeat((cornerAngles[i] - start) * dir, 360.0f);
            // A corner exactly at either end of the sweep is skipped because EdgePoint already
            // yields that point.
            if (t <= 0.0f || t >= sweep)
                continue;
            int j = count++;
            // Insertion sort by distance travelled. On a square filled 0.25 clockwise from the
            // top, the upper right corner lies at 45 of 90 degrees and is kept; the others lie at
            // 135, 225 and 315 and are dropped.
            while (j > 0 && travelled[j - 1] > t) {
                travelled[j] = travelled[j - 1];
                order[j] = order[j - 1];
                --j;
            }
            travelled[j] = t;
            order[j] = i;
        }
        out.push_back(c);
        out.push_back(EdgePoint(r, start));
        for (int k = 0; k < count; ++k)
            out.push_back(corners[order[k]]);
        out.push_back(EdgePoint(r, start + dir * sweep));
        return;
    }
    }
    out.push_back({x0, y0});
    out.push_back({x0, y1});
    out.push_back({x1, y1});
    out.push_back({x1, y0});
}

} // namespace engine
