#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/math/Quaternion.hpp"

namespace engine {

class Mesh;
class SkinnedMeshRenderer;
class Transform;

// The bone chain that bends a straight mesh (a track section laid along z):
// bones spaced along z, every vertex bound to the two bones around its z
// with shares by its distance to each. Turning and moving the bones then bends
// the mesh; SkinnedMeshRenderer::BakeMesh freezes the result.
class BoneChain {
public:
    // `count` bones (at least 2) as children of `parent`, named prefix and a
    // three-digit number from 001 ("Bone001", "Bone002", ...), evenly from
    // zStart to zEnd along the parent's local z, each turned to `restRotation`
    // (local). The rest rotation is the bind pose the bent pose is measured
    // from: give the one whose axes the bones are later posed by, or a bent
    // chain folds its mesh onto a line. Empty (logged) for a count below 2 or
    // above 999.
    static std::vector<Ref<Transform>> CreateBones(Transform* parent, int count, float zStart, float zEnd,
                                                   const Quaternion& restRotation, std::string_view prefix = "Bone");

    // Binds `mesh` (vertices in `renderer`'s local space) to the bones as they
    // stand now: bind poses from their current pose, and for each vertex the
    // two bones whose z (in the mesh's space) enclose its z, shared linearly;
    // vertices beyond the ends follow the end bone. Gives the renderer the
    // mesh and bones. False (logged, nothing changed) unless the bones are
    // alive and their z strictly increases along the chain.
    static bool Bind(SkinnedMeshRenderer& renderer, const std::shared_ptr<Mesh>& mesh,
                     std::vector<Ref<Transform>> bones);
};

} // namespace engine
