/*
 * Holds triangle geometry and keeps its parts consistent as they are replaced one by one.
 * Positions come first: the other per-vertex lists and the triangle indices are checked against
 * the current vertex count. Setters that can refuse run their checks before touching a member, so
 * a refusal leaves the mesh whole. Successful edits end in Changed(), which moves the mesh's own
 * version and the count shared by all meshes, so caches can tell that they are stale.
 */
#include "engine/render/Mesh.hpp"

#include <cmath>

#include "engine/core/Log.hpp"

namespace engine {

namespace {

bool Finite(Vector3 v) { return Mathf::IsFinite(v.x) && Mathf::IsFinite(v.y) && Mathf::IsFinite(v.z); }

template <class T>
bool FitsOrEmpty(const std::vector<T>& attribute, size_t count)
{
    return attribute.empty() || attribute.size() == count;
}

} // namespace

Mesh& Mesh::operator=(const Mesh& other)
{
    if (this != &other) {
        // The copy is made in full first, so running out of memory leaves this mesh untouched; the
        // move assignment then handles the version.
        Mesh copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Mesh& Mesh::operator=(Mesh&& other) noexcept
{
    if (this != &other) {
        // The count carries on from this mesh's own value: at version 7, taking over a mesh at
        // version 2 ends at 8. Adopting the other's number could match one a cache has already
        // seen.
        uint32_t version = m_version;
        m_name = std::move(other.m_name);
        m_vertices = std::move(other.m_vertices);
        m_normals = std::move(other.m_normals);
        m_uv = std::move(other.m_uv);
        m_colors = std::move(other.m_colors);
        m_boneWeights = std::move(other.m_boneWeights);
        m_bindposes = std::move(other.m_bindposes);
        m_subMeshes = std::move(other.m_subMeshes);
        m_bounds = other.m_bounds;
        m_version = version;
        Changed();
    }
    return *this;
}

bool Mesh::Refuse(const char* what) const
{
    Log::Error("Mesh '", m_name, "': ", what, "; the mesh is left as it was");
    return false;
}

bool Mesh::SetVertices(std::vector<Vector3> vertices)
{
    for (const Vector3& v : vertices)
        if (!Finite(v))
            return Refuse("a vertex position is not a finite number");
    // To shrink a mesh below what its triangles use, clear or replace the triangles first.
    for (const auto& indices : m_subMeshes)
        for (uint32_t i : indices)
            if (i >= vertices.size())
                return Refuse("fewer vertices than the triangles use");
    size_t n = vertices.size();
    m_vertices = std::move(vertices);
    // Attributes are dropped only when their length no longer fits. With an unchanged count the
    // old normals stay even though the positions moved, so call RecalculateNormals() if the shape
    // changed.
    if (!FitsOrEmpty(m_normals, n))
        m_normals.clear();
    if (!FitsOrEmpty(m_uv, n))
        m_uv.clear();
    if (!FitsOrEmpty(m_colors, n))
        m_colors.clear();
    if (!FitsOrEmpty(m_boneWeights, n))
        m_boneWeights.clear();
    RecalculateBounds();
    Changed();
    return true;
}

bool Mesh::SetNormals(std::vector<Vector3> normals)
{
    if (!FitsOrEmpty(normals, m_vertices.size()))
        return Refuse("the normals do not match the vertex count");
    for (const Vector3& n : normals)
        if (!Finite(n))
            return Refuse("a normal is not a finite number");
    m_normals = std::move(normals);
    Changed();
    return true;
}

bool Mesh::SetUV(std::vector<Vector2> uv)
{
    if (!FitsOrEmpty(uv, m_vertices.size()))
        return Refuse("the texture coordinates do not match the vertex count");
    m_uv = std::move(uv);
    Changed();
    return true;
}

bool Mesh::SetColors(std::vector<Color> colors)
{
    if (!FitsOrEmpty(colors, m_vertices.size()))
        return Refuse("the colours do not match the vertex count");
    m_colors = std::move(colors);
    Changed();
    return true;
}

bool Mesh::SetBoneWeights(std::vector<BoneWeight> weights)
{
    if (!FitsOrEmpty(weights, m_vertices.size()))
        return Refuse("the bone weights do not match the vertex count");
    // Neither the sum of the two shares nor an upper limit on the bone index is checked here.
    for (const BoneWeight& w : weights)
        if (w.boneIndex0 < 0 || w.boneIndex1 < 0 || !Mathf::IsFinite(w.weight0) || !Mathf::IsFinite(w.weight1))
            return Refuse("a bone weight has a negative bone or a weight that is not a number");
    m_boneWeights = std::move(weights);
    Changed();
    return true;
}

void Mesh::SetBindposes(std::vector<Matrix4x4> bindposes)
{
    m_bindposes = std::move(bindposes);
    Changed();
}

void Mesh::SetSubMeshCount(int count)
{
    // Zero or a negative count still leaves one sub-mesh, which keeps the default index of
    // triangles() and SetTriangles() usable.
    m_subMeshes.resize(static_cast<size_t>(count < 1 ? 1 : count));
    Changed();
}

const std::vector<uint32_t>& Mesh::triangles(int subMesh) const
{
    // A shared empty list, so an index out of range still yields a valid reference.
    static const std::vector<uint32_t> none;
    if (subMesh < 0 || subMesh >= subMeshCount())
        return none;
    return m_subMeshes[static_cast<size_t>(subMesh)];
}

bool Mesh::SetTriangles(std::vector<uint32_t> indices, int subMesh)
{
    if (subMesh < 0 || subMesh >= subMeshCount())
        return Refuse("no such sub-mesh");
    if (indices.size() % 3 != 0)
        return Refuse("the triangle list is not a multiple of three");
    // Indices are zero-based: with 4 vertices, 3 is the highest accepted. Vertices therefore have
    // to be set before the triangles that use them.
    for (uint32_t i : indices)
        if (i >= m_vertices.size())
            return Refuse("a triangle uses a vertex that does not exist");
    m_subMeshes[static_cast<size_t>(subMesh)] = std::move(indices);
    Changed();
    return true;
}

int Mesh::triangleCount() const
{
    size_t n = 0;
    for (const auto& indices : m_subMeshes)
        n += indices.size() / 3;
    return static_cast<int>(n);
}

void Mesh::RecalculateBounds()
{
    if (m_vertices.empty()) {
        m_bounds = Bounds();
        return;
    }
    // Seeded from a real vertex rather than zero, or the box would stretch to the origin: x values
    // from 5 to 7 must give 5..7, not 0..7.
    Vector3 lo = m_vertices[0], hi = m_vertices[0];
    for (const Vector3& v : m_vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    m_bounds = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals()
{
    std::vector<Vector3> normals(m_vertices.size(), Vector3::zero());
    // Sums run over all sub-meshes before anything is normalised, so a vertex shared by two
    // materials is shaded smoothly across their border. A vertex that no triangle uses ends with a
    // zero normal.
    for (const auto& indices : m_subMeshes) {
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
            // The cross product's length is twice the area: larger faces weigh more.
            Vector3 face = Vector3::Cross(m_vertices[b] - m_vertices[a], m_vertices[c] - m_vertices[a]);
            normals[a] += face;
            normals[b] += face;
            normals[c] += face;
        }
    }
    // Divided out by hand: normalized() zeroes anything shorter than 1e-5,
    // which would lose the faces of a finely detailed model.
    for (Vector3& n : normals) {
        float m = std::sqrt(n.sqrMagnitude());
        n = m > 0.0f ? n / m : Vector3::zero();
    }
    m_normals = std::move(normals);
    Changed();
}

void Mesh::Clear()
{
    m_vertices.clear();
    m_normals.clear();
    m_uv.clear();
    m_colors.clear();
    m_boneWeights.clear();
    m_bindposes.clear();
    // Back to the single empty sub-mesh of a new mesh. The name stays, and the version keeps
    // counting up.
    m_subMeshes.assign(1, {});
    m_bounds = Bounds();
    Changed();
}

} // namespace engine
