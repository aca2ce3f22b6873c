#include "engine/ui/Mask.hpp"

#include "engine/core/GameObject.hpp"

#include "engine/ui/Graphic.hpp"

namespace engine {

bool Mask::IsClipping() const
{
    if (!isActiveAndEnabled())
        return false;
    const Graphic* g = GetComponent<Graphic>();
    return g && g->isActiveAndEnabled();
}

} // namespace engine
