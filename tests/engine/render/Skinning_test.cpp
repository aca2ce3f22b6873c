/*
 * Binds a flat strip to a row of bones, moves the bones and checks the mesh that BakeMesh writes
 * out. MakeRig builds the strip and the bones and binds them, and the tests then pose the bones
 * and bake on the CPU, with no frame stepped. The expected positions come from geometry: the rest
 * pose, a circular arc, a raised end and a stretched bone. Failed binds and bakes must leave their
 * target as it was.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/BoneChain.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"

using namespace engine;

namespace {

// A 2 x 10 strip along z from 0 to 10, a row every 0.5.
std::shared_ptr<Mesh> Strip()
{
    // Plane is centred on the origin, so its z runs from -5 to 5, and the shift of 5 below brings
    // it to 0..10, the span of the bones.
    auto m = Primitives::Plane(2, 10, 2, 20);
    std::vector<Vector3> v = m->vertices();
    for (Vector3& p : v)
        p.z += 5.0f;
    m->SetVertices(v);
    return m;
}

// The root holds both the skinned object and the bones, so instantiating it copies a complete rig.
struct Rig {
    GameObject* root;
    SkinnedMeshRenderer* skinned;
    std::vector<Ref<Transform>> bones;
    std::shared_ptr<Mesh> mesh;
};

// Spreads the bones evenly over z 0 to 10, so n bones stand 10 / (n - 1) apart: 5 for three bones,
// 2 for six. They are siblings directly under the root, so a bone's local pose is also its pose in
// the root's space.
Rig MakeRig(int boneCount)
{
    Rig rig;
    rig.root = GameObject::Create("section");
    rig.skinned = GameObject::Create("mesh", rig.root->transform())->AddComponent<SkinnedMeshRenderer>();
    rig.bones = BoneChain::CreateBones(rig.root->transform(), boneCount, 0.0f, 10.0f, Quaternion::identity());
    rig.mesh = Strip();
    // EXPECT and not ASSERT, since a fatal assertion can't be used in a function that returns a
    // value.
    EXPECT_TRUE(BoneChain::Bind(*rig.skinned, rig.mesh, rig.bones));
    return rig;
}

} // namespace

TEST(BoneChain, NamesBonesAndWeightsVerticesByTheirZ)
{
    Application app;
    Rig rig = MakeRig(3);
    EXPECT_EQ(rig.bones[0]->name(), "Bone001");
    EXPECT_EQ(rig.bones[2]->name(), "Bone003");
    EXPECT_EQ(rig.root->transform()->Find("Bone002")->localPosition(), Vector3(0, 0, 5));
    struct Case {
        float z;
        int b0, b1;
        float w1;
    };
    // The bones stand at z 0, 5 and 10. A vertex at 9 lies between bones 1 and 2 and gets (9 - 5)
    // / 5 = 0.8 of bone 2. A vertex right on bone 1 counts to the segment that starts there, with
    // weight 0 for the next bone, and the last row names bone 2 twice because no bone follows it.
    const Case cases[] = {{0.0f, 0, 0, 0.0f}, {2.5f, 0, 1, 0.5f}, {5.0f, 1, 2, 0.0f}, {9.0f, 1, 2, 0.8f},
                          {10.0f, 2, 2, 0.0f}};
    for (const Case& c : cases) {
        for (int v = 0; v < rig.mesh->vertexCount(); ++v) {
            if (std::fabs(rig.mesh->vertices()[static_cast<size_t>(v)].z - c.z) > 1e-4f)
                continue;
            const BoneWeight& w = rig.mesh->boneWeights()[static_cast<size_t>(v)];
            EXPECT_EQ(w.boneIndex0, c.b0) << "z " << c.z;
            EXPECT_EQ(w.boneIndex1, c.b1) << "z " << c.z;
            EXPECT_NEAR(w.weight1, c.w1, 1e-5f) << "z " << c.z;
            EXPECT_NEAR(w.weight0 + w.weight1, 1.0f, 1e-6f);
        }
    }
}

TEST(BoneChain, BakesTheRestPoseUnchangedAndABentPoseOntoTheArc)
{
    Application app;
    Rig rig = MakeRig(6);
    Mesh rest;
    ASSERT_TRUE(rig.skinned->BakeMesh(rest));
    ASSERT_EQ(rest.vertexCount(), rig.mesh->vertexCount());
    for (int v = 0; v < rest.vertexCount(); ++v) {
        size_t i = static_cast<size_t>(v);
        EXPECT_LT(Vector3::Distance(rest.vertices()[i], rig.mesh->vertices()[i]), 1e-5f);
    }
    // The baked mesh is a plain one: its vertices are already posed, so it carries no weights.
    EXPECT_TRUE(rest.boneWeights().empty());
    EXPECT_EQ(rest.triangleCount(), rig.mesh->triangleCount());

    // Bend the chain a quarter turn down a circle of radius 20/pi about the x
    // axis: every vertex must land on the cylinder of that radius, not only
    // those at the bones.
    const float radius = 10.0f / (Mathf::PI * 0.5f);
    const Vector3 centre(0, -radius, 0);
    for (size_t b = 0; b < rig.bones.size(); ++b) {
        // Six bones make five gaps, so each bone turns 18 degrees further than the one before and
        // the last one reaches 90.
        float angle = 90.0f * static_cast<float>(b) / 5.0f;
        Quaternion turn = Quaternion::AngleAxis(angle, Vector3::right());
        // Bone 0 stays at the origin, and the last bone ends at (0, -radius, radius).
        rig.bones[b]->SetLocalPosition(centre + turn * Vector3(0, radius, 0));
        rig.bones[b]->SetLocalRotation(turn);
    }
    Mesh bent;
    ASSERT_TRUE(rig.skinned->BakeMesh(bent));
    for (size_t i = 0; i < bent.vertices().size(); ++i) {
        Vector3 p = bent.vertices()[i];
        float r = Vector3(0, p.y - centre.y, p.z - centre.z).magnitude();
        // A plain weighted sum of the two bone transforms would miss this. Midway between bones 18
        // degrees apart it would put a vertex at about 6.44 from the axis instead of 6.37, far
        // outside the tolerance.
        EXPECT_NEAR(r, radius, 2e-3f) << "vertex " << i;
        // Its normal points away from the axis, like the surface.
        Vector3 out = Vector3(0, p.y - centre.y, p.z - centre.z).normalized();
        EXPECT_GT(Vector3::Dot(bent.normals()[i], out), 0.9999f) << "vertex " << i;
    }
    // The far end stands straight down, a radius ahead and below.
    ASSERT_GT(bent.vertexCount(), 0);
    Vector3 last = bent.vertices().back();
    EXPECT_NEAR(last.z, radius, 1e-3f);
    EXPECT_NEAR(last.y, -radius, 1e-3f);
}

TEST(BoneChain, CopiesFollowTheirOwnBonesAndBadRigsAreRefused)
{
    Application app;
    Rig rig = MakeRig(3);
    GameObject* copy = Instantiate(rig.root);
    auto* copySkin = copy->GetComponentInChildren<SkinnedMeshRenderer>();
    ASSERT_NE(copySkin, nullptr);
    // The last row is held by this bone alone, so lifting it by 4 lifts the baked top edge by
    // exactly 4. The original's bounds must stay flat, which shows that the copy's renderer refers
    // to the copied bones.
    copy->transform()->Find("Bone003")->SetLocalPosition({0, 4, 10});
    Mesh fromCopy, fromOriginal;
    ASSERT_TRUE(copySkin->BakeMesh(fromCopy));
    ASSERT_TRUE(rig.skinned->BakeMesh(fromOriginal));
    EXPECT_NEAR(fromCopy.bounds().max().y, 4.0f, 1e-4f);
    EXPECT_NEAR(fromOriginal.bounds().max().y, 0.0f, 1e-5f);

    LogCapture log;
    // Bones out of order along z, and a bone destroyed after binding.
    SkinnedMeshRenderer* other = GameObject::Create("other")->AddComponent<SkinnedMeshRenderer>();
    std::vector<Ref<Transform>> reversed(rig.bones.rbegin(), rig.bones.rend());
    EXPECT_FALSE(BoneChain::Bind(*other, Strip(), reversed));
    // A refused bind must not leave the mesh set on a renderer that has no usable bones.
    EXPECT_EQ(other->sharedMesh(), nullptr);
    // A single bone gives no segment to weight along, so the chain comes back empty.
    EXPECT_TRUE(BoneChain::CreateBones(rig.root->transform(), 1, 0, 1, Quaternion::identity()).empty());
    // The renderer was bound while this bone existed, so the loss can only be noticed when baking.
    Destroy(rig.bones[1]->gameObject());
    Mesh untouched("keep");
    EXPECT_FALSE(rig.skinned->BakeMesh(untouched));
    EXPECT_EQ(untouched.name(), "keep");
    // One error for each refusal: the reversed bind, the chain of one bone and the bake with a
    // missing bone.
    EXPECT_EQ(log.Count("", LogLevel::Error), 3);
}

TEST(BoneChain, StretchedBonesFallBackToAWeightedSum)
{
    Application app;
    Rig rig = MakeRig(3);
    // Bone 2 stretched along x: vertices it holds alone widen with it, those
    // shared with bone 1 by their share.
    rig.bones[2]->SetLocalScale({3, 1, 1});
    Mesh baked;
    ASSERT_TRUE(rig.skinned->BakeMesh(baked));
    for (size_t i = 0; i < baked.vertices().size(); ++i) {
        Vector3 from = rig.mesh->vertices()[i];
        // The share is the weight of bone 2, which starts at z 5. At z 9 it is 0.8, so x becomes
        // 0.2 * x + 0.8 * 3x = 2.6x, the same as 1 + 2 * 0.8.
        float share = from.z <= 5.0f ? 0.0f : (from.z - 5.0f) / 5.0f;
        EXPECT_NEAR(baked.vertices()[i].x, from.x * (1.0f + 2.0f * share), 1e-4f) << "vertex " << i;
    }
}
