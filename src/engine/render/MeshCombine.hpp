#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/math/Matrix4x4.hpp"

namespace engine {

class GameObject;
class Mesh;

// One mesh (or one of its sub-meshes) to put into a combined mesh, carried by
// a matrix into the combined mesh's space.
struct CombineInstance {
    std::shared_ptr<const Mesh> mesh;
    int subMeshIndex = -1; // -1: every sub-mesh
    Matrix4x4 transform;
};

// Joins static meshes into one, so that what never moves relative to its
// parent costs one draw instead of many.
class MeshCombine {
public:
    // Positions go through each matrix, normals through its inverse
    // transpose, and a mirroring matrix turns the triangles over so they keep
    // facing out. Colours are kept when any input has them (white for those
    // without); normals and texture coordinates when every input has them.
    // With mergeSubMeshes everything lands in one sub-mesh, else each instance
    // (sub-mesh) becomes a sub-mesh of its own, in order. Instances without a
    // mesh are skipped.
    static std::shared_ptr<Mesh> Combine(std::span<const CombineInstance> instances, bool mergeSubMeshes = true,
                                         std::string name = "Combined Mesh");

    // Static batching of a subtree: the mesh renderers on `root` and below
    // that are active, enabled and not batched yet are grouped by material;
    // each group becomes one mesh in root's space on a new child of root
    // ("Combined Mesh <material>") and the renderers it replaces are switched
    // off and marked. Returns how many renderers went into batches, so a second
    // call on the same subtree does nothing and returns 0. Colliders and the
    // objects themselves are untouched.
    static int CombineStatic(GameObject* root);
};

} // namespace engine
