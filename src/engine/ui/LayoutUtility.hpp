#pragma once

#include "engine/ui/RectTransform.hpp"

namespace engine {

// Reads the combined layout sizes of a node from its layout elements (see
// ILayoutElement): per property, the highest priority element with a value of
// zero or more wins, and the largest value among equals. Preferred is never
// below min.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    // True when an enabled layout element of the node asks to be left out.
    static bool IgnoresLayout(const RectTransform& rect);
};

} // namespace engine
