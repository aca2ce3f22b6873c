/*
 * Bakes several placed meshes into one, and uses that to batch the renderers under a root by
 * material. Combine() appends each part's transformed vertices and shifts its indices to match.
 * CombineStatic() collects active renderers, sorts their sub-meshes into one group per material,
 * and builds a child object of the root for each group. The source renderers are switched off only
 * after all groups are built, and the batched flag marks both them and the new renderers.
 */
#include "engine/render/MeshCombine.hpp"

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/StrCat.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace engine {

namespace {

// The inverse transpose of the matrix's 3x3: how normals move with it.
Matrix4x4 NormalMatrix(const Matrix4x4& m)
{
    // Normals must stay perpendicular to a stretched surface. Under a scale of (2, 1, 1) the
    // normal (1, 1, 0) becomes (0.5, 1, 0), still at right angles to the surface direction (1, -1,
    // 0), now (2, -1, 0). Translation has no part in this and is cleared first.
    Matrix4x4 linear = m;
    linear.Set(0, 3, 0.0f);
    linear.Set(1, 3, 0.0f);
    linear.Set(2, 3, 0.0f);
    return linear.inverse().transpose();
}

// The signed volume of the transformed axes, negative when the matrix mirrors: a scale of (-1, 1,
// 1) gives -1.
float Det3(const Matrix4x4& m)
{
    Vector3 a = m.GetColumn3(0), b = m.GetColumn3(1), c = m.GetColumn3(2);
    return Vector3::Dot(Vector3::Cross(a, b), c);
}

void CollectRenderers(GameObject* go, std::vector<MeshRenderer*>& out)
{
    // An inactive object ends the walk for its whole subtree. Parents come before their children,
    // which fixes the order of the batches.
    if (!go->activeInHierarchy())
        return;
    for (const auto& c : go->components())
        if (!c->IsDestroyed())
            if (auto* r = dynamic_cast<MeshRenderer*>(c.get()))
                out.push_back(r);
    for (const auto& child : go->children())
        CollectRenderers(child.get(), out);
}

} // namespace

std::shared_ptr<Mesh> MeshCombine::Combine(std::span<const CombineInstance> instances, bool mergeSubMeshes,
                                           std::string name)
{
    // Attributes need one entry per vertex, so normals and texture coordinates survive only if
    // every part has them. Colours need just one part that has them, because white can stand in
    // for the rest.
    bool allNormals = true, allUv = true, anyColors = false;
    for (const CombineInstance& ci : instances) {
        if (!ci.mesh)
            continue;
        allNormals = allNormals && !ci.mesh->normals().empty();
        allUv = allUv && !ci.mesh->uv().empty();
        anyColors = anyColors || !ci.mesh->colors().empty();
    }
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<std::vector<uint32_t>> subMeshes;
    if (mergeSubMeshes)
        subMeshes.emplace_back();
    for (const CombineInstance& ci : instances) {
        if (!ci.mesh)
            continue;
        const Mesh& m = *ci.mesh;
        // Where this part's vertices begin: after a first mesh of 24 vertices, index 3 of the
        // second becomes 27.
        const uint32_t base = static_cast<uint32_t>(positions.size());
        const Matrix4x4 normalMatrix = NormalMatrix(ci.transform);
        const bool mirrored = Det3(ci.transform) < 0.0f;
        // The full vertex list is copied even when a single sub-mesh is wanted, because the
        // indices count from its start.
        for (int v = 0; v < m.vertexCount(); ++v) {
            size_t i = static_cast<size_t>(v);
            positions.push_back(ci.transform.MultiplyPoint3x4(m.vertices()[i]));
            if (allNormals) {
                Vector3 n = normalMatrix.MultiplyVector(m.normals()[i]);
                float len = Mathf::Sqrt(n.sqrMagnitude());
                normals.push_back(len > 0.0f ? n / len : Vector3::zero());
            }
            if (allUv)
                uv.push_back(m.uv()[i]);
            if (anyColors)
                colors.push_back(m.colors().empty() ? Color::white() : m.colors()[i]);
        }
        // A negative index takes all sub-meshes; one past the end makes the loop below run zero
        // times.
        int first = ci.subMeshIndex < 0 ? 0 : ci.subMeshIndex;
        int last = ci.subMeshIndex < 0 ? m.subMeshCount() - 1 : ci.subMeshIndex;
        for (int s = first; s <= last && s < m.subMeshCount(); ++s) {
            if (!mergeSubMeshes)
                subMeshes.emplace_back();
            std::vector<uint32_t>& target = subMeshes.back();
            const std::vector<uint32_t>& tri = m.triangles(s);
            for (size_t k = 0; k + 2 < tri.size(); k += 3) {
                target.push_back(base + tri[k]);
                // A mirror reverses the winding; swap two corners to undo it.
                target.push_back(base + tri[mirrored ? k + 2 : k + 1]);
                target.push_back(base + tri[mirrored ? k + 1 : k + 2]);
            }
        }
    }
    auto out = std::make_shared<Mesh>(std::move(name));
    // Vertices before triangles, or the indices would be refused. Attribute lists left empty above
    // are accepted as absent.
    out->SetVertices(std::move(positions));
    out->SetNormals(std::move(normals));
    out->SetUV(std::move(uv));
    out->SetColors(std::move(colors));
    out->SetSubMeshCount(subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()));
    for (size_t s = 0; s < subMeshes.size(); ++s)
        out->SetTriangles(std::move(subMeshes[s]), static_cast<int>(s));
    return out;
}

