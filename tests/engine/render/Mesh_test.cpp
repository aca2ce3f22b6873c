/*
 * Checks meshes as data and as shapes. The first tests feed a mesh inconsistent arrays, which must
 * be refused without touching what it holds, and compare recalculated normals and bounds with
 * values worked out by hand. The later ones examine the ready-made primitives triangle by triangle
 * and then the builder that assembles boxes, quads and loose triangles. Winding decides which side
 * of a face is the front, so the normal computed from it is the common yardstick.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/app/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/Primitives.hpp"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps, const std::string& what = "")
{
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

// Left unnormalised: the length is twice the triangle's area, so it also exposes degenerate
// triangles, and the sign follows the winding.
Vector3 FaceNormal(const Mesh& m, size_t tri, int subMesh = 0)
{
    const auto& idx = m.triangles(subMesh);
    Vector3 a = m.vertices()[idx[3 * tri]], b = m.vertices()[idx[3 * tri + 1]], c = m.vertices()[idx[3 * tri + 2]];
    return Vector3::Cross(b - a, c - a);
}

} // namespace

TEST(Mesh, RefusesInconsistentDataAndKeepsWhatItHad)
{
    Application app;
    LogCapture log;
    Mesh m("quad");
    ASSERT_TRUE(m.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}));
    ASSERT_TRUE(m.SetTriangles({0, 1, 2, 0, 2, 3}));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        bool accepted;
    };
    // The calls run in order while this table is being built, all on the same quad, so a case that
    // slipped through would also spoil the checks after it.
    const Case cases[] = {
        {"index past the vertices", m.SetTriangles({0, 1, 4})},
        {"not in threes", m.SetTriangles({0, 1})},
        {"no such sub-mesh", m.SetTriangles({0, 1, 2}, 3)},
        {"normals of the wrong length", m.SetNormals({{0, 1, 0}})},
        {"uvs of the wrong length", m.SetUV({{0, 0}, {1, 1}})},
        {"colours of the wrong length", m.SetColors({Color::red()})},
        {"a NaN position", m.SetVertices({{nan, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}})},
        {"fewer vertices than the triangles use", m.SetVertices({{0, 0, 0}, {0, 0, 1}})},
        {"weights of the wrong length", m.SetBoneWeights({BoneWeight{}})},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(c.accepted) << c.what;
    // Each refusal logs exactly one error that names the mesh.
    EXPECT_EQ(log.Count("quad", LogLevel::Error), static_cast<int>(std::size(cases)));
    EXPECT_EQ(m.vertexCount(), 4);
    EXPECT_EQ(m.triangleCount(), 2);

    // A new vertex count drops the attributes that no longer fit.
    ASSERT_TRUE(m.SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
    // Five positions no longer match the four texture coordinates.
    ASSERT_TRUE(m.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {2, 0, 0}}));
    EXPECT_TRUE(m.uv().empty());
    // Every change is counted, assignment included.
    uint32_t before = m.version();
    // Assignment must move the counter on rather than take over the new mesh's own, or a user that
    // compares versions could miss the change.
    m = Mesh("other");
    EXPECT_GT(m.version(), before);
}

TEST(Mesh, RecalculatesNormalsAndBounds)
{
    Mesh m;
    // Two faces folded along the z axis, like a roof seen from below: each
    // face's own corner keeps its normal, the shared edge gets the average.
    ASSERT_TRUE(m.SetVertices({{0, 0, 0}, {0, 0, 1}, {-1, 1, 0}, {1, 1, 0}}));
    // The first face's cross product is (1, 1, 0), the second's (-1, 1, 0). At the shared vertices
    // they add up to (0, 2, 0), which normalises to straight up.
    ASSERT_TRUE(m.SetTriangles({0, 2, 1, 0, 1, 3}));
    m.RecalculateNormals();
    const float k = 0.70710678f;
    ExpectNear(m.normals()[2], {k, k, 0}, 1e-5f);
    ExpectNear(m.normals()[3], {-k, k, 0}, 1e-5f);
    ExpectNear(m.normals()[0], {0, 1, 0}, 1e-5f);
    // Bounds are taken straight from the coordinates, so no tolerance is allowed.
    ExpectNear(m.bounds().min(), {-1, 0, 0}, 0);
    ExpectNear(m.bounds().max(), {1, 1, 1}, 0);

    // Tiny faces still get unit normals.
    Mesh tiny;
    // The cross product of these edges is only 1e-8 long, so a coarse zero test would wrongly
    // treat the face as degenerate.
    ASSERT_TRUE(tiny.SetVertices({{0, 0, 0}, {0, 0, 1e-4f}, {1e-4f, 0, 0}}));
    ASSERT_TRUE(tiny.SetTriangles({0, 1, 2}));
    tiny.RecalculateNormals();
    ExpectNear(tiny.normals()[0], {0, 1, 0}, 1e-5f);
}

TEST(Primitives, OutwardNormalsTextureCoordinatesAndSizes)
{
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        Vector3 size;
        bool closed;
    };
    // The height of a capsule includes its caps, hence 3 for the first one. The short one has
    // radius 1, so its caps alone need 2 and the requested height of 1 gives way.
    const Case cases[] = {
        {"box", Primitives::Box({2, 3, 4}), {2, 3, 4}, true},
        {"sphere", Primitives::Sphere(1.5f, 16, 12), {3, 3, 3}, true},
        {"cylinder", Primitives::Cylinder(0.5f, 3.0f, 12), {1, 3, 1}, true},
        {"capsule", Primitives::Capsule(0.5f, 3.0f, 12, 4), {1, 3, 1}, true},
        {"capsule shorter than its width", Primitives::Capsule(1.0f, 1.0f, 8, 3), {2, 2, 2}, true},
        {"plane", Primitives::Plane(4, 6, 3, 2), {4, 0, 6}, false},
    };
    for (const Case& c : cases) {
        const Mesh& m = *c.mesh;
        ExpectNear(m.bounds().size(), c.size, 1e-4f, c.name);
        // Fatal on mismatch, because the loop below indexes normals and texture coordinates by
        // vertex number.
        ASSERT_EQ(m.normals().size(), m.vertices().size()) << c.name;
        ASSERT_EQ(m.uv().size(), m.vertices().size()) << c.name;
        for (size_t v = 0; v < m.vertices().size(); ++v) {
            EXPECT_NEAR(m.normals()[v].magnitude(), 1.0f, 1e-4f) << c.name;
            EXPECT_GE(m.uv()[v].x, 0.0f);
            EXPECT_LE(m.uv()[v].x, 1.0f);
            EXPECT_GE(m.uv()[v].y, 0.0f);
            EXPECT_LE(m.uv()[v].y, 1.0f);
        }
        // Every face winds toward its vertices' normals and, for the closed
        // shapes (all convex), away from the centre; none is degenerate.
        const auto& idx = m.triangles();
        // An empty mesh would otherwise pass the triangle loop without a single check.
        ASSERT_GT(idx.size(), 0u) << c.name;
        for (size_t t = 0; t < idx.size() / 3; ++t) {
            Vector3 n = FaceNormal(m, t);
            ASSERT_GT(n.magnitude(), 1e-7f) << c.name << " triangle " << t;
            Vector3 centroid = (m.vertices()[idx[3 * t]] + m.vertices()[idx[3 * t + 1]] + m.vertices()[idx[3 * t + 2]]) / 3.0f;
            for (int k = 0; k < 3; ++k)
                EXPECT_GT(Vector3::Dot(n, m.normals()[idx[3 * t + static_cast<size_t>(k)]]), 0.0f) << c.name << " triangle " << t;
            // The closed shapes are centred on the origin, so the centroid itself is the outward
            // direction. The plane has no inside and must face up instead.
            if (c.closed)
                EXPECT_GT(Vector3::Dot(n, centroid), 0.0f) << c.name << " triangle " << t;
            else
                EXPECT_GT(n.y, 0.0f) << c.name;
        }
    }
}

TEST(MeshBuilder, ColoursFacesAndRejectsBadTriangles)
{
    Application app;
    LogCapture log;
    MeshBuilder b("props");
    b.AddBox({0, 0, 0}, {1, 1, 1});
    b.SetColor(Color::red());
    b.AddFlatQuad({0, 2, 0}, {0, 2, 1}, {1, 2, 1}, {1, 2, 0});
    // Index 99 lies past the 28 vertices added so far, so this triangle is refused.
    b.AddTriangle(0, 1, 99);
    auto mesh = b.Build();
    // The box brings 24 vertices, four per face so that edges stay sharp, and the quad 4 more.
    EXPECT_EQ(mesh->vertexCount(), 28);
    // Twelve triangles from the box and two from the quad; the refused one is not counted.
    EXPECT_EQ(mesh->triangleCount(), 14);
    ASSERT_EQ(mesh->colors().size(), 28u);
    EXPECT_EQ(mesh->colors()[0], Color::white()); // added before the colour was set
    EXPECT_EQ(mesh->colors()[27], Color::red());
    // Vertex 24 is the first corner of the quad, whose corner order makes it face up.
    ExpectNear(mesh->normals()[24], Vector3::up(), 1e-6f);
    EXPECT_EQ(log.Count("props", LogLevel::Error), 1);
}
