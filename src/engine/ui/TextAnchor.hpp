#pragma once

#include <cstdint>

namespace engine {

// Where content sits inside a rectangle: texts in their box, children in a
// layout group. Row-major from the top left, so value / 3 is the row (top,
// middle, bottom) and value % 3 the column (left, centre, right).
enum class TextAnchor : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0, 0.5 or 1 along x (left to right) for an anchor's column.
constexpr float HorizontalFraction(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// 0, 0.5 or 1 down from the top for an anchor's row.
constexpr float VerticalFractionFromTop(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

} // namespace engine
