/*
 * Looks the mesh up through the sibling MeshFilter on every call, so a swapped mesh shows in the
 * bounds at once.
 */
#include "engine/render/MeshRenderer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/MeshFilter.hpp"

namespace engine {

const Mesh* MeshRenderer::mesh() const
{
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh().get() : nullptr;
}

Bounds MeshRenderer::bounds() const
{
    const Mesh* m = mesh();
    const Transform* t = transform();
    if (!t)
        return {};
    // Without a mesh the box is a point at the object's position.
    if (!m)
        return Bounds(t->position(), Vector3::zero());
    return m->bounds().Transformed(t->localToWorldMatrix());
}

} // namespace engine
