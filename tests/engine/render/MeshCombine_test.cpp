/*
 * Checks the merging of meshes at two levels. One test passes boxes with explicit matrices to the
 * combiner and examines the merged vertices, colours and winding. The other builds a small
 * hierarchy of props and lets static batching collect them by material, then checks which
 * renderers were replaced and that a second pass finds nothing to do.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/MeshCombine.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/RenderWorld.hpp"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps, const std::string& what = "")
{
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

// How many triangles face away from the given centre (they should all).
int FacingOut(const Mesh& m, Vector3 centre, int subMesh = 0)
{
    const auto& idx = m.triangles(subMesh);
    int out = 0;
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        Vector3 a = m.vertices()[idx[t]], b = m.vertices()[idx[t + 1]], c = m.vertices()[idx[t + 2]];
        // The cross product gives the side the winding faces, and the other vector runs from the
        // centre to the middle of the triangle. A positive dot product means outward, which holds
        // for convex shapes with the centre inside.
        if (Vector3::Dot(Vector3::Cross(b - a, c - a), (a + b + c) / 3.0f - centre) > 0.0f)
            ++out;
    }
    return out;
}

// The default box reaches 0.5 from its position on each axis, which the expected bounds below
// build on.
GameObject* Prop(const char* name, Transform* parent, Vector3 position, std::shared_ptr<Material> material)
{
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    go->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Box());
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
    return go;
}

} // namespace

TEST(MeshCombine, CarriesEachMeshByItsMatrix)
{
    auto box = Primitives::Box({2, 2, 2});
    auto coloured = Primitives::Box({2, 2, 2});
    // Only one of the parts carries colours, so the merge has to fill in the others.
    coloured->SetColors(std::vector<Color>(static_cast<size_t>(coloured->vertexCount()), Color::red()));
    const std::array<CombineInstance, 3> parts = {{
        {box, -1, Matrix4x4::Translate({10, 0, 0})},
        // Stretched: its normals must stay perpendicular to its faces.
        {coloured, -1, Matrix4x4::TRS({0, 10, 0}, Quaternion::AngleAxis(30, Vector3::up()), {3, 1, 1})},
        // Mirrored: the triangles are turned over to keep facing out.
        {box, -1, Matrix4x4::TRS({0, 0, 10}, Quaternion::identity(), {-1, 1, 1})},
    }};
    auto merged = MeshCombine::Combine(parts);
    ASSERT_EQ(merged->vertexCount(), 3 * box->vertexCount());
    ASSERT_EQ(merged->subMeshCount(), 1);
    EXPECT_EQ(merged->triangleCount(), 3 * box->triangleCount());
    // Each axis gets its maximum from a different part: x from the first, y from the second, z
    // from the third, each 10 plus a half size of 1.
    ExpectNear(merged->bounds().max(), {11, 11, 11}, 1e-4f);
    // Colours kept where given, white elsewhere.
    EXPECT_EQ(merged->colors().front(), Color::white());
    // Parts are appended in input order, so the coloured box starts right after the first box's
    // vertices.
    EXPECT_EQ(merged->colors()[static_cast<size_t>(box->vertexCount())], Color::red());

    Mesh part;
    const int n = box->vertexCount();
    for (int part = 0; part < 3; ++part) {
        // The box is centred on its origin, so the moved origin is the centre of the part.
        Vector3 centre = parts[static_cast<size_t>(part)].transform.MultiplyPoint3x4(Vector3::zero());
        // A box has 12 triangles, so part 1 covers triangles 12 to 23.
        for (int t = part * 12; t < part * 12 + 12; ++t) {
            const auto& idx = merged->triangles();
            Vector3 a = merged->vertices()[idx[3 * t]], b = merged->vertices()[idx[3 * t + 1]];
            Vector3 c = merged->vertices()[idx[3 * t + 2]];
            Vector3 face = Vector3::Cross(b - a, c - a).normalized();
            EXPECT_GT(Vector3::Dot(face, (a + b + c) / 3.0f - centre), 0.0f) << "part " << part;
            // The stored normal must agree with the winding, which fails if a mirrored part has
            // only one of the two turned over.
            EXPECT_GT(Vector3::Dot(face, merged->normals()[idx[3 * t]]), 0.999f) << "part " << part;
        }
    }
    (void)n;
    // Kept apart: one sub-mesh per instance.
    auto separate = MeshCombine::Combine(parts, false);
    EXPECT_EQ(separate->subMeshCount(), 3);
    EXPECT_EQ(FacingOut(*separate, {0, 0, 10}, 2), 12);
}

TEST(MeshCombine, StaticBatchingGroupsByMaterialOnce)
{
    Application app;
    auto stone = std::make_shared<Material>("stone");
    auto wood = std::make_shared<Material>("wood");
    GameObject* root = GameObject::Create("section");
    // Moves the root off the world origin so that root space and world space give different
    // numbers.
    root->transform()->SetPosition({100, 0, 0});
    Prop("a", root->transform(), {0, 0, 0}, stone);
    GameObject* b = Prop("b", root->transform(), {5, 0, 0}, wood);
    Prop("c", b->transform(), {0, 5, 0}, stone);
    GameObject* hidden = Prop("hidden", root->transform(), {0, 0, 9}, stone);
    hidden->SetActive(false);
    GameObject* off = Prop("off", root->transform(), {0, 0, 7}, wood);
    off->GetComponent<MeshRenderer>()->SetEnabled(false);

    // Counts a, b and c; the inactive prop and the one with its renderer off are passed over.
    EXPECT_EQ(MeshCombine::CombineStatic(root), 3);
    Transform* stoneBatch = root->transform()->Find("Combined Mesh stone");
    Transform* woodBatch = root->transform()->Find("Combined Mesh wood");
    ASSERT_NE(stoneBatch, nullptr);
    ASSERT_NE(woodBatch, nullptr);
    const MeshFilter* stoneMesh = stoneBatch->GetComponent<MeshFilter>();
    // Two stone boxes of 12 triangles each, although c hangs below a wooden prop.
    EXPECT_EQ(stoneMesh->sharedMesh()->triangleCount(), 24);
    // In the root's space: "c" sits at (5, 5, 0) below "b".
    ExpectNear(stoneMesh->sharedMesh()->bounds().max(), {5.5f, 5.5f, 0.5f}, 1e-5f);
    // The renderer reports world bounds, so the root's 100 is added to x: 5.5 becomes 105.5.
    ExpectNear(stoneBatch->GetComponent<MeshRenderer>()->bounds().max(), {105.5f, 5.5f, 0.5f}, 1e-4f);
    EXPECT_EQ(stoneBatch->GetComponent<MeshRenderer>()->sharedMaterial(), stone);
    // The originals stop drawing; what was hidden or off is left alone.
    EXPECT_FALSE(root->transform()->Find("a")->GetComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(root->transform()->Find("a")->GetComponent<MeshRenderer>()->isPartOfStaticBatch());
    EXPECT_FALSE(hidden->GetComponent<MeshRenderer>()->isPartOfStaticBatch());
    EXPECT_FALSE(off->GetComponent<MeshRenderer>()->isPartOfStaticBatch());
    // Only the stone and wood batches still draw.
    EXPECT_EQ(RenderWorld::Current().renderers().size(), 2u);
    // A second pass (the section taken from the pool again) changes nothing.
    EXPECT_EQ(MeshCombine::CombineStatic(root), 0);
    // Four props directly below the root plus two batches; c is a child of b and is not counted
    // here.
    EXPECT_EQ(root->transform()->childCount(), 6);
}
