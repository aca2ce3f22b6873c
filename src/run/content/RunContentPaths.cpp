/*
 * Looks up each layer name first and assigns the run's own number only when the lookup comes back
 * negative.
 */
#include "run/content/RunContentPaths.hpp"

#include "engine/physics/LayerMask.hpp"

namespace zib {

void RunLayers::EnsureRunLayers()
{
    if (engine::LayerMask::NameToLayer("Ground") < 0)
        engine::LayerMask::SetLayerName(GROUND, "Ground");
    if (engine::LayerMask::NameToLayer("Character") < 0)
        engine::LayerMask::SetLayerName(CHARACTER, "Character");
}

} // namespace zib
