/*
 * Changes cameras, lights and renderers through their setters and checks what the RenderWorld
 * lists and the components' getters report afterwards. Each test constructs an Application before
 * it creates objects. No frame is stepped in between, so enabling, activating and destroying have
 * to show in the lists at once. The projection test sets the screen size first, because the pixel
 * coordinates it expects depend on it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/RenderWorld.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps, const std::string& what = "")
{
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

// The tag and pose are set before the Camera is added, so the component already finds both when it
// starts.
Camera* MakeCamera(const char* tag, Vector3 position = {}, Quaternion rotation = Quaternion::identity())
{
    GameObject* go = GameObject::Create("camera");
    go->SetTag(tag);
    go->transform()->SetPositionAndRotation(position, rotation);
    return go->AddComponent<Camera>();
}

} // namespace

TEST(Renderers, WorldListsFollowEnablingAndSwitchingBelowAnObject)
{
    Application app;
    GameObject* model = GameObject::Create("model");
    GameObject* body = GameObject::Create("body", model->transform());
    GameObject* hat = GameObject::Create("hat", body->transform());
    auto* r1 = body->AddComponent<MeshRenderer>();
    auto* r2 = hat->AddComponent<SkinnedMeshRenderer>();
    // A renderer is listed while it is enabled and its object is active, so r2 is missing below
    // although nothing has disabled it yet.
    hat->SetActive(false);
    // Held by reference: the later checks read the same list again and see it change without
    // fetching it anew.
    const auto& list = RenderWorld::Current().renderers();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], r1);

    // Blinking: every renderer below, the hidden one too.
    Renderer::SetEnabledBelow(model, false);
    EXPECT_FALSE(r1->enabled());
    EXPECT_FALSE(r2->enabled());
    EXPECT_TRUE(list.empty());
    Renderer::SetEnabledBelow(model, true, false);
    EXPECT_TRUE(r1->enabled());
    EXPECT_FALSE(r2->enabled()); // inactive objects skipped when asked
    // Activating the hat does not list r2 yet, because its own enabled flag is still off from the
    // first SetEnabledBelow call.
    hat->SetActive(true);
    EXPECT_EQ(list.size(), 1u);
    r2->SetEnabled(true);
    EXPECT_EQ(list.size(), 2u);
    Destroy(model);
    EXPECT_TRUE(list.empty());

    // A renderer's box is its mesh's, carried by the object.
    GameObject* crate = GameObject::Create("crate");
    crate->transform()->SetPosition({0, 10, 0});
    crate->transform()->SetLocalScale({2, 2, 2});
    crate->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Box());
    // The box has side 1, so a scale of 2 gives a size of 2 on each axis. The position of 10 moves
    // the bounds but must not enter their size.
    ExpectNear(crate->AddComponent<MeshRenderer>()->bounds().size(), {2, 2, 2}, 1e-5f);
}

TEST(Camera, MainIsTheFirstEnabledCameraTaggedMain)
{
    Application app;
    EXPECT_EQ(Camera::main(), nullptr);
    // Created first but not tagged as main, so a lookup that took the first camera of any tag
    // would fail here.
    Camera* ui = MakeCamera("Untagged");
    Camera* first = MakeCamera("MainCamera");
    Camera* second = MakeCamera("MainCamera");
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->SetEnabled(true);
    // Switching the first camera off and on puts it behind the second, so creation order no longer
    // counts.
    EXPECT_EQ(Camera::main(), second); // enable order decides
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    // A copy keeps the settings and is a camera of its own.
    first->SetFarClipPlane(130);
    GameObject* copy = Instantiate(first->gameObject());
    const auto& cameras = RenderWorld::Current().cameras();
    // The three are ui, first and the copy. The second camera is off the list because its object
    // is inactive.
    ASSERT_EQ(cameras.size(), 3u);
    EXPECT_EQ(cameras.back()->farClipPlane(), 130.0f);
    Destroy(copy);
    EXPECT_EQ(cameras.size(), 2u);
    EXPECT_EQ(Camera::main(), first);
    (void)ui;
}

TEST(Camera, ProjectsToThePixelsItsRaysComeFrom)
{
    Application app;
    Screen::Set(960, 540, 96);
    Camera* cam = MakeCamera("MainCamera", {1, 2, -10}, Quaternion::Euler(10, 20, 0));
    // Straight ahead lands in the middle, at its distance.
    Vector3 ahead = cam->transform()->TransformPoint({0, 0, 25});
    // The middle of a 960 by 540 screen is (480, 270), and z is the depth along the view, not a
    // value scaled to 0..1.
    ExpectNear(cam->WorldToScreenPoint(ahead), {480, 270, 25}, 1e-2f, "ahead");
    // The top edge of the view is half the field of view up.
    float up = std::tan(30.0f * Mathf::Deg2Rad) * 10.0f;
    ExpectNear(cam->WorldToViewportPoint(cam->transform()->TransformPoint({0, up, 10})), {0.5f, 1.0f, 10}, 1e-4f,
               "top");
    // Round trip: the ray through a pixel passes through what projects there.
    const Vector2 pixels[] = {{0, 0}, {960, 540}, {100, 400}, {700, 20}};
    for (Vector2 px : pixels) {
        Ray ray = cam->ScreenPointToRay(px);
        // Accepts an origin from 0 to 0.6 away. This leaves room for rays that start on the near
        // plane, where a corner pixel lies farther from the camera than the plane's 0.3.
        EXPECT_NEAR(Vector3::Distance(ray.origin, cam->transform()->position()), 0.3f, 0.3f);
        Vector3 far = ray.GetPoint(40.0f);
        Vector3 back = cam->WorldToScreenPoint(far);
        EXPECT_NEAR(back.x, px.x, 1e-2f);
        EXPECT_NEAR(back.y, px.y, 1e-2f);
    }
    // Behind the camera: negative depth, no NaN.
    Vector3 behind = cam->WorldToScreenPoint(cam->transform()->TransformPoint({0, 0, -5}));
    EXPECT_LT(behind.z, 0.0f);
    // A point at the camera itself has depth zero, where a bare perspective divide would give
    // infinity or NaN.
    Vector3 level = cam->WorldToScreenPoint(cam->transform()->position());
    EXPECT_TRUE(std::isfinite(level.x) && std::isfinite(level.y));
    // The size is set by a static call and not through app, so the 960 by 540 of this test is
    // replaced before it ends.
    Screen::Set(720, 1280, 320);
}

TEST(Camera, ClipFogAndLightSettings)
{
    Application app;
    LogCapture log;
    Camera* cam = MakeCamera("MainCamera");
    // The track sets the far plane and the fog from its window.
    cam->SetFarClipPlane(130);
    cam->SetFog(true);
    cam->SetFogDistances(70, 130);
    cam->SetFogColor(Color::gray());
    EXPECT_EQ(cam->farClipPlane(), 130.0f);
    EXPECT_TRUE(cam->fogEnabled());
    EXPECT_EQ(cam->fogStart(), 70.0f);
    EXPECT_EQ(cam->fogEnd(), 130.0f);
    // The lambdas capture nothing, so they convert to plain function pointers and take the camera
    // as their argument.
    struct Case {
        const char* what;
        void (*apply)(Camera*);
    };
    // All cases run on the same camera, so a refused value must leave the old one in place. Near
    // at 200 is wrong because far is still 130, and far at 0.1 because near is still 0.3.
    const Case refused[] = {
        {"field of view 0", [](Camera* c) { c->SetFieldOfView(0); }},
        {"field of view 180", [](Camera* c) { c->SetFieldOfView(180); }},
        {"near at 0", [](Camera* c) { c->SetNearClipPlane(0); }},
        {"near beyond far", [](Camera* c) { c->SetNearClipPlane(200); }},
        {"far before near", [](Camera* c) { c->SetFarClipPlane(0.1f); }},
        {"fog ending before it starts", [](Camera* c) { c->SetFogDistances(50, 10); }},
    };
    for (const Case& c : refused)
        c.apply(cam);
    // One error per refused call: a setter that failed silently or logged twice would change the
    // count.
    EXPECT_EQ(log.Count("Camera", LogLevel::Error), static_cast<int>(std::size(refused)));
    EXPECT_EQ(cam->fieldOfView(), 60.0f);
    EXPECT_EQ(cam->nearClipPlane(), 0.3f);
    EXPECT_EQ(cam->farClipPlane(), 130.0f);
    EXPECT_EQ(cam->fogStart(), 70.0f);

    EXPECT_EQ(Light::main(), nullptr);
    GameObject* sun = GameObject::Create("sun");
    sun->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
    Light* light = sun->AddComponent<Light>();
    light->SetColor(Color(1, 0.9f, 0.8f));
    light->SetIntensity(-1);
    // The negative value is refused and the default of 1 stays. It is not clamped to 0.
    EXPECT_EQ(light->intensity(), 1.0f);
    EXPECT_EQ(Light::main(), light);
    // A turn of 90 degrees about x swings the forward axis to point down, and the light shines
    // along forward.
    ExpectNear(light->direction(), Vector3::down(), 1e-5f);
}
