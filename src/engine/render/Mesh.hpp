#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Bounds.hpp"
#include "engine/math/Matrix4x4.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/ui/Color.hpp"

namespace engine {

// How one vertex follows a bone chain: two bones and their shares (summing to 1).
struct BoneWeight {
    int boneIndex0 = 0;
    int boneIndex1 = 0;
    float weight0 = 1.0f;
    float weight1 = 0.0f;
};

// Triangle geometry in the object's local space: positions with optional
// normals, texture coordinates, vertex colours and bone weights (each either
// empty or one per vertex), and one index list per sub-mesh (one material
// each). Front faces wind clockwise seen from the front, so Cross(b - a, c - a)
// points out of them. Meshes are shared assets: renderers and colliders hold
// them by shared_ptr.
//
// Setters check what they are given and refuse, with a logged error and the
// mesh unchanged, anything that would leave it inconsistent: an index past the
// vertices, a list not in threes, an attribute of the wrong length, a position
// that is not a finite number.
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : m_name(std::move(name)) {}
    Mesh(const Mesh&) = default;
    Mesh(Mesh&&) = default;
    // Assigning counts as a change of this mesh (its version only grows), so a
    // collider built from it notices.
    Mesh& operator=(const Mesh& other);
    Mesh& operator=(Mesh&& other) noexcept;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    int vertexCount() const { return static_cast<int>(m_vertices.size()); }
    const std::vector<Vector3>& vertices() const { return m_vertices; }
    const std::vector<Vector3>& normals() const { return m_normals; }
    const std::vector<Vector2>& uv() const { return m_uv; }
    const std::vector<Color>& colors() const { return m_colors; }
    const std::vector<BoneWeight>& boneWeights() const { return m_boneWeights; }
    // Per bone: mesh space to the bone's space in the pose the mesh was bound in.
    const std::vector<Matrix4x4>& bindposes() const { return m_bindposes; }

    // New positions also refit the bounds. With a new vertex count, attributes
    // that no longer match are dropped; indices past the new count refuse it.
    bool SetVertices(std::vector<Vector3> vertices);
    bool SetNormals(std::vector<Vector3> normals);
    bool SetUV(std::vector<Vector2> uv);
    bool SetColors(std::vector<Color> colors);
    // Bone indices are checked against the bind poses when the mesh is skinned.
    bool SetBoneWeights(std::vector<BoneWeight> weights);
    void SetBindposes(std::vector<Matrix4x4> bindposes);

    int subMeshCount() const { return static_cast<int>(m_subMeshes.size()); }
    // Grows with empty sub-meshes or drops the last ones.
    void SetSubMeshCount(int count);
    // Three indices per triangle. Sub-mesh 0 always exists.
    const std::vector<uint32_t>& triangles(int subMesh = 0) const;
    bool SetTriangles(std::vector<uint32_t> indices, int subMesh = 0);
    int triangleCount() const;

    const Bounds& bounds() const { return m_bounds; }
    void RecalculateBounds();
    // Smooth normals: each vertex gets the area-weighted sum of the faces that
    // use it (vertices that are not shared keep hard edges).
    void RecalculateNormals();
    void Clear();

    // Counts changes to this mesh, and to every mesh; caches built from a
    // mesh (a collider's triangle tree) compare them to see it changed.
    uint32_t version() const { return m_version; }
    static uint64_t editEpoch() { return s_editEpoch; }

private:
    void Changed()
    {
        ++m_version;
        ++s_editEpoch;
    }
    bool Refuse(const char* what) const;

    std::string m_name;
    std::vector<Vector3> m_vertices;
    std::vector<Vector3> m_normals;
    std::vector<Vector2> m_uv;
    std::vector<Color> m_colors;
    std::vector<BoneWeight> m_boneWeights;
    std::vector<Matrix4x4> m_bindposes;
    std::vector<std::vector<uint32_t>> m_subMeshes = std::vector<std::vector<uint32_t>>(1);
    Bounds m_bounds;
    uint32_t m_version = 0;
    static inline uint64_t s_editEpoch = 0;
};

} // namespace engine
