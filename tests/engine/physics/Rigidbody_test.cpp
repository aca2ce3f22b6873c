#include <gtest/gtest.h>

#include <limits>

#include "PhysicsFixture.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Rigidbody.hpp"

using namespace engine;
using namespace physics_test;

namespace {

// One fixed step (0.02 s) per frame.
AppOptions FiftyFps()
{
    AppOptions o;
    o.fps = 50;
    return o;
}

Rigidbody* MakeBody(Vector3 position, bool gravity = false)
{
    GameObject* go = GameObject::Create("body");
    go->transform()->SetPosition(position);
    auto* body = go->AddComponent<Rigidbody>();
    body->SetUseGravity(gravity);
    return body;
}

} // namespace

TEST(Rigidbody, ExplosionPushesAwayWithLinearFalloff)
{
    // Force 100 from the origin, radius 10, as a velocity change so the
    // numbers read directly.
    const float r = 0.70710678f * 50.0f;
    struct Case {
        const char* what;
        Vector3 body;
        float upwards;
        Vector3 expected;
    };
    const Case cases[] = {
        {"at the centre: straight up, full force", {0, 0, 0}, 0, {0, 100, 0}},
        {"half the radius: half the force", {5, 0, 0}, 0, {50, 0, 0}},
        {"half the radius, behind", {0, 0, -5}, 0, {0, 0, -50}},
        {"at the radius: nothing", {10, 0, 0}, 0, {0, 0, 0}},
        {"beyond the radius: nothing", {0, 11, 0}, 0, {0, 0, 0}},
        // The push comes from the centre lowered by the modifier; the
        // strength still falls off with the real distance.
        {"upwards modifier lifts", {5, 0, 0}, 5, {r, r, 0}},
    };
    for (const Case& c : cases) {
        Application app;
        Rigidbody* body = MakeBody(c.body);
        body->AddExplosionForce(100, Vector3::zero(), 10, c.upwards, ForceMode::VelocityChange);
        ExpectNear(body->velocity(), c.expected, 1e-3f, c.what);
    }
}

TEST(Rigidbody, ForceModesAndKinematicBodies)
{
    Application app(FiftyFps());
    Rigidbody* body = MakeBody({0, 0, 0});
    body->SetMass(2.0f);
    body->AddForce({10, 0, 0}, ForceMode::Impulse);
    ExpectNear(body->velocity(), {5, 0, 0}, 1e-6f, "impulse: divided by the mass, at once");
    body->AddForce({0, 3, 0}, ForceMode::VelocityChange);
    ExpectNear(body->velocity(), {5, 3, 0}, 1e-6f, "velocity change: as given, at once");
    body->AddForce({0, 0, 100}, ForceMode::Force);
    ExpectNear(body->velocity(), {5, 3, 0}, 1e-6f, "a force waits for the fixed step");
    app.Step();
    ExpectNear(body->velocity(), {5, 3, 1}, 1e-5f, "force / mass * step");
    ExpectNear(body->transform()->position(), {0.1f, 0.06f, 0.02f}, 1e-5f, "moved by the new velocity");
    app.Step();
    ExpectNear(body->velocity(), {5, 3, 1}, 1e-5f, "the force was used up");

    // A kinematic body takes no forces and stays where the game puts it.
    Rigidbody* still = MakeBody({0, 5, 0}, true);
    still->SetIsKinematic(true);
    still->AddForce({0, 100, 0}, ForceMode::VelocityChange);
    still->AddExplosionForce(100, {0, 4, 0}, 10);
    app.Step(5);
    ExpectNear(still->velocity(), Vector3::zero(), 0, "kinematic velocity");
    ExpectNear(still->transform()->position(), {0, 5, 0}, 0, "kinematic position");

    LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    body->AddForce({nan, 0, 0}, ForceMode::Impulse);
    body->SetMass(0.0f);
    EXPECT_EQ(body->mass(), 2.0f);
    ExpectNear(body->velocity(), {5, 3, 1}, 1e-5f, "refused input changes nothing");
    EXPECT_EQ(log.Count("", LogLevel::Error), 2);
}

TEST(Rigidbody, BallisticFlightOnTheFixedStep)
{
    Application app(FiftyFps());
    Rigidbody* body = MakeBody({0, 0, 0}, true);
    body->SetVelocity({2, 10, 0});
    app.Step(50); // one second
    // Semi-implicit Euler: v_k = v0 + g k dt, y = sum of v_k dt.
    EXPECT_NEAR(body->velocity().y, 10.0f - 9.81f, 1e-4f);
    EXPECT_NEAR(body->transform()->position().y, 10.0f - 9.81f * 0.02f * 0.02f * (50.0f * 51.0f / 2.0f), 1e-3f);
    EXPECT_NEAR(body->transform()->position().x, 2.0f, 1e-4f);

    // Gravity is the world's to set; a paused game does not move bodies.
    Physics::SetGravity({0, 0, 0});
    Vector3 before = body->transform()->position();
    Time::SetTimeScale(0.0f);
    app.Step(10);
    ExpectNear(body->transform()->position(), before, 0, "paused");
    Time::SetTimeScale(1.0f);
    app.Step();
    EXPECT_NEAR(body->velocity().y, 10.0f - 9.81f, 1e-4f);
}

TEST(Rigidbody, SpinsByItsAngularVelocityAndCarriesItsCollider)
{
    Application app(FiftyFps());
    Rigidbody* body = MakeBody({0, 0, 0});
    body->SetAngularVelocity({0, Mathf::PI, 0}); // half a turn a second
    app.Step(25);
    ExpectNear(body->transform()->forward(), Vector3::right(), 1e-4f, "quarter turn about y");

    // The collider on the body is found where the body has flown to.
    body->SetAngularVelocity(Vector3::zero());
    body->gameObject()->AddComponent<SphereCollider>()->SetRadius(1.0f);
    body->SetVelocity({0, 50, 0});
    app.Step(10); // 10 units up
    EXPECT_FALSE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 10, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.rigidbody(), body);
}
