#pragma once

#include "engine/math/Mathf.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {

// An axis-aligned rectangle: position of its lower-left corner and its size
// (y up, like the screen and the UI).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax)
    {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Edges included, so a point on the border of two touching widgets is in both
    // and the one on top wins.
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool Overlaps(const Rect& o) const
    {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    // The common part; empty (zero size) when they do not overlap.
    static Rect Intersect(const Rect& a, const Rect& b)
    {
        float x0 = Mathf::Max(a.xMin(), b.xMin());
        float y0 = Mathf::Max(a.yMin(), b.yMin());
        float x1 = Mathf::Min(a.xMax(), b.xMax());
        float y1 = Mathf::Min(a.yMax(), b.yMax());
        if (x1 < x0)
            x1 = x0;
        if (y1 < y0)
            y1 = y0;
        return MinMax(x0, y0, x1, y1);
    }

    bool operator==(const Rect& o) const
    {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
    bool operator!=(const Rect& o) const { return !(*this == o); }
};

} // namespace engine
