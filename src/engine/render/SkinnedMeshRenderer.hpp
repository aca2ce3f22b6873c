#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

class Transform;

// Draws a mesh bent by a chain of bones. Each vertex follows its two bones
// (Mesh::boneWeights) from the pose the mesh was bound in (Mesh::bindposes)
// to where the bones are now. Bones that only turn and move (uniform scale at
// most) are blended as rigid motions, so a chain bent along an arc keeps the
// mesh on the arc between bones instead of cutting the corner; any other bone
// matrix falls back to a plain weighted sum. BoneChain builds and binds a
// chain along z for a straight mesh.
class SkinnedMeshRenderer : public Renderer {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return i_sharedMesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { i_sharedMesh = std::move(mesh); }
    // One per bind pose of the mesh. Copies of the object (Instantiate) follow
    // the copied bones.
    const std::vector<Ref<Transform>>& bones() const { return i_bones; }
    void SetBones(std::vector<Ref<Transform>> bones) { i_bones = std::move(bones); }

    // Writes the mesh as the bones pose it now, in this renderer's local
    // space, as a static mesh (no weights or bind poses) into `out`. False,
    // logged and `out` untouched, when the mesh, weights, bind poses and bones
    // do not fit together or a bone is gone.
    bool BakeMesh(Mesh& out) const;
    Bounds bounds() const override;

private:
    bool CheckBinding() const;

    std::shared_ptr<Mesh> i_sharedMesh;
    std::vector<Ref<Transform>> i_bones;
};

} // namespace engine
