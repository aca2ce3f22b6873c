#pragma once

// A straight flat track along world +z (lanes 3.3 apart, surface at y 0) built from the shipped road piece
// and obstacle models, a run manager, and a player runner whose frame follows the run's order with this
// track's conversion. Frames are stepped by the headless application at a fixed step.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/content/InGameConfigData.hpp"
#include "data/hooks/Hook.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/resources/ModelLibrary.hpp"
#include "run/character/ZibInGameInputManager.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/content/RunContentPaths.hpp"
#include "run/manager/GameUIHub.hpp"
#include "support/RecordingGameUIManager.hpp"
#include "run/manager/ZibInGameManager.hpp"
#include "run/obstacle/TrackTemplates.hpp"
#include "run/scene/HeadlessRun.hpp"
#include "run/track/PlatformNode.hpp"
#include "run/track/ZibInGameConfig.hpp"

namespace motiontest {

using namespace zib;
using engine::Vector3;

constexpr float kLane = 3.3f;

// The runner on the fixture's straight track: the run's frame order, with the track conversion of a flat road.
class TestRunner : public ZibRunnerController {
public:
    engine::Ref<PlatformNode> road;
    float roadLength = 0.0f;
    COLLISION_DIRECTION lastHit = COLLISION_DIRECTION::NONE;
    bool sawNonFinite = false;
    int sideHits = 0;
    // Runs the side move's update before the runner's own frame reads it (the other update order).
    bool updateSideMoveEarly = false;

    static Vector3 World(const Vector3& p) { return {p.x * kLane, p.y, p.z}; }

    void Frame(float dt)
    {
        if (BaseStep())
            return;
        prevPlatfromPos = platformPos;
        gravity = Vector3::up();
        const Vector3 current = World(platformPos);
        const bool moving = !destroying && running();
        if (moving) {
            UpdateInvincibleTime();
            ApplyJumping();
            ApplyRolling();
            platformPos.x = m_sideMoveData.Update();
            platformPos.z += moveSpeed() * dt;
        }
        StepHeight(dt);
        onPlatform = platformPos.z >= 0.0f && platformPos.z <= roadLength ? road.get() : nullptr;
        Vector3 next = World(platformPos);
        Vector3 ground = next - Vector3::up() * platformPos.y;
        const Vector3 centre(0.0f, 0.0f, platformPos.z);
        lastHit = UpdatePhysics(next, ground, dt, current, Vector3::forward(), Vector3::right(), centre);
        if (lastHit == COLLISION_DIRECTION::SIDE)
            ++sideHits;
        sawNonFinite = sawNonFinite || !std::isfinite(platformPos.x) || !std::isfinite(platformPos.y) ||
                       !std::isfinite(platformPos.z) || !std::isfinite(next.x) || !std::isfinite(next.y);
        if (!destroying)
            transform()->SetPosition(next);
        if (running() && isPlayerCharacter())
            UpdateClimbing();
    }

protected:
    void Update() override
    {
        if (updateSideMoveEarly)
            m_sideMoveData.Update();
        Frame(engine::Time::deltaTime());
    }
};

// The tests' tuning: the shipped table's round-number row (initial speed 10, final 20, gravity 50, jump 2, roll 1 s).
inline InGameConfigData TestTuning()
{
    std::optional<InGameConfigData> row = HeadlessRun::ShippedTuningRow(1);
    EXPECT_TRUE(row.has_value());
    return row.value_or(InGameConfigData{});
}

class RunnerMotion : public ::testing::TestWithParam<int> {
protected:
    RunnerMotion() : app(Options()), tuning(TestTuning())
    {
        ZibInGameConfig::SetConfigForTest(&tuning);
        RunLayers::EnsureRunLayers();
        engine::Screen::Set(1080, 1920, 160.0f);
        engine::Input::Reset();
        hub = std::make_shared<RecordingGameUIManager>();
        Hook<IGameUIManager>::Install(hub);

        // The road: two straight pieces end to end.
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* piece = engine::ModelLibrary::Instantiate(RunContentPaths::Track("ground_01"));
            EXPECT_NE(piece, nullptr);
            if (!piece)
                continue;
            piece->transform()->SetPosition(Vector3(0.0f, 0.0f, 200.0f * static_cast<float>(i)));
            PlatformNode* node = piece->AddComponent<PlatformNodeLine>();
            if (i == 0)
                firstPiece = node;
        }

        engine::GameObject* managerObject = engine::GameObject::Create("InGameManager");
        manager = managerObject->AddComponent<ZibInGameManager>();

