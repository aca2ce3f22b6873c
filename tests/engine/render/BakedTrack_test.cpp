#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/BoneChain.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"

using namespace engine;

namespace {

constexpr int kTrackLayer = 8;
constexpr float kHalfWidth = 5.0f;

// A track section as the run describes it, in the section's own space: a line,
// or an arc about `center` whose radius vector turns by spherical
// interpolation, with its direction the chord made perpendicular to the
// radius and its up the interpolated cone normals, made orthonormal with the
// direction first. This is the analytic surface the baked collider must match.
struct Section {
    bool arc = false;
    Vector3 c0, c1;
    Vector3 n0 = Vector3::up(), n1 = Vector3::up();
    Vector3 center, coneCenter;
    float length = 0.0f;
    Transform* transform = nullptr;

    void Frame(float t, Vector3& point, Vector3& dir, Vector3& up) const
    {
        if (arc) {
            point = center + Vector3::SlerpUnclamped(c0 - center, c1 - center, t);
            dir = Vector3::ProjectOnPlane(c1 - c0, point - center);
        } else {
            point = Vector3::LerpUnclamped(c0, c1, t);
            dir = c1 - c0;
        }
        up = Vector3::SlerpUnclamped(n0, n1, t);
        Vector3::OrthoNormalize(dir, up);
    }
    // A point of the road in world space: lane offset x across, on the surface.
    Vector3 SurfacePoint(float t, float x, Vector3& worldUp) const
    {
        Vector3 p, d, u;
        Frame(t, p, d, u);
        worldUp = transform->TransformVector(u).normalized();
        return transform->TransformPoint(p + Vector3::Cross(u, d) * x);
    }
};

Section RandomSection(Random& rng)
{
    Section section;
    section.length = rng.FloatInclusive(20.0f, 60.0f);
    section.arc = rng.Value01() < 0.6f;
    if (!section.arc) {
        section.c1 = {0, 0, section.length};
        return section;
    }
    // Bent down and to one side (the run never bends a section upward), with
    // the banking cone placed so the section starts level.
    float radius = rng.FloatInclusive(150.0f, 600.0f);
    float beta = rng.FloatInclusive(30.0f, 80.0f) * Mathf::Deg2Rad;
    float side = rng.Value01() < 0.5f ? -1.0f : 1.0f;
    Vector3 bend(side * Mathf::Cos(beta), -Mathf::Sin(beta), 0.0f);
    section.center = bend * radius;
    Vector3 u = -bend;
    Vector3 axis = Vector3::Cross(u, Vector3::forward());
    float angle = section.length / radius * Mathf::Rad2Deg;
    section.c1 = section.center + Quaternion::AngleAxis(angle, axis) * (section.c0 - section.center);
    section.coneCenter = Vector3(side * 2.0f * radius, 0.0f, 0.0f);
    section.n0 = Vector3::ProjectOnPlane(section.c0 - section.center, section.c0 - section.coneCenter).normalized();
    section.n1 = Vector3::ProjectOnPlane(section.c1 - section.center, section.c1 - section.coneCenter).normalized();
    return section;
}

// A straight road strip along z, 0.5 between rows.
std::shared_ptr<Mesh> Strip(float length)
{
    int rows = static_cast<int>(std::ceil(length / 0.5f));
    return Primitives::Plane(2.0f * kHalfWidth, length, 4, rows);
}

// Bones laid straight along the strip, turned the way the run poses them
// (forward along the road's up, up toward its left), bound, then bent onto
// the curve and baked; the baked mesh becomes the section's collider.
void BendAndBake(Section& section, GameObject* go)
{
    GameObject* meshObject = GameObject::Create("mesh", go->transform());
    auto strip = Strip(section.length);
    // The plane is centred; slide it to start at z = 0 like the curve.
    std::vector<Vector3> v = strip->vertices();
    for (Vector3& p : v)
        p.z += section.length * 0.5f;
    strip->SetVertices(v);

    // About one bone per 3 units, the spacing the docs give for 1 mm on the
    // tightest banked arcs (radius 150).
    int count = static_cast<int>(Mathf::Clamp(static_cast<float>(Mathf::RoundToInt(section.length / 3.0f)) + 1.0f, 2.0f, 64.0f));
    const Quaternion rest = Quaternion::LookRotation(Vector3::up(), Vector3::left());
    auto bones = BoneChain::CreateBones(go->transform(), count, 0.0f, section.length, rest);
    auto* skinned = meshObject->AddComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(BoneChain::Bind(*skinned, strip, bones));

    for (int i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(count - 1);
        Vector3 p, d, u;
        section.Frame(t, p, d, u);
        Transform* bone = bones[static_cast<size_t>(i)].get();
        bone->SetPosition(go->transform()->TransformPoint(p));
        bone->SetRotation(Quaternion::LookRotation(go->transform()->TransformVector(u),
                                                   go->transform()->TransformVector(-Vector3::Cross(u, d))));
    }
    auto baked = std::make_shared<Mesh>();
    ASSERT_TRUE(skinned->BakeMesh(*baked));
    meshObject->SetLayer(kTrackLayer);
    meshObject->AddComponent<MeshCollider>()->SetSharedMesh(baked);
    Destroy(skinned);
}

} // namespace

TEST(BakedTrack, FiftyBentSectionsMatchTheirCurvesWithinAMillimetre)
{
    Application app;
    SeededRandom source(2024);
    Random rng(source);
    std::vector<Section> sections;
    Vector3 at = Vector3::zero(), forward = Vector3::forward(), up = Vector3::up();
    for (int k = 0; k < 50; ++k) {
        Section section = RandomSection(rng);
        // Linked end to end: each section starts where and as the last one ended.
        GameObject* go = GameObject::Create("section");
        go->transform()->SetPositionAndRotation(at, Quaternion::LookRotation(forward, up));
        section.transform = go->transform();
        BendAndBake(section, go);
        if (HasFatalFailure())
            return;
        Vector3 p, d, u;
        section.Frame(1.0f, p, d, u);
        at = go->transform()->TransformPoint(p);
        forward = go->transform()->TransformVector(d);
        up = go->transform()->TransformVector(u);
        sections.push_back(section);
    }

    const float lanes[] = {-4.0f, -1.5f, 0.0f, 2.0f, 4.0f};
    float worst = 0.0f;
    int samples = 0;
    for (const Section& section : sections) {
        for (int s = 0; s < 12; ++s) {
            float t = rng.FloatInclusive(0.05f, 0.95f);
            for (float x : lanes) {
                Vector3 normal;
                Vector3 q = section.SurfacePoint(t, x, normal);
                RaycastHit hit;
                ASSERT_TRUE(Physics::Raycast(q + normal * 2.0f, -normal, hit, 4.0f, 1 << kTrackLayer))
                    << "section " << (&section - sections.data()) << " t " << t << " x " << x;
                float error = std::fabs(hit.distance - 2.0f);
                worst = Mathf::Max(worst, error);
                EXPECT_LT(error, 1e-3f) << "section " << (&section - sections.data()) << " t " << t << " x " << x;
                // The hit's normal is the road's up there.
                EXPECT_GT(Vector3::Dot(hit.normal, normal), 0.999f);
                ++samples;
            }
        }
    }
    EXPECT_EQ(samples, 50 * 12 * 5);
    RecordProperty("worst_error_mm", std::to_string(worst * 1000.0f));
}
