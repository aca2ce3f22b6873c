#pragma once

#include "engine/core/Component.hpp"

namespace engine {

// Clips its node's children, for drawing and for hits, to the node's rectangle;
// needs no graphic (the usual viewport of a scroll view).
class RectMask2D : public Component {
public:
    bool IsClipping() const { return isActiveAndEnabled(); }
};

} // namespace engine
