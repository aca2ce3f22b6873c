#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "run/track/PlatformNode.hpp"
#include "run/track/PlatformPoolRegister.hpp"

using namespace engine;
using namespace zib;

namespace {

constexpr float kEps = 1e-3f;

void ExpectNear(Vector3 a, Vector3 b, float eps, const char* what, int border)
{
    EXPECT_LT((a - b).magnitude(), eps) << what << " at border " << border << ": (" << a.x << ", " << a.y << ", "
                                        << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

template <class T>
T* MakePiece(const char* name, Vector3 c0, Vector3 c1, Transform* parent = nullptr)
{
    GameObject* go = GameObject::Create(name, parent);
    T* piece = go->AddComponent<T>();
    piece->controls = {c0, c1};
    piece->normals = {Vector3::up(), Vector3::up()};
    return piece;
}

// An arc that turns by `degrees` about `center` from the origin, its banking cone apex on the x axis.
PlatformNodeArc* MakeArc(const char* name, Vector3 center, float degrees, float coneX, Transform* parent = nullptr)
{
    const Vector3 c1 = center + Quaternion::AngleAxis(degrees, Vector3::forward()) * (Vector3::zero() - center);
    PlatformNodeArc* arc = MakePiece<PlatformNodeArc>(name, Vector3::zero(), c1, parent);
    arc->center = center;
    arc->coneCenter = {coneX, 0.0f, 0.0f};
    return arc;
}

class TrackGeometry : public ::testing::Test {
protected:
    Application app;
};

TEST_F(TrackGeometry, LengthsAndScaledValue)
{
    PlatformNodeArc* arc = MakeArc("arc", {-20.0f, 0.0f, 0.0f}, 90.0f, -600.0f);
    EXPECT_NEAR(arc->GetLength(), 10.0f * Mathf::PI, 1e-3f);
    PlatformNodeLine* line = MakePiece<PlatformNodeLine>("line", {1, 2, 3}, {4, 6, 3});
    EXPECT_NEAR(line->GetLength(), 5.0f, 1e-5f);

    line->UpdateBounds({0, 0, 100}, 50.0f);
    EXPECT_FLOAT_EQ(line->GetScaledValue({0, 0, 100}), 0.0f);
    EXPECT_FLOAT_EQ(line->GetScaledValue({0, 0, 150}), 1.0f);
    EXPECT_FLOAT_EQ(line->GetScaledValue({0, 0, 175}), 1.5f);
    EXPECT_TRUE(line->Contains({0, 0, 100}));
    EXPECT_TRUE(line->Contains({0, 0, 150}));
    EXPECT_FALSE(line->Contains({0, 0, 150.01f}));
    // Beyond its end the line keeps going.
    EXPECT_NEAR(line->GetPositionAndDirection(2.0f).position.x, 7.0f, 1e-4f);
}

TEST_F(TrackGeometry, EqualControlsAreLaidOutOverTheBoneSpan)
{
    GameObject* go = GameObject::Create("piece");
    for (int i = 1; i <= 3; ++i) {
        GameObject* bone = GameObject::Create(i == 1 ? "Bone001" : (i == 2 ? "Bone002" : "Bone003"), go->transform());
        bone->transform()->SetLocalPosition({0, 0, 100.0f * static_cast<float>(i - 1)});
    }
    GameObject::Create("Bone005", go->transform()); // a gap ends the chain
    auto* line = go->AddComponent<PlatformNodeLine>();
    ASSERT_TRUE(line->Setup());
    EXPECT_EQ(line->bones.size(), 3u);
    ExpectNear(line->controls[1], {0, 0, 200}, 1e-4f, "control 1", 0);
    EXPECT_FLOAT_EQ(line->bounds.min, 0.0f);
    EXPECT_FLOAT_EQ(line->bounds.max, 200.0f);
}

// Fifty seeded arcs and lines linked end to end: on both sides of every border the track has the same point,
// direction and up, and the intervals join; it stays so after the pieces' first frame.
TEST_F(TrackGeometry, ChainIsContinuousAcrossEveryBorder)
{
    SeededRandom source(1234);
    Random rng(source);
    Transform* root = GameObject::Create("track")->transform();
    std::vector<PlatformNode*> chain;
    for (int i = 0; i < 50; ++i) {
        PlatformNode* piece = nullptr;
        if (rng.IntExclusive(0, 2) == 0) {
            piece = MakePiece<PlatformNodeLine>("line", Vector3::zero(), {0, 0, rng.FloatInclusive(20.0f, 200.0f)}, root);
        } else {
            const Vector3 center(rng.FloatInclusive(-300.0f, 300.0f), -rng.FloatInclusive(40.0f, 400.0f), 0.0f);
            piece = MakeArc("arc", center, rng.FloatInclusive(5.0f, 60.0f), rng.FloatInclusive(-900.0f, -100.0f), root);
        }
        ASSERT_TRUE(piece->Setup());
        piece->Link(chain.empty() ? nullptr : chain.back());
        chain.push_back(piece);
    }

    auto checkBorders = [&] {
        for (size_t k = 0; k + 1 < chain.size(); ++k) {
            PlatformNode* a = chain[k];
            PlatformNode* b = chain[k + 1];
            ASSERT_FLOAT_EQ(a->bounds.max, b->bounds.min);
            PlatformNode::Frame fa, fb;
            a->GetTransformedPositionAndDirection(a->GetMax(), fa);
            b->GetTransformedPositionAndDirection(b->GetMin(), fb);
            const int border = static_cast<int>(k);
            ExpectNear(fa.position, fb.position, kEps * std::max(1.0f, fa.position.magnitude() / 1000.0f), "position",
                       border);
            ExpectNear(fa.direction.normalized(), fb.direction.normalized(), kEps, "direction", border);
            ExpectNear(fa.up.normalized(), fb.up.normalized(), kEps, "up", border);
        }
        EXPECT_FLOAT_EQ(chain.front()->bounds.min, 0.0f);
    };
    checkBorders();
    for (PlatformNode* piece : chain) {
        for (float t : {0.0f, 0.3f, 1.0f}) {
            const PlatformNode::Frame f = piece->GetPositionAndDirection(t);
            EXPECT_NEAR(f.direction.magnitude(), 1.0f, 1e-4f);
            EXPECT_NEAR(f.up.magnitude(), 1.0f, 1e-4f);
            EXPECT_NEAR(Vector3::Dot(f.direction, f.up), 0.0f, 1e-4f);
        }
    }
    // The pieces' first frame must not re-aim a linked piece.
    app.Step(2);
    checkBorders();
    EXPECT_FALSE(chain[3]->Setup());
}

// A straight road mesh, vertices every `step` units along z and across x.
std::shared_ptr<Mesh> RoadMesh(float length, float halfWidth, float step)
{
    std::vector<Vector3> vertices;
    const int nz = static_cast<int>(length / step) + 1;
    const int nx = 5;
    for (int iz = 0; iz < nz; ++iz)
        for (int ix = 0; ix < nx; ++ix)
            vertices.emplace_back(-halfWidth + 2.0f * halfWidth * static_cast<float>(ix) / (nx - 1), 0.0f,
                                  static_cast<float>(iz) * step);
    std::vector<uint32_t> triangles;
    for (int iz = 0; iz + 1 < nz; ++iz)
        for (int ix = 0; ix + 1 < nx; ++ix) {
            const uint32_t a = static_cast<uint32_t>(iz * nx + ix), b = a + 1, c = a + nx, d = c + 1;
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    auto mesh = std::make_shared<Mesh>();
    EXPECT_TRUE(mesh->SetVertices(std::move(vertices)));
    EXPECT_TRUE(mesh->SetTriangles(std::move(triangles)));
    return mesh;
}

// A tight banked arc baked from a straight road model: every baked vertex lies within 1 mm of the curve's
// surface at its distance and side offset, and a ray down onto the baked collider lands on that surface.
TEST_F(TrackGeometry, BakedArcStaysOnTheCurve)
{
    const float length = 120.0f;
    GameObject* model = GameObject::Create("ground_arc");
    GameObject* road = GameObject::Create("Road", model->transform());
    auto mesh = RoadMesh(length, 4.95f, 0.25f);
    road->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    road->AddComponent<MeshRenderer>();
    road->AddComponent<MeshCollider>()->SetSharedMesh(mesh);

    auto* arc = model->AddComponent<PlatformNodeArc>();
    arc->center = {-60.0f, -60.0f, 0.0f}; // radius about 85, banked 45 degrees
    arc->coneCenter = {-600.0f, 0.0f, 0.0f};
    PlatformNode* piece = PlatformPoolRegister::MakePieceTemplate(model, 3.0f);
    ASSERT_EQ(piece, arc);
    ASSERT_EQ(arc->bones.size(), 41u); // about one per 3 units
    // Equal controls: laid out over the bone span, then turned into the arc through the center.
    ASSERT_TRUE(PlatformPoolRegister::PreparePiece(piece));
    ASSERT_EQ(road->GetComponent<SkinnedMeshRenderer>(), nullptr);
    const auto& baked = road->GetComponent<MeshFilter>()->sharedMesh();
    ASSERT_TRUE(baked);
    ASSERT_EQ(baked->vertexCount(), mesh->vertexCount());
    ASSERT_EQ(road->GetComponent<MeshCollider>()->sharedMesh().get(), baked.get());
    // The arc keeps the angle the span makes at the centre, so its length is not the span.
    EXPECT_NEAR(arc->GetLength(), 84.853f * Mathf::Deg2Rad * Vector3::Angle({60, 60, 0}, {60, 60, length}), 0.05f);

    float worst = 0.0f;
    for (int i = 0; i < mesh->vertexCount(); ++i) {
        const Vector3 rest = mesh->vertices()[static_cast<size_t>(i)];
        const PlatformNode::Frame f = arc->GetPositionAndDirection(rest.z / length);
        const Vector3 expected = f.position + Vector3::Cross(f.up, f.direction) * rest.x;
        worst = std::max(worst, (baked->vertices()[static_cast<size_t>(i)] - expected).magnitude());
    }
    EXPECT_LT(worst, 1e-3f);

    app.Step();
    for (float t : {0.05f, 0.33f, 0.5f, 0.71f, 0.95f}) {
        for (float x : {-3.3f, 0.0f, 3.3f}) {
            PlatformNode::Frame f;
            arc->GetTransformedPositionAndDirection({0, 0, arc->bounds.min + t * arc->bounds.size()}, f);
            const Vector3 up = f.up.normalized();
            const Vector3 surface = f.position + Vector3::Cross(up, f.direction.normalized()) * x;
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(surface + up * 0.5f, -up, hit, 2.0f)) << "t " << t << " x " << x;
            EXPECT_LT((hit.point - surface).magnitude(), 1e-3f) << "t " << t << " x " << x;
        }
    }
}

} // namespace
