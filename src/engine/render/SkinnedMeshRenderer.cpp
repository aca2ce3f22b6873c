/*
 * Poses a mesh on the CPU from its bones. BakeMesh first has CheckBinding compare weights, bind
 * poses and bones, then builds one matrix per bone and tries to split each into a rigid motion. If
 * all of them split, vertices are blended as dual quaternions, otherwise as weighted matrix
 * results. The bounds skip CheckBinding and make a smaller test of their own, since they box the
 * bones' motions and not the vertices.
 */
#include "engine/render/SkinnedMeshRenderer.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/math/Quaternion.hpp"

namespace engine {

namespace {

// A bone's move split into rotation, uniform scale and translation, and the
// same as a dual quaternion (real, dual) for blending.
struct RigidPart {
    Quaternion real;
    Quaternion dual;
    float scale = 1.0f;
};

// Fails, with `out` not written, unless the three axes are equally long to within 0.1 %,
// perpendicular to each other and right-handed. A stretched, sheared or mirrored bone therefore
// sends the whole mesh down the matrix path.
bool SplitRigid(const Matrix4x4& m, RigidPart& out)
{
    Vector3 c[3] = {m.GetColumn3(0), m.GetColumn3(1), m.GetColumn3(2)};
    float len[3] = {std::sqrt(c[0].sqrMagnitude()), std::sqrt(c[1].sqrMagnitude()), std::sqrt(c[2].sqrMagnitude())};
    float s = (len[0] + len[1] + len[2]) / 3.0f;
    // Written as a negation so that a NaN length is refused as well as zero.
    if (!(s > 0.0f))
        return false;
    for (int k = 0; k < 3; ++k) {
        if (Mathf::Abs(len[k] - s) > 1e-3f * s)
            return false;
        c[k] = c[k] / len[k];
    }
    // The last term is the triple product: axes (1,0,0), (0,1,0), (0,0,-1) give -1, a mirroring
    // that no rotation can express.
    if (Mathf::Abs(Vector3::Dot(c[0], c[1])) > 1e-3f || Mathf::Abs(Vector3::Dot(c[1], c[2])) > 1e-3f ||
        Mathf::Abs(Vector3::Dot(c[0], c[2])) > 1e-3f || Vector3::Dot(Vector3::Cross(c[0], c[1]), c[2]) <= 0.0f)
        return false;
    out.real = Quaternion::LookRotation(c[2], c[1]);
    out.scale = s;
    Vector3 t = m.GetColumn3(3);
    // dual = 1/2 t q, with t as a pure quaternion.
    Quaternion tq = Quaternion(t.x, t.y, t.z, 0.0f) * out.real;
    out.dual = {tq.x * 0.5f, tq.y * 0.5f, tq.z * 0.5f, tq.w * 0.5f};
    return true;
}

Quaternion Scaled(Quaternion q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }
Quaternion Sum(Quaternion a, Quaternion b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }

} // namespace

bool SkinnedMeshRenderer::CheckBinding() const
{
    const char* problem = nullptr;
    // The conditional yields a temporary string, which this reference keeps alive until the
    // function returns.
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
    std::vector<Matrix4x4> skin(i_bones.size());
    std::vector<RigidPart> rigid(i_bones.size());
    bool allRigid = true;
    for (size_t b = 0; b < i_bones.size(); ++b) {
        // Read from right to left: the bind pose takes a mesh point into the bone's space, the
        // bone carries it into the world, and toLocal brings it into this renderer's space.
        skin[b] = toLocal * i_bones[b]->localToWorldMatrix() * src.bindposes()[b];
        // Stops splitting after the first bone that fails. Later entries of rigid then keep their
        // defaults, which is why they are read only when allRigid holds.
        allRigid = allRigid && SplitRigid(skin[b], rigid[b]);
    }
    const std::vector<Vector3>& vertices = src.vertices();
    const std::vector<Vector3>& normals = src.normals();
    const std::vector<BoneWeight>& weights = src.boneWeights();
    std::vector<Vector3> posed(vertices.size());
    std::vector<Vector3> posedNormals(normals.size());
    for (size_t v = 0; v < vertices.size(); ++v) {
        const BoneWeight& w = weights[v];
        // Negative weights count as zero and the rest are scaled to sum to 1: 3 and 1 become 0.75
        // and 0.25. When nothing is left, the vertex follows its first bone alone.
        float w0 = Mathf::Max(0.0f, w.weight0), w1 = Mathf::Max(0.0f, w.weight1);
        float total = w0 + w1;
        if (total <= 0.0f) {
            w0 = 1.0f;
            w1 = 0.0f;
        } else {
            w0 /= total;
            w1 /= total;
        }
        size_t b0 = static_cast<size_t>(w.boneIndex0), b1 = static_cast<size_t>(w.boneIndex1);
        if (allRigid) {
            // Dual quaternion blend: the two bones' motions mixed as one
            // screw motion, which keeps points on the arc between them.
            Quaternion q1 = rigid[b1].real, d1 = rigid[b1].dual;
            // q and -q are the same rotation, but mixing opposite signs would turn the long way
            // round or cancel out. Both parts are negated together, so the motion they describe
            // stays the same.
            if (Quaternion::Dot(rigid[b0].real, q1) < 0.0f) {
                q1 = Scaled(q1, -1.0f);
                d1 = Scaled(d1, -1.0f);
            }
            Quaternion real = Sum(Scaled(rigid[b0].real, w0), Scaled(q1, w1));
            Quaternion dual = Sum(Scaled(rigid[b0].dual, w0), Scaled(d1, w1));
            // With the signs aligned, n is about 0.707 at the least, reached with equal weights
            // and a dot product of 0, so the divisions below do not meet a zero.
            float n = std::sqrt(Quaternion::Dot(real, real));
            real = Scaled(real, 1.0f / n);
            dual = Scaled(dual, 1.0f / n);
            // Reverses the packing in SplitRigid: as dual = 1/2 t q, twice the dual times the
            // conjugate of q gives t back in x, y and z.
            Quaternion tq = dual * Quaternion(-real.x, -real.y, -real.z, real.w);
            Vector3 t(2.0f * tq.x, 2.0f * tq.y, 2.0f * tq.z);
            float scale = rigid[b0].scale * w0 + rigid[b1].scale * w1;
            // The quaternions carry no scale, so it is blended separately and applied before the
            // rotation, the order in which the bone matrix acts.
            posed[v] = real * (vertices[v] * scale) + t;
            if (!normals.empty())
                posedNormals[v] = real * normals[v];
        } else {
            posed[v] = skin[b0].MultiplyPoint3x4(vertices[v]) * w0 + skin[b1].MultiplyPoint3x4(vertices[v]) * w1;
            if (!normals.empty()) {
                Vector3 n = skin[b0].MultiplyVector(normals[v]) * w0 + skin[b1].MultiplyVector(normals[v]) * w1;
                // Two bones can turn a normal in opposite directions and cancel the sum; it then
                // becomes zero instead of a division by zero.
                float m = std::sqrt(n.sqrMagnitude());
                posedNormals[v] = m > 0.0f ? n / m : Vector3::zero();
            }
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
    // With no bones, or a count that differs from the bind poses, the mesh is boxed as a stiff one
    // on this object; with no mesh the box is a point.
    if (!i_sharedMesh || i_sharedMesh->bindposes().size() != i_bones.size() || i_bones.empty())
        return i_sharedMesh ? i_sharedMesh->bounds().Transformed(t->localToWorldMatrix()) : Bounds(t->position(), {});
    // Loose but cheap: the bound mesh's box carried by every bone.
    Bounds out;
    bool first = true;
    for (size_t b = 0; b < i_bones.size(); ++b) {
        // A missing bone is skipped here, while BakeMesh refuses the whole mesh. If all are
        // missing, the default box is returned.
        if (!i_bones[b])
            continue;
        Bounds moved =
            i_sharedMesh->bounds().Transformed(i_bones[b]->localToWorldMatrix() * i_sharedMesh->bindposes()[b]);
        // The first box replaces the default one, which would otherwise be merged into the result.
        if (first)
            out = moved;
        else
            out.Encapsulate(moved);
        first = false;
    }
    return out;
}

} // namespace engine
