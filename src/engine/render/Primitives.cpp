#include "engine/render/Primitives.hpp"

#include <vector>

#include "engine/render/MeshBuilder.hpp"

namespace engine {

namespace {

struct Ring {
    float y;      // height of the ring's centre
    float radius; // distance from the axis
    Vector3 normalScale; // (sin, cos) of the latitude, for the normals
    float v;      // texture row
};

// Rings from top to bottom joined into a closed surface of revolution about
// y. A ring of radius 0 is a pole; the triangles that would collapse onto it
// are left out.
void Revolve(MeshBuilder& b, const std::vector<Ring>& rings, int segments)
{
    int start = b.vertexCount();
    for (const Ring& r : rings) {
        for (int j = 0; j <= segments; ++j) {
            float phi = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
            float c = Mathf::Cos(phi), s = Mathf::Sin(phi);
            Vector3 n(r.normalScale.x * c, r.normalScale.y, r.normalScale.x * s);
            b.AddVertex({r.radius * c, r.y, r.radius * s}, n.normalized(),
                        {static_cast<float>(j) / static_cast<float>(segments), r.v});
        }
    }
    int row = segments + 1;
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
        for (int j = 0; j < segments; ++j) {
            // a -> b runs along the ring, b -> c down to the next: clockwise from outside.
            int a = start + static_cast<int>(i) * row + j;
            int bb = a + 1;
            int c = a + row + 1;
            int d = a + row;
            if (rings[i].radius > 0.0f)
                b.AddTriangle(a, bb, c);
            if (rings[i + 1].radius > 0.0f)
                b.AddTriangle(a, c, d);
        }
    }
}

} // namespace

std::shared_ptr<Mesh> Primitives::Box(Vector3 size)
{
    MeshBuilder b("Box");
    b.AddBox(Vector3::zero(), size);
    return b.Build();
}

std::shared_ptr<Mesh> Primitives::Cylinder(float radius, float height, int segments)
{
    segments = segments < 3 ? 3 : segments;
    float h = height * 0.5f;
    MeshBuilder b("Cylinder");
    Revolve(b, {{h, radius, {1, 0, 0}, 1.0f}, {-h, radius, {1, 0, 0}, 0.0f}}, segments);
    // Caps with their own vertices for a hard edge.
    for (float side : {1.0f, -1.0f}) {
        Vector3 n(0, side, 0);
        int centre = b.AddVertex({0, h * side, 0}, n, {0.5f, 0.5f});
        int first = b.vertexCount();
        for (int j = 0; j <= segments; ++j) {
            float phi = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
            float c = Mathf::Cos(phi), s = Mathf::Sin(phi);
            b.AddVertex({radius * c, h * side, radius * s}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
        }
        for (int j = 0; j < segments; ++j) {
            if (side > 0.0f)
                b.AddTriangle(centre, first + j + 1, first + j);
            else
                b.AddTriangle(centre, first + j, first + j + 1);
        }
    }
    return b.Build();
}

std::shared_ptr<Mesh> Primitives::Sphere(float radius, int longitude, int latitude)
{
    longitude = longitude < 3 ? 3 : longitude;
    latitude = latitude < 2 ? 2 : latitude;
    std::vector<Ring> rings;
    for (int i = 0; i <= latitude; ++i) {
        float theta = Mathf::PI * static_cast<float>(i) / static_cast<float>(latitude);
        float s = i == 0 || i == latitude ? 0.0f : Mathf::Sin(theta);
        float c = Mathf::Cos(theta);
        rings.push_back({radius * c, radius * s, {s, c, 0}, 1.0f - static_cast<float>(i) / static_cast<float>(latitude)});
    }
    MeshBuilder b("Sphere");
    Revolve(b, rings, longitude);
    return b.Build();
}

std::shared_ptr<Mesh> Primitives::Capsule(float radius, float height, int segments, int ringsPerCap)
{
    segments = segments < 3 ? 3 : segments;
    ringsPerCap = ringsPerCap < 1 ? 1 : ringsPerCap;
    float body = Mathf::Max(0.0f, height * 0.5f - radius);
    float total = 2.0f * (body + radius);
    std::vector<Ring> rings;
    // Top cap down to the equator, then the bottom cap from its equator: the
    // band between the two equators is the straight body.
    for (int half = 0; half < 2; ++half) {
        for (int i = 0; i <= ringsPerCap; ++i) {
            float theta = Mathf::PI * 0.5f * static_cast<float>(half * ringsPerCap + i) / static_cast<float>(ringsPerCap);
            bool pole = (half == 0 && i == 0) || (half == 1 && i == ringsPerCap);
            float s = pole ? 0.0f : Mathf::Sin(theta);
            float c = Mathf::Cos(theta);
            float y = radius * c + (half == 0 ? body : -body);
            rings.push_back({y, radius * s, {s, c, 0}, total > 0.0f ? (y + total * 0.5f) / total : 0.5f});
        }
    }
    MeshBuilder b("Capsule");
    Revolve(b, rings, segments);
    return b.Build();
}

std::shared_ptr<Mesh> Primitives::Plane(float width, float length, int segmentsX, int segmentsZ)
{
    segmentsX = segmentsX < 1 ? 1 : segmentsX;
    segmentsZ = segmentsZ < 1 ? 1 : segmentsZ;
    MeshBuilder b("Plane");
    for (int iz = 0; iz <= segmentsZ; ++iz) {
        for (int ix = 0; ix <= segmentsX; ++ix) {
            float u = static_cast<float>(ix) / static_cast<float>(segmentsX);
            float v = static_cast<float>(iz) / static_cast<float>(segmentsZ);
            b.AddVertex({(u - 0.5f) * width, 0.0f, (v - 0.5f) * length}, Vector3::up(), {u, v});
        }
    }
    int row = segmentsX + 1;
    for (int iz = 0; iz < segmentsZ; ++iz) {
        for (int ix = 0; ix < segmentsX; ++ix) {
            int a = iz * row + ix;
            // a -> +z -> +x+z -> +x: clockwise seen from above.
            b.AddQuad(a, a + row, a + row + 1, a + 1);
        }
    }
    return b.Build();
}

} // namespace engine
