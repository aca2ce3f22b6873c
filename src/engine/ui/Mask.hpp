#pragma once

#include "engine/core/Component.hpp"

namespace engine {

// Clips its node's children, for drawing and for hits, to the shape of the
// graphic on the same node (its rectangle). Without a graphic on the node it
// clips nothing. The graphic itself can be left undrawn (showMaskGraphic off)
// and still catches hits.
class Mask : public Component {
public:
    bool showMaskGraphic() const { return m_showMaskGraphic; }
    void SetShowMaskGraphic(bool show) { m_showMaskGraphic = show; }
    // True when it clips now: enabled, on an active node with an enabled graphic.
    bool IsClipping() const;

private:
    bool m_showMaskGraphic = true;
};

} // namespace engine
