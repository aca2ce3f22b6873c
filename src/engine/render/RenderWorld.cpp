/*
 * Looks the world up through the current runtime on every call.
 */
#include "engine/render/RenderWorld.hpp"

#include "engine/core/Runtime.hpp"

namespace engine {

RenderWorld& RenderWorld::Current() { return Runtime::Current().Module<RenderWorld>(); }

} // namespace engine
