/*
 * Builds a row of bones along z and skins a mesh to it. CreateBones spaces the bones evenly under
 * a parent; Bind finds where bones stand in the mesh's space, shares each vertex between the two
 * around its z, and hands mesh and bones to the renderer. Bind takes the bones' present pose as
 * the rest pose, so they must be in place before it is called.
 */
#include "engine/render/BoneChain.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"

namespace engine {

std::vector<Ref<Transform>> BoneChain::CreateBones(Transform* parent, int count, float zStart, float zEnd,
                                                   const Quaternion& restRotation, std::string_view prefix)
{
    std::vector<Ref<Transform>> bones;
    // Two is the least that the division by count - 1 allows, and 999 the most that three digits
    // can number.
    if (count < 2 || count > 999) {
        Log::Error("BoneChain: a chain needs 2 to 999 bones, not ", count);
        return bones;
    }
    bones.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Numbers start at 1 and keep leading zeros: i = 11 gives "012".
        char digits[4] = {static_cast<char>('0' + (i + 1) / 100), static_cast<char>('0' + (i + 1) / 10 % 10),
                          static_cast<char>('0' + (i + 1) % 10), 0};
        GameObject* bone = GameObject::Create(StrCat(prefix, digits), parent);
        float t = static_cast<float>(i) / static_cast<float>(count - 1);
        bone->transform()->SetLocalPosition({0.0f, 0.0f, zStart + (zEnd - zStart) * t});
        bone->transform()->SetLocalRotation(restRotation);
        bones.emplace_back(bone->transform());
    }
    return bones;
}

bool BoneChain::Bind(SkinnedMeshRenderer& renderer, const std::shared_ptr<Mesh>& mesh,
                     std::vector<Ref<Transform>> bones)
{
    const std::string owner = renderer.gameObject() ? renderer.gameObject()->name() : std::string();
    if (!mesh || bones.size() < 2) {
        Log::Error("BoneChain on '", owner, "': binding needs a mesh and at least two bones");
        return false;
    }
    const Matrix4x4 meshToWorld = renderer.transform()->localToWorldMatrix();
    const Matrix4x4 worldToMesh = renderer.transform()->worldToLocalMatrix();
    std::vector<float> z(bones.size());
    std::vector<Matrix4x4> bindposes(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        if (!bones[i]) {
            Log::Error("BoneChain on '", owner, "': bone ", i, " is missing or destroyed");
            return false;
        }
        z[i] = worldToMesh.MultiplyPoint3x4(bones[i]->position()).z;
        // Strictly rising z keeps the divisor of the blend below above zero; the negated test
        // refuses NaN as well.
        if (i > 0 && !(z[i] > z[i - 1])) {
            Log::Error("BoneChain on '", owner, "': bone ", i, " does not lie further along z than the one before");
            return false;
        }
        // Takes a point from mesh space into the bone's own space at this pose.
        bindposes[i] = bones[i]->worldToLocalMatrix() * meshToWorld;
    }
    std::vector<BoneWeight> weights(mesh->vertices().size());
    const int last = static_cast<int>(bones.size()) - 1;
    for (size_t v = 0; v < weights.size(); ++v) {
        float vz = mesh->vertices()[v].z;
        BoneWeight& w = weights[v];
        // Vertices at or beyond either end follow the end bone alone.
        if (vz <= z.front()) {
            w = {0, 0, 1.0f, 0.0f};
        } else if (vz >= z.back()) {
            w = {last, last, 1.0f, 0.0f};
        } else {
            int i = static_cast<int>(std::upper_bound(z.begin(), z.end(), vz) - z.begin()) - 1;
            // With bones at z 0, 2 and 4, a vertex at 3 gets i = 1 and s = 0.5: half from bone 1,
            // half from bone 2.
            float s = (vz - z[static_cast<size_t>(i)]) / (z[static_cast<size_t>(i) + 1] - z[static_cast<size_t>(i)]);
            w = {i, i + 1, 1.0f - s, s};
        }
    }
    // Reached only once every bone has passed, so a refused call leaves mesh and renderer as they
    // were.
    mesh->SetBoneWeights(std::move(weights));
    mesh->SetBindposes(std::move(bindposes));
    renderer.SetSharedMesh(mesh);
    renderer.SetBones(std::move(bones));
    return true;
}

} // namespace engine