        engine::GameObject* runnerObject = engine::GameObject::Create("Runner");
        runnerObject->SetLayer(RunLayers::CHARACTER);
        runner = runnerObject->AddComponent<TestRunner>();
        runner->road = firstPiece;
        runner->roadLength = 400.0f;
        auto probe = [&](const char* name, Vector3 local) {
            engine::GameObject* go = engine::GameObject::Create(name, runnerObject->transform());
            go->transform()->SetLocalPosition(local);
            return go->transform();
        };
        runner->pos_left_ = probe("pos_left_", {-2.0f, 0.9f, 0.0f});
        runner->pos_right_ = probe("pos_right_", {2.0f, 0.9f, 0.0f});
        runner->pos_front_ = probe("pos_front_", {0.0f, 0.6f, 1.0f});
        runner->pos_closeFront_ = probe("pos_closeFront_", {0.0f, 0.6f, 0.5f});
        input = runnerObject->AddComponent<ZibInGameInputManager>();
        manager->m_runner = runner;
        ZibInGameObject::SetPlayer(runner);
        app.Step(); // the manager's first frame binds the runner
        // The first cat, with its state machine: the climb start's clip is what lets a climber into the wall.
        runner->InitModel(engine::ModelLibrary::Instantiate("ArtResources/Prefabs/Character/Cat_0_0"), 0, 0, nullptr);
        EXPECT_NE(runner->animator(), nullptr);
        StartRunning();
    }

    ~RunnerMotion() override
    {
        ZibInGameConfig::SetConfigForTest(nullptr);
        Hook<IGameUIManager>::Reset();
        engine::Input::Reset();
    }

    static engine::AppOptions Options()
    {
        engine::AppOptions o;
        o.fps = GetParam();
        o.seeded = true;
        o.seed = 7;
        return o;
    }
    float dt() const { return 1.0f / static_cast<float>(GetParam()); }

    void StartRunning(float x = 0.0f, float z = 0.0f)
    {
        manager->SetState(IRunState::STATE::PLAYING);
        runner->ResetMotion();
        runner->SetInvicible(0.0f, false, false);
        runner->destroying = false;
        runner->m_state = ZibRunnerController::State::Running;
        runner->platformPos = Vector3(x, 0.0f, z);
        runner->m_sideMoveData.Init(x);
        runner->transform()->SetPosition(TestRunner::World(runner->platformPos));
    }

    // An obstacle from its shipped model, standing in lane `lane` at distance z, facing the runner.
    ZibInGameObject* Place(const std::string& templateName, float lane, float z, float y = 0.0f)
    {
        engine::GameObject* go = engine::ModelLibrary::Instantiate(RunContentPaths::InGame(templateName));
        EXPECT_NE(go, nullptr) << templateName;
        if (!go)
            return nullptr;
        ZibInGameObject* o = TrackTemplates::AttachComponents(go, templateName);
        if (o->m_type == ZibInGameObjectType::None)
            o->m_type = KindOf(templateName); // the pattern-item table is not loaded here
        o->platformPos = Vector3(lane, y, z);
        go->transform()->SetPositionAndRotation(TestRunner::World(o->platformPos),
                                                engine::Quaternion::AngleAxis(180.0f, Vector3::up()));
        return o;
    }

    // The kinds of the templates used here are their names.
    static ZibInGameObjectType KindOf(const std::string& name)
    {
        for (const auto& e : kZibInGameObjectTypeNames)
            if (name == e.name)
                return e.value;
        return ZibInGameObjectType::None;
    }

    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / dt()))); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            app.Step();
    }

    // A swipe by the given screen delta over a few frames, from the middle of the screen.
    void Swipe(float dx, float dy)
    {
        const engine::Vector2 start(540.0f, 960.0f);
        engine::Input::QueuePointerDown(0, start);
        app.Step();
        engine::Input::QueuePointerMove(0, start + engine::Vector2(dx, dy));
        app.Step();
        engine::Input::QueuePointerUp(0, start + engine::Vector2(dx, dy));
        app.Step();
    }
    void SwipeLeft() { Swipe(-60.0f, 0.0f); }
    void SwipeRight() { Swipe(60.0f, 0.0f); }
    void SwipeUp() { Swipe(0.0f, 60.0f); }
    void SwipeDown() { Swipe(0.0f, -60.0f); }

    // Runs until the runner reaches z (or a bound of frames).
    void RunTo(float z)
    {
        for (int i = 0; i < 4000 && runner->platformPos.z < z && !runner->isDead(); ++i)
            app.Step();
    }

    engine::Application app;
    InGameConfigData tuning;
    std::shared_ptr<RecordingGameUIManager> hub;
    PlatformNode* firstPiece = nullptr;
    ZibInGameManager* manager = nullptr;
    TestRunner* runner = nullptr;
    ZibInGameInputManager* input = nullptr;
};

inline std::string FrameRateName(const ::testing::TestParamInfo<int>& info)
{
    return "at" + std::to_string(info.param) + "fps";
}

} // namespace motiontest
