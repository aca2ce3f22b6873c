#include "engine/render/SkinnedMeshRenderer.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/physics/Intersect.hpp"

namespace engine {

namespace {

// A bone's move split into rotation and uniform scale (its translation is
// not needed: the bone's own posed position carries it).
struct RigidPart {
    Quaternion rotation;
    float scale = 1.0f;
};

bool SplitRigid(const Matrix4x4& m, RigidPart& out)
{
    Vector3 c[3] = {m.GetColumn3(0), m.GetColumn3(1), m.GetColumn3(2)};
    float len[3] = {std::sqrt(c[0].sqrMagnitude()), std::sqrt(c[1].sqrMagnitude()), std::sqrt(c[2].sqrMagnitude())};
    float s = (len[0] + len[1] + len[2]) / 3.0f;
    if (!(s > 0.0f))
        return false;
    for (int k = 0; k < 3; ++k) {
        if (Mathf::Abs(len[k] - s) > 1e-3f * s)
            return false;
        c[k] = c[k] / len[k];
    }
    if (Mathf::Abs(Vector3::Dot(c[0], c[1])) > 1e-3f || Mathf::Abs(Vector3::Dot(c[1], c[2])) > 1e-3f ||
        Mathf::Abs(Vector3::Dot(c[0], c[2])) > 1e-3f || Vector3::Dot(Vector3::Cross(c[0], c[1]), c[2]) <= 0.0f)
        return false;
    out.rotation = Quaternion::LookRotation(c[2], c[1]);
    out.scale = s;
    return true;
}

} // namespace

bool SkinnedMeshRenderer::CheckBinding() const
{
    const char* problem = nullptr;
    const std::string& objectName = gameObject() ? gameObject()->name() : std::string();
    if (!i_sharedMesh) {
        problem = "it has no mesh";
    } else if (i_sharedMesh->boneWeights().size() != i_sharedMesh->vertices().size()) {
        problem = "the mesh has no bone weight per vertex";
    } else if (i_sharedMesh->bindposes().size() != i_bones.size()) {
        problem = "the bones do not match the mesh's bind poses";
    } else {
        for (const Ref<Transform>& bone : i_bones)
            if (!bone) {
                problem = "a bone is missing or destroyed";
                break;
            }
        int n = static_cast<int>(i_bones.size());
        for (const BoneWeight& w : i_sharedMesh->boneWeights())
            if (w.boneIndex0 >= n || w.boneIndex1 >= n) {
                problem = "a vertex names a bone the renderer does not have";
                break;
            }
    }
    if (problem)
        Log::Error("SkinnedMeshRenderer on '", objectName, "': cannot pose the mesh: ", problem);
    return problem == nullptr;
}

bool SkinnedMeshRenderer::BakeMesh(Mesh& out) const
{
    if (!CheckBinding())
        return false;
    const Mesh& src = *i_sharedMesh;
    const Matrix4x4 toLocal = transform()->worldToLocalMatrix();
    const size_t boneCount = i_bones.size();
    std::vector<Matrix4x4> skin(boneCount);
    std::vector<RigidPart> rigid(boneCount);
    std::vector<Vector3> bindOrigin(boneCount); // each bone where the mesh was bound, in mesh space
    std::vector<Vector3> posedOrigin(boneCount); // and where it is now
    bool allRigid = true;
    for (size_t b = 0; b < boneCount; ++b) {
        const Matrix4x4& bind = src.bindposes()[b];
        skin[b] = toLocal * i_bones[b]->localToWorldMatrix() * bind;
        allRigid = allRigid && SplitRigid(skin[b], rigid[b]);
        bindOrigin[b] = bind.inverse().MultiplyPoint3x4(Vector3::zero());
        posedOrigin[b] = toLocal.MultiplyPoint3x4(i_bones[b]->position());
    }
    const std::vector<Vector3>& vertices = src.vertices();
    const std::vector<Vector3>& normals = src.normals();
    const std::vector<BoneWeight>& weights = src.boneWeights();
    std::vector<Vector3> posed(vertices.size());
    std::vector<Vector3> posedNormals(normals.size());
    for (size_t v = 0; v < vertices.size(); ++v) {
        const BoneWeight& w = weights[v];
        float w0 = Mathf::Max(0.0f, w.weight0), w1 = Mathf::Max(0.0f, w.weight1);
        float total = w0 + w1;
        float s = total > 0.0f ? w1 / total : 0.0f; // how far from bone 0 toward bone 1
        size_t b0 = static_cast<size_t>(w.boneIndex0), b1 = static_cast<size_t>(w.boneIndex1);
        Vector3 axis = bindOrigin[b1] - bindOrigin[b0];
        float axisLength = std::sqrt(axis.sqrMagnitude());
        const Vector3& p = vertices[v];
        if (b0 == b1 || s <= 0.0f || s >= 1.0f) {
            // Held by one bone: carried rigidly.
            size_t b = s >= 1.0f ? b1 : b0;
            posed[v] = skin[b].MultiplyPoint3x4(p);
            if (!normals.empty())
                posedNormals[v] = Intersect::Unit(skin[b].MultiplyVector(normals[v]));
        } else if (allRigid && axisLength > 1e-6f) {
            // Rides between the two bones: its point on the chain follows the
            // cubic Hermite path from one bone to the other, leaving each along
            // its bone's turn of the chain axis, and its offset from the chain
            // turns with the bones' interpolated rotation. A chain bent along
            // an arc thus keeps the mesh on the arc between bones instead of
            // cutting the corner as a weighted sum of the two bones would.
            Vector3 along = axis / axisLength;
            Vector3 offset = p - (bindOrigin[b0] + axis * s);
            Vector3 from = posedOrigin[b0], to = posedOrigin[b1];
            float span = Vector3::Distance(from, to);
            Vector3 m0 = rigid[b0].rotation * along * span;
            Vector3 m1 = rigid[b1].rotation * along * span;
            float s2 = s * s, s3 = s2 * s;
            Vector3 spine = from * (2.0f * s3 - 3.0f * s2 + 1.0f) + m0 * (s3 - 2.0f * s2 + s) +
                            to * (-2.0f * s3 + 3.0f * s2) + m1 * (s3 - s2);
            Quaternion turn = Quaternion::SlerpUnclamped(rigid[b0].rotation, rigid[b1].rotation, s);
            float scale = rigid[b0].scale + (rigid[b1].scale - rigid[b0].scale) * s;
            posed[v] = spine + turn * (offset * scale);
            if (!normals.empty())
                posedNormals[v] = turn * normals[v];
        } else {
            // Bones that stretch or shear: a plain weighted sum.
            posed[v] = skin[b0].MultiplyPoint3x4(p) * (1.0f - s) + skin[b1].MultiplyPoint3x4(p) * s;
            if (!normals.empty())
                posedNormals[v] = Intersect::Unit(skin[b0].MultiplyVector(normals[v]) * (1.0f - s) +
                                                  skin[b1].MultiplyVector(normals[v]) * s);
        }
    }
    // Build the copy apart and hand it over whole, so `out` is never left
    // half written.
    Mesh baked(src.name().empty() ? std::string("Baked") : src.name() + " (baked)");
    baked.SetVertices(std::move(posed));
    baked.SetNormals(std::move(posedNormals));
    baked.SetUV(src.uv());
    baked.SetColors(src.colors());
    baked.SetSubMeshCount(src.subMeshCount());
    for (int s = 0; s < src.subMeshCount(); ++s)
        baked.SetTriangles(src.triangles(s), s);
    out = std::move(baked);
    return true;
}

Bounds SkinnedMeshRenderer::bounds() const
{
    const Transform* t = transform();
    if (!t)
        return {};
    if (!i_sharedMesh || i_sharedMesh->bindposes().size() != i_bones.size() || i_bones.empty())
        return i_sharedMesh ? i_sharedMesh->bounds().Transformed(t->localToWorldMatrix()) : Bounds(t->position(), {});
    // Loose but cheap: the bound mesh's box carried by every bone.
    Bounds out;
    bool first = true;
    for (size_t b = 0; b < i_bones.size(); ++b) {
        if (!i_bones[b])
            continue;
        Bounds moved =
            i_sharedMesh->bounds().Transformed(i_bones[b]->localToWorldMatrix() * i_sharedMesh->bindposes()[b]);
        if (first)
            out = moved;
        else
            out.Encapsulate(moved);
        first = false;
    }
    return out;
}

} // namespace engine
