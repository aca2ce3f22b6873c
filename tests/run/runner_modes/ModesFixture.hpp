/*
 * Builds a running game without a stage for tests that trigger runner modes and pickups by hand,
 * at a frame rate given by the test parameter. The constructor installs the tuning and a recording
 * UI hub first, then fills the pools, then creates the effect manager, run manager and runner, and
 * puts the run into play after one step. Tests take pickups from the pool with Spawn, let time
 * pass with Seconds or Frames, and read what reached the UI through HubSum. The tuning and the UI
 * hook are global, so the destructor removes both.
 */
#pragma once

// A run manager with its player runner, the pools "Default" and "Effect" holding the shipped prop, pickup and
// effect models, and an effect manager. The runner's own frame is switched off: the tests drive the modes,
// pickups and sequences directly and let the application step the routines at a fixed rate.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/content/InGameConfigData.hpp"
#include "data/hooks/Hook.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/pool/ObjectPool.hpp"
#include "engine/resources/ModelLibrary.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/content/RunContentPaths.hpp"
#include "run/manager/GameUIHub.hpp"
#include "support/RecordingGameUIManager.hpp"
#include "run/manager/ZibInGameManager.hpp"
#include "run/object/EffectManager.hpp"
#include "run/object/ZibInGameItem.hpp"
#include "run/obstacle/TrackTemplates.hpp"
#include "run/track/ZibInGameConfig.hpp"

namespace modestest {

using namespace zib;
using engine::Vector3;
using MT = ZibRunnerController::MOVING_TYPE;
using STATE = IRunState::STATE;

// The runner without its per-frame motion: only what the tests call, and the routines, run.
class QuietRunner : public ZibRunnerController {
protected:
    void Update() override {}
};

inline InGameConfigData ModesTuning()
{
    // The jump, climb, shoes, pogo and jetpack heights all differ (2, 6, 5, 8 and 9), so the
    // height the runner reaches tells which one was used. Fields not set here keep their defaults.
    InGameConfigData row;
    row.initSpeed = 10.0f;
    row.finalSpeed = 20.0f;
    row.speedIncreasePerDistance = 0.01f;
    row.patternUnitCountPerBus = 4.0f;
    row.rollingDuration = 1.0f;
    row.jumpHeight = 2.0f;
    row.climbHeight = 6.0f;
    row.shoesJumpHeight = 5.0f;
    row.pogoJumpHeight = 8.0f;
    row.jetpackJumpHeight = 9.0f;
    row.gravityScale = 50.0f;
    row.goldPocketTime = 3.0f;
    row.goldPocketCoin = 110;
    return row;
}

inline ZibInGameObjectType KindNamed(const std::string& name)
{
    // Handled before the search, so a template called "Item" counts as a jetpack whatever the name
    // table holds.
    if (name == "Item")
        return ZibInGameObjectType::Jetpack;
    for (const auto& e : kZibInGameObjectTypeNames)
        if (name == e.name)
            return e.value;
    // A name without an entry gives None; it is not reported as an error.
    return ZibInGameObjectType::None;
}

class ModesFixture : public ::testing::TestWithParam<int> {
protected:
    // The application is built first, since everything in the body creates engine objects.
    ModesFixture() : app(Options()), tuning(ModesTuning())
    {
        ZibInGameConfig::SetConfigForTest(&tuning);
        RunLayers::EnsureRunLayers();
        // The fixture shares ownership with the hook, so tests can read the recorded calls from
        // the same object the game code reports to.
        hub = std::make_shared<RecordingGameUIManager>();
        Hook<IGameUIManager>::Install(hub);

        defaultPool = engine::ObjectPool::Create("Default");
        effectPool = engine::ObjectPool::Create("Effect");
        for (const char* name : {"JetpackForAttachment", "GoldForAttachment", "GoldPocket_Coin", "Coin", "BigCoin",
                                 "Magnet", "Shoes", "GoldPocket", "Item", "CatBox"})
            AddTemplate(defaultPool, RunContentPaths::InGame(name), name, true);
        // Effects are added with the last argument false: they get an effect component and no
        // pickup kind.
        for (const char* name : {"FX_coin_gain", "FX_Item_Gain", "SplashEffect", "angelwing", "FX_Magnet", "Fx_Box",
                                 "FX_GoldPocket_Coin_Explosion"})
            AddTemplate(effectPool, RunContentPaths::Effect(name), name, false);
        engine::GameObject::Create("EffectManager")->AddComponent<EffectManager>();

        engine::GameObject* managerObject = engine::GameObject::Create("InGameManager");
        manager = managerObject->AddComponent<ZibInGameManager>();
        engine::GameObject* runnerObject = engine::GameObject::Create("Runner", managerObject->transform());
        runnerObject->SetLayer(RunLayers::CHARACTER);
        runner = runnerObject->AddComponent<QuietRunner>();
        for (const char* mount : {"Point_Jetpack", "Bone_Gold"})
            engine::GameObject::Create(mount, runnerObject->transform());
        // The probes are children of the runner and move with it, 2 to either side and 0.9 above
        // its origin.
        auto probe = [&](const char* name, Vector3 local) {
            engine::GameObject* go = engine::GameObject::Create(name, runnerObject->transform());
            go->transform()->SetLocalPosition(local);
            return go->transform();
        };
        runner->pos_left_ = probe("pos_left_", {-2.0f, 0.9f, 0.0f});
        runner->pos_right_ = probe("pos_right_", {2.0f, 0.9f, 0.0f});
        // Manager, runner and the shared player pointer are tied together before the first step,
        // which already needs the runner.
        manager->m_runner = runner;
        ZibInGameObject::SetPlayer(runner);
        app.Step(); // the manager binds the runner's models (none here)
        board = engine::GameObject::Create("Board", runnerObject->transform());
        // Starts hidden, so a test that finds the board active knows that a mode switched it on.
        board->SetActive(false);
        runner->m_board = board;
        // Both states are set after the step, so each test begins in mid-run whatever the first
        // frame left behind.
        manager->SetState(STATE::PLAYING);
        runner->m_state = ZibRunnerController::State::Running;
    }

