#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.hpp"

namespace engine {

// Builds a mesh in code, vertex by vertex or face by face, in the current
// colour. Quads are given by corners in clockwise order seen from their front.
class MeshBuilder {
public:
    explicit MeshBuilder(std::string name = "Mesh") : m_name(std::move(name)) {}

    // Colour of the vertices added from now on; once a colour is set the mesh
    // carries vertex colours (white for vertices added before).
    void SetColor(Color color);
    int AddVertex(Vector3 position, Vector3 normal, Vector2 uv);
    void AddTriangle(int a, int b, int c);
    void AddQuad(int a, int b, int c, int d);
    // A flat quad with its own four vertices, normal and texture corners.
    void AddFlatQuad(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3);
    // A flat-shaded box, axis aligned around `center`.
    void AddBox(Vector3 center, Vector3 size);

    int vertexCount() const { return static_cast<int>(m_positions.size()); }
    // The mesh so far (normals, uvs, colours and bounds set); the builder can
    // go on afterwards.
    std::shared_ptr<Mesh> Build() const;

private:
    std::string m_name;
    std::vector<Vector3> m_positions;
    std::vector<Vector3> m_normals;
    std::vector<Vector2> m_uv;
    std::vector<Color> m_colors;
    std::vector<uint32_t> m_indices;
    Color m_color = Color::white();
    bool m_hasColor = false;
};

} // namespace engine
