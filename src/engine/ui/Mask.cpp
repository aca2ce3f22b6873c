/*
 * Decides whether a mask takes effect now, which needs both this component and the node's first
 * graphic active and enabled.
 */
#include "engine/ui/Mask.hpp"

#include "engine/core/GameObject.hpp"

#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

bool Mask::IsClipping() const
{
    if (!isActiveAndEnabled())
        return false;
    const RectTransform* rt = RectTransform::Of(transform());
    const Graphic* g = rt ? rt->parts().graphic : nullptr;
    return g && !g->IsDestroyed() && g->isActiveAndEnabled();
}

} // namespace engine