int MeshCombine::CombineStatic(GameObject* root)
{
    if (!root)
        return 0;
    std::vector<MeshRenderer*> renderers;
    CollectRenderers(root, renderers);
    struct Group {
        std::shared_ptr<Material> material;
        std::vector<CombineInstance> parts;
        std::vector<MeshRenderer*> sources;
    };
    std::vector<Group> groups; // in the order materials are first met, so batches come out the same each time
    // Parts are baked in the root's local space, so the batch follows the root when it moves. This
    // relies on the new child having no offset of its own from the root.
    const Matrix4x4 toRoot = root->transform()->worldToLocalMatrix();
    for (MeshRenderer* r : renderers) {
        // Skipping batched renderers keeps a second call on the same root from combining earlier
        // results again.
        if (!r->enabled() || r->isPartOfStaticBatch())
            continue;
        const MeshFilter* filter = r->GetComponent<MeshFilter>();
        if (!filter || !filter->sharedMesh())
            continue;
        const std::shared_ptr<Mesh>& mesh = filter->sharedMesh();
        const Matrix4x4 toBatch = toRoot * r->transform()->localToWorldMatrix();
        const auto& materials = r->sharedMaterials();
        // Sub-mesh s is paired with material slot s; one without a slot joins no group.
        for (int s = 0; s < mesh->subMeshCount() && s < static_cast<int>(materials.size()); ++s) {
            const std::shared_ptr<Material>& material = materials[static_cast<size_t>(s)];
            Group* group = nullptr;
            // Grouped by the shared material object, not by its contents: two equal but separate
            // materials give two batches.
            for (Group& g : groups)
                if (g.material == material)
                    group = &g;
            if (!group) {
                groups.push_back({material, {}, {}});
                // Taken after the push, which may move the groups in memory.
                group = &groups.back();
            }
            group->parts.push_back({mesh, s, toBatch});
            // A renderer's sub-meshes are handled in a row, so comparing with the last entry is
            // enough to list it once per group.
            if (group->sources.empty() || group->sources.back() != r)
                group->sources.push_back(r);
        }
    }
    int batched = 0;
    std::vector<MeshRenderer*> done;
    for (Group& g : groups) {
        std::string label = g.material ? g.material->name() : std::string("(none)");
        GameObject* holder = GameObject::Create(StrCat("Combined Mesh ", label), root->transform());
        holder->SetLayer(root->layer());
        holder->AddComponent<MeshFilter>()->SetSharedMesh(Combine(g.parts, true, StrCat("Combined Mesh ", label)));
        auto* renderer = holder->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(g.material);
        renderer->m_batched = true;
        // A renderer with several materials sits in several groups; it must be counted once.
        for (MeshRenderer* r : g.sources) {
            bool seen = false;
            for (MeshRenderer* d : done)
                seen = seen || d == r;
            if (!seen)
                done.push_back(r);
        }
    }
    for (MeshRenderer* r : done) {
        r->m_batched = true;
        r->SetEnabled(false);
        ++batched;
    }
    // Counts source renderers, not batches: three that share one material make one batch and
    // return 3.
    return batched;
}

} // namespace engine
