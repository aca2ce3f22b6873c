/*
 * Draws a small 3D world offscreen and checks both the picture and how sparingly meshes and draw
 * calls are used. BuildWorld sets up camera, fog, light, props and a HUD, and has BentTrack make
 * the road: a straight mesh is bound to bones, the bones are moved onto an arc, and the result is
 * baked into a static mesh. OnArc describes that same arc, so props placed through it stay on the
 * bent road. Both tests build this world anew, so a change to it affects the stored image as well
 * as the counters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/render/BlobShadow.hpp"
#include "engine/render/BoneChain.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/render/gl/WorldRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/desktop/DesktopTestSupport.hpp"

using namespace engine;
using namespace desktoptest;

// Mesa's software GL driver and D-Bus (which SDL opens) keep a few bytes each
// until the process ends; the leak check leaves them out. The tests keep the
// driver loaded so its allocations carry its name.
extern "C" const char* __lsan_default_suppressions()
{
    // The sanitizer looks this function up by its C name, hence extern "C" and its place outside
    // the unnamed namespace. Each line of the string is one pattern matched against a leak's
    // stack.
    return "leak:swrast_dri.so\nleak:libdbus-1.so\n";
}

namespace {

// The road is 120 long with three lanes of 3, so x runs from -4.5 to 4.5. Bent to a radius of 90
// it turns through 120 / 90 = 1.33 radians, about 76 degrees.
constexpr float kLength = 120.0f;
constexpr float kRadius = 90.0f;
constexpr float kLane = 3.0f;

// Where a point of the straight road (x across, z along) lands once the road
// bends right along an arc of kRadius.
Vector3 OnArc(float z, float x, float y = 0.0f)
{
    // The arc's centre lies at (kRadius, 0) in x and z, and a point at x is kRadius - x away from
    // it, so positive x is the inner side. For z = 90 and x = 0 the angle is 1 radian and the
    // point is about (41.4, y, 75.7).
    const float a = z / kRadius;
    return {kRadius * (1.0f - std::cos(a)) + x * std::cos(a), y, kRadius * std::sin(a) - x * std::sin(a)};
}

// Modelled flat and straight along z, cut into 48 rows of 2.5 units. The cuts are needed for the
// bend, since a quad without vertices along its length cannot curve.
std::shared_ptr<Mesh> StraightRoad()
{
    MeshBuilder b("Road");
    const Color lanes[3] = {Color::FromBytes(96, 100, 110), Color::FromBytes(120, 124, 134), Color::FromBytes(96, 100, 110)};
    constexpr int kRows = 48;
    for (int row = 0; row < kRows; ++row) {
        const float z0 = kLength * static_cast<float>(row) / kRows;
        // Uses the same formula as the next row's z0, so neighbouring rows meet without a gap.
        const float z1 = kLength * static_cast<float>(row + 1) / kRows;
        for (int lane = 0; lane < 3; ++lane) {
            const float x0 = (static_cast<float>(lane) - 1.5f) * kLane;
            const float x1 = x0 + kLane;
            b.SetColor(lanes[lane]);
            b.AddFlatQuad({x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0});
        }
        // Dashed white lines between the lanes.
        if (row % 2 == 0) {
            // The colour applies to the shapes added after it, so it has to be set before each
            // group.
            b.SetColor(Color::white());
            for (float x : {-kLane * 0.5f, kLane * 0.5f})
                b.AddFlatQuad({x - 0.08f, 0.01f, z0}, {x - 0.08f, 0.01f, z1}, {x + 0.08f, 0.01f, z1}, {x + 0.08f, 0.01f, z0});
        }
        // Kerbs, red and white.
        b.SetColor(row % 2 ? Color::FromBytes(220, 60, 50) : Color::white());
        // The kerb is 0.6 wide and centred at 4.8, so it begins at the road's edge at 4.5. Its
        // centre height of 0.15 is half its height, which puts its foot on the ground.
        b.AddBox({-1.5f * kLane - 0.3f, 0.15f, (z0 + z1) * 0.5f}, {0.6f, 0.3f, z1 - z0});
        b.AddBox({1.5f * kLane + 0.3f, 0.15f, (z0 + z1) * 0.5f}, {0.6f, 0.3f, z1 - z0});
    }
    return b.Build();
}

// The road bent by its bone chain and baked into a static mesh, the way the
// run makes its track sections.
void BentTrack()
{
    GameObject* section = GameObject::Create("Section");
    // 25 bones make 24 spans of 5 units, two rows of the road to each.
    auto bones = BoneChain::CreateBones(section->transform(), 25, 0.0f, kLength, Quaternion::identity());
    auto* skinned = section->AddComponent<SkinnedMeshRenderer>();
    // Binding has to come while the bones still stand in a straight line, as that is the pose the
    // mesh was modelled for. Moving them afterwards is what bends the road.
    ASSERT_TRUE(BoneChain::Bind(*skinned, StraightRoad(), bones));
    for (size_t i = 0; i < bones.size(); ++i) {
        const float z = kLength * static_cast<float>(i) / static_cast<float>(bones.size() - 1);
        bones[i]->SetLocalPosition(OnArc(z, 0.0f));
        // Turns each bone along the arc's direction, in degrees; the last one, at z = 120, gets
        // about 76.4. Without the turn the road's cross-section would not stay square to the
        // curve.
        bones[i]->SetLocalRotation(Quaternion::Euler(0.0f, z / kRadius * Mathf::Rad2Deg, 0.0f));
    }
    auto baked = std::make_shared<Mesh>("Road (baked)");
    ASSERT_TRUE(skinned->BakeMesh(*baked));
    // The baked copy is drawn from here on, and leaving this renderer on would draw the road
    // twice.
    skinned->SetEnabled(false);
    GameObject* road = GameObject::Create("Road", section->transform());
    road->AddComponent<MeshFilter>()->SetSharedMesh(baked);
    road->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("Road"));
}

// Puts a mesh on a new object with a material of its own; `yaw` is in degrees. Props that should
// share a material need it set afterwards, as the crates do.
GameObject* Prop(const char* name, std::shared_ptr<Mesh> mesh, Color color, Vector3 position, float yaw = 0.0f)
{
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
    go->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>(name, color));
    return go;
}

void BuildWorld()
{
    BuildScope scope;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0.0f, 4.5f, -3.0f});
    cam->transform()->SetRotation(Quaternion::Euler(16.0f, 0.0f, 0.0f));
    auto* camera = cam->AddComponent<Camera>();
    const Color sky = Color::FromBytes(190, 215, 240);
    camera->SetClearColor(sky);
    camera->SetFog(true);
    // Fog and background have the same colour, so the far road fades into the sky. The fog is full
    // at 110, well before the far plane at 200, which hides the cut there.
    camera->SetFogColor(sky);
    camera->SetFogDistances(25.0f, 110.0f);
    camera->SetFarClipPlane(200.0f);

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quaternion::Euler(50.0f, -40.0f, 0.0f));
    sun->AddComponent<Light>()->SetColor(Color(1.0f, 0.96f, 0.9f));

    BentTrack();

    const auto box = Primitives::Box();
    const auto ball = Primitives::Sphere(0.5f);
    const Color colors[3] = {Color::FromBytes(230, 70, 60), Color::FromBytes(60, 120, 230), Color::FromBytes(250, 200, 40)};
    for (int i = 0; i < 9; ++i) {
        const float z = 10.0f + static_cast<float>(i) * 11.0f;
        // Cycles through x = -3, 0 and 3. Each coin goes to -x, so it lies in the opposite lane,
        // or in the middle one when the barrier is there too.
        const float x = (static_cast<float>(i % 3) - 1.0f) * kLane;
        // The yaw follows the road at that distance, so the barrier stands across its lane; at z =
        // 98 it is about 62 degrees.
        GameObject* b = Prop("Barrier", box, colors[i % 3], OnArc(z, x, 0.75f), z / kRadius * Mathf::Rad2Deg);
        b->transform()->SetLocalScale({2.2f, 1.5f, 0.6f});
        Prop("Coin", ball, Color::FromBytes(255, 210, 60), OnArc(z + 5.0f, -x, 1.0f));
    }
    // A ball in the air over its blob shadow, and a see-through block.
    Prop("Ball", Primitives::Sphere(0.8f), Color::FromBytes(120, 220, 120), OnArc(6.0f, 0.0f, 2.5f));
    GameObject* shadowHolder = GameObject::Create("ShadowHolder");
    // Directly below the ball, and at 0.03 just above both the road and the dashes at 0.01.
    shadowHolder->transform()->SetPosition(OnArc(6.0f, 0.0f, 0.03f));
    BlobShadow::Create(shadowHolder->transform(), 2.0f, 0.6f);
    GameObject* glass = Prop("Glass", box, Color(0.4f, 0.9f, 1.0f, 0.45f), OnArc(14.0f, 3.0f, 1.2f));
    glass->transform()->SetLocalScale({2.0f, 2.4f, 1.0f});

    // A HUD over the scene: a see-through bar with the score.
    GameObject* hud = GameObject::Create<RectTransform>("Hud");
    hud->AddComponent<CanvasScaler>();
    hud->AddComponent<Canvas>();
    GameObject* bar = GameObject::Create<RectTransform>("Bar", hud->transform());
    auto* rt = static_cast<RectTransform*>(bar->transform());
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    // The anchors span the width, so 0 means as wide as the canvas; the bar hangs 110 down from
    // the top edge.
    rt->SetSizeDelta({0, 110});
    bar->AddComponent<Image>()->SetColor(Color(0.1f, 0.1f, 0.2f, 0.55f));
    GameObject* score = GameObject::Create<RectTransform>("Score", bar->transform());
    static_cast<RectTransform*>(score->transform())->StretchToParent();
    auto* text = score->AddComponent<Text>();
    text->SetText("SCORE 012345");
    text->SetFontSize(56);
    text->SetAlignment(TextAnchor::MiddleCenter);
}

} // namespace

TEST(GoldenWorld, BentTrackWithPropsFogAndLight)
{
    OffscreenApp offscreen;
    ASSERT_TRUE(offscreen.window);
    DesktopBackend* window = offscreen.window;
    Application& app = *offscreen.app;
    BuildWorld();
    app.Step(3);
    EXPECT_TRUE(MatchesGolden(window->lastFrame(), "world"));
}

TEST(GoldenWorld, MeshesGoToTheGpuOnceAndAgainOnlyWhenEdited)
{
    OffscreenApp offscreen;
    ASSERT_TRUE(offscreen.window);
    DesktopBackend* window = offscreen.window;
    Application& app = *offscreen.app;
    BuildWorld();
    app.Step(2);
    // The first frames must have sent the meshes, or the zero checked next would prove nothing.
    EXPECT_GT(window->worldStats().meshesOnGpu, 3);
    app.Step();
    EXPECT_EQ(window->worldStats().meshUploads, 0) << "an unchanged scene sends no mesh again";
    Mesh& road = *GameObject::Find("Section/Road")->GetComponent<MeshFilter>()->sharedMesh();
    // One colour for each existing vertex, so the edit changes the mesh's data but not its size.
    std::vector<Color> colors(road.colors().size(), Color::white());
    ASSERT_TRUE(road.SetColors(colors));
    app.Step();
    // Only the edited road is sent again; the step after it shows that the edit is not counted
    // twice.
    EXPECT_EQ(window->worldStats().meshUploads, 1);
    app.Step();
    EXPECT_EQ(window->worldStats().meshUploads, 0);

    // Fifty boxes of one mesh and one material in view go out in one draw call.
    const int before = window->worldStats().drawCalls;
    auto material = std::make_shared<Material>("Crate", Color::FromBytes(180, 120, 60));
    for (int i = 0; i < 50; ++i) {
        GameObject* go = Prop("Crate", Primitives::Box(), Color::white(), OnArc(8.0f + i * 0.5f, -3.0f, 0.5f));
        go->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
        // Every crate takes the mesh of the crate that Find returns, and the line before gave it
        // the common material. Both have to match for the boxes to go out together.
        go->GetComponent<MeshFilter>()->SetSharedMesh(GameObject::Find("Crate")->GetComponent<MeshFilter>()->sharedMesh());
    }
    app.Step();
    EXPECT_EQ(window->worldStats().drawCalls, before + 1);
}
