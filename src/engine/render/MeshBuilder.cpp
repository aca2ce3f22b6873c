/*
 * Gathers vertices, attributes and indices in parallel lists, then copies them into a Mesh. The
 * box is made of flat quads, and each quad of two triangles, so all faces pass through the same
 * vertex and index checks. The colour list stays empty until a colour is first set.
 */
#include "engine/render/MeshBuilder.hpp"

#include "engine/core/Log.hpp"

namespace engine {

void MeshBuilder::SetColor(Color color)
{
    if (!m_hasColor) {
        // Fills in the vertices added so far, because Mesh takes colours only as one per vertex:
        // after three plain vertices the list starts with three whites.
        m_colors.assign(m_positions.size(), Color::white());
        m_hasColor = true;
    }
    m_color = color;
}

int MeshBuilder::AddVertex(Vector3 position, Vector3 normal, Vector2 uv)
{
    m_positions.push_back(position);
    m_normals.push_back(normal);
    m_uv.push_back(uv);
    if (m_hasColor)
        m_colors.push_back(m_color);
    return static_cast<int>(m_positions.size()) - 1;
}

void MeshBuilder::AddTriangle(int a, int b, int c)
{
    int n = vertexCount();
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
        Log::Error("MeshBuilder '", m_name, "': triangle ", a, ", ", b, ", ", c, " uses a vertex not added yet");
        return;
    }
    m_indices.push_back(static_cast<uint32_t>(a));
    m_indices.push_back(static_cast<uint32_t>(b));
    m_indices.push_back(static_cast<uint32_t>(c));
}

void MeshBuilder::AddQuad(int a, int b, int c, int d)
{
    // Split along the a-c diagonal; both halves keep the quad's clockwise order.
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void MeshBuilder::AddFlatQuad(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3)
{
    // The normal comes from the first three corners; if they lie on one line it is zero.
    Vector3 n = Vector3::Cross(p1 - p0, p2 - p0);
    float m = Mathf::Sqrt(n.sqrMagnitude());
    n = m > 0.0f ? n / m : Vector3::zero();
    int a = AddVertex(p0, n, {0, 0});
    int b = AddVertex(p1, n, {0, 1});
    int c = AddVertex(p2, n, {1, 1});
    int d = AddVertex(p3, n, {1, 0});
    AddQuad(a, b, c, d);
}

void MeshBuilder::AddBox(Vector3 center, Vector3 size)
{
    Vector3 h = size * 0.5f;
    const Vector3 normals[6] = {Vector3::right(), Vector3::left(), Vector3::up(),
                                Vector3::down(), Vector3::forward(), Vector3::back()};
    for (Vector3 n : normals) {
        // Corners a = -u-v, b = -u+v, c = +u+v, d = +u-v wind clockwise seen
        // from outside when Cross(v, u) = n.
        Vector3 v = Mathf::Abs(n.y) > 0.5f ? Vector3::forward() : Vector3::up();
        Vector3 u = Vector3::Cross(n, v);
        Vector3 c = center + Vector3::Scale(n, h);
        Vector3 hu = Vector3::Scale(u, h), hv = Vector3::Scale(v, h);
        AddFlatQuad(c - hu - hv, c - hu + hv, c + hu + hv, c + hu - hv);
    }
}

std::shared_ptr<Mesh> MeshBuilder::Build() const
{
    auto mesh = std::make_shared<Mesh>(m_name);
    // Positions go first, since the mesh checks the other lists against their count. The lists are
    // copied, which lets the builder continue.
    mesh->SetVertices(m_positions);
    mesh->SetNormals(m_normals);
    mesh->SetUV(m_uv);
    if (m_hasColor)
        mesh->SetColors(m_colors);
    mesh->SetTriangles(m_indices);
    return mesh;
}

} // namespace engine