    ~ModesFixture() override
    {
        // The destructor body runs before the members go, so neither global still refers to this
        // fixture when tuning and hub are destroyed.
        ZibInGameConfig::SetConfigForTest(nullptr);
        Hook<IGameUIManager>::Reset();
    }

    // Static, because it is called while the first member is still being constructed. The fixed
    // seed makes random choices repeat from run to run; only the frame rate varies.
    static engine::AppOptions Options()
    {
        engine::AppOptions o;
        o.fps = GetParam();
        o.seeded = true;
        o.seed = 11;
        return o;
    }

    void AddTemplate(engine::ObjectPool* pool, const std::string& path, const std::string& name, bool trackObject)
    {
        engine::GameObject* go = engine::ModelLibrary::Instantiate(path);
        // A missing model fails the test but ends only this call; the constructor goes on to the
        // next template.
        ASSERT_NE(go, nullptr) << path;
        if (trackObject) {
            // Without the pattern-item table the pickups' kinds come from their names.
            const bool pickup = name != "GoldPocket_Coin" && name.find("Attachment") == std::string::npos;
            // "GoldPocket" is a pickup here, while "GoldPocket_Coin" and "GoldForAttachment" are
            // not. The kind is set before AttachComponents runs, so that call already finds a
            // typed item.
            if (pickup && !go->GetComponent<ZibInGameObject>())
                go->AddComponent<ZibInGameItem>()->m_type = KindNamed(name);
            ZibInGameObject* o = TrackTemplates::AttachComponents(go, name);
            // Covers a component that came back from AttachComponents still without a kind.
            if (o && o->m_type == ZibInGameObjectType::None && name != "GoldPocket_Coin" && name.find("Attachment") == std::string::npos)
                o->m_type = KindNamed(name);
        } else {
            go->AddComponent<ZibInGameEffect>();
        }
        go->SetActive(false);
        // Registered under the given name, which is the one Spawn asks for, whatever the model's
        // own object is called.
        pool->CreateTemplatePool(go, name);
    }

    // A pickup from the pool at a world position with a lane coordinate.
    ZibInGameItem* Spawn(const std::string& name, Vector3 world, Vector3 lanePos = {})
    {
        engine::GameObject* go = defaultPool->Spawn(name);
        EXPECT_NE(go, nullptr) << name;
        if (!go)
            return nullptr;
        go->transform()->SetPosition(world);
        auto* item = go->GetComponent<ZibInGameItem>();
        EXPECT_NE(item, nullptr) << name;
        // Always written, since a pooled object may still hold the lane position of its last use;
        // without an argument it becomes zero.
        if (item)
            item->platformPos = lanePos;
        return item;
    }

    float dt() const { return 1.0f / static_cast<float>(GetParam()); }
    void Seconds(float s)
    {
        // Rounded, because the float division can land just below a whole number: 1 second at 60
        // fps might give 59.99999, and cutting that off would lose a frame.
        const int n = static_cast<int>(std::lround(s / dt()));
        for (int i = 0; i < n; ++i)
            app.Step();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            app.Step();
    }
    // Adds up the values of all recorded calls with this name. No call at all also gives 0, so the
    // result cannot show whether a call was made.
    int HubSum(const std::string& name) const
    {
        double sum = 0;
        for (const auto& c : hub->calls())
            if (c.name == name)
                sum += c.value;
        // The fraction is dropped only after adding, so 0.5 + 0.5 counts as 1.
        return static_cast<int>(sum);
    }

    // Declared first and so destroyed last, after the hub and the tuning.
    engine::Application app;
    InGameConfigData tuning;
    std::shared_ptr<RecordingGameUIManager> hub;
    // The raw pointers below refer to engine objects and are not deleted by the fixture.
    engine::ObjectPool* defaultPool = nullptr;
    engine::ObjectPool* effectPool = nullptr;
    ZibInGameManager* manager = nullptr;
    QuietRunner* runner = nullptr;
    engine::GameObject* board = nullptr;
};

inline std::string FrameRateName(const ::testing::TestParamInfo<int>& info)
{
    // Gives names such as "at60fps". Test name suffixes may hold only letters, digits and
    // underscores and have to be unique, so a frame rate may appear only once in a list.
    return "at" + std::to_string(info.param) + "fps";
}

} // namespace modestest
