#include "run/track/PlatformPoolRegister.hpp"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/pool/ObjectPool.hpp"
#include "engine/render/BoneChain.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "run/track/DynamicPlatform.hpp"
#include "run/track/PlatformNode.hpp"

namespace zib {

using engine::Quaternion;
using engine::Vector3;

namespace {
// How a bone stands on a straight, level piece: looking along the track's up, its up axis to the left. The
// piece's Setup poses bones this way on the curve, so a mesh bound at this pose is bent only by the curve.
Quaternion RestRotation()
{
    return Quaternion::LookRotation(Vector3::up(), Vector3::left());
}
} // namespace

PlatformNode* PlatformPoolRegister::MakePieceTemplate(engine::GameObject* model, float boneSpacing)
{
    if (!model)
        return nullptr;
    engine::Transform* root = model->transform();
    PlatformNode* piece = model->GetComponent<PlatformNode>();
    if (!piece)
        piece = model->AddComponent<PlatformNodeLine>();

    // The model's extent along z, in the piece's space.
    float zMin = std::numeric_limits<float>::infinity();
    float zMax = -std::numeric_limits<float>::infinity();
    std::vector<std::pair<engine::MeshFilter*, engine::MeshRenderer*>> meshes;
    for (engine::MeshRenderer* renderer : model->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        engine::MeshFilter* filter = renderer->gameObject()->GetComponent<engine::MeshFilter>();
        if (!filter || !filter->sharedMesh())
            continue;
        meshes.emplace_back(filter, renderer);
        const engine::Transform* tr = renderer->transform();
        for (const Vector3& v : filter->sharedMesh()->vertices()) {
            const float z = root->InverseTransformPoint(tr->TransformPoint(v)).z;
            zMin = std::min(zMin, z);
            zMax = std::max(zMax, z);
        }
    }
    if (meshes.empty() || !(zMax > zMin)) {
        // Registration refuses it (PreparePiece): a piece without a mesh has no road.
        engine::Log::Error("PlatformPoolRegister: ", model->name(), " has no mesh to bend");
        return nullptr;
    }
    // A piece's curve starts at its origin; a model that starts elsewhere would leave a gap at every border.
    if (std::fabs(zMin) > 1e-3f)
        engine::Log::Warning("PlatformPoolRegister: ", model->name(), " starts at z ", zMin, ", not at its origin");
    const float spacing = boneSpacing > 0.0f ? boneSpacing : 3.0f;
    const int count = std::clamp(static_cast<int>(std::lround((zMax - zMin) / spacing)) + 1, 2, PlatformNode::kMaxBones);
    std::vector<engine::Ref<engine::Transform>> bones =
        engine::BoneChain::CreateBones(root, count, zMin, zMax, RestRotation());
    if (bones.empty())
        return piece;

    for (auto [filter, renderer] : meshes) {
        engine::GameObject* go = renderer->gameObject();
        // The bound copy carries the weights; the loaded mesh may be shared with other models.
        auto mesh = std::make_shared<engine::Mesh>(*filter->sharedMesh());
        auto* skinned = go->AddComponent<engine::SkinnedMeshRenderer>();
        skinned->SetSharedMaterials(renderer->sharedMaterials());
        if (!engine::BoneChain::Bind(*skinned, mesh, bones)) {
            engine::Destroy(skinned);
            continue;
        }
        engine::Destroy(renderer);
    }
    piece->bones = bones;
    return piece;
}

bool PlatformPoolRegister::PreparePiece(PlatformNode* piece)
{
    if (!piece)
        return false;
    if (!piece->Setup())
        return false;
    if (!piece->IsUsable()) {
        engine::Log::Error("PlatformPoolRegister: piece ", piece->gameObject()->name(),
                           " has no usable length or a single bone; it is not registered");
        return false;
    }
    piece->Bake();
    // Bones are there to bend the road: with no mesh on them the runner would run on air over nothing drawn.
    // (A bare curve without bones, as the track tests build, is a piece of its own.)
    bool hasMesh = false;
    for (const engine::MeshFilter* filter : piece->gameObject()->GetComponentsInChildren<engine::MeshFilter>(true))
        hasMesh = hasMesh || (filter->sharedMesh() && !filter->sharedMesh()->vertices().empty());
    if (!piece->bones.empty() && !hasMesh) {
        engine::Log::Error("PlatformPoolRegister: piece ", piece->gameObject()->name(),
                           " has no mesh to run on; it is not registered");
        return false;
    }
    return true;
}

void PlatformPoolRegister::RegisterTemplates()
{
    engine::ObjectPool* pool = DynamicPlatform::defaultPool();
    if (!pool) {
        engine::Log::Error("PlatformPoolRegister: no pool \"Default\"");
        return;
    }
    std::vector<engine::GameObject*> templates;
    for (const auto& child : gameObject()->children())
        templates.push_back(child.get());
    for (engine::GameObject* t : templates) {
        bool ok = true;
        if (PlatformNode* piece = t->GetComponent<PlatformNode>())
            ok = PreparePiece(piece);
        if (ok && !pool->HasTemplate(t->name()))
            pool->CreateTemplatePool(t);
        t->SetActive(false);
    }
}

} // namespace zib
