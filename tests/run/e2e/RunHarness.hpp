/*
 * Sets up, steps and checks one headless run for the end-to-end tests, and builds the pattern
 * tables they run on. The constructor clears process-wide state, loads the tables and installs the
 * recording hub; Start then creates the scene and begins the run; Frame steps the application,
 * calls the test's hook and checks the invariants. The run's objects can be reached only after
 * Start, as the accessors go through `run`. A harness changes state shared by the whole process,
 * so runs to be compared are made one after the other.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/hooks/Hook.hpp"
#include "data/item/Inventory.hpp"
#include "data/prefs/PlayerPrefsManager.hpp"
#include "data/progress/MyInfo.hpp"
#include "data/run/GameDataManager.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "run/RunModule.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/manager/GameUIHub.hpp"
#include "support/RecordingGameUIManager.hpp"
#include "run/manager/ZibInGameManager.hpp"
#include "run/object/ZibInGameItem.hpp"
#include "run/obstacle/Bus.hpp"
#include "run/resources/ResourceManager.hpp"
#include "run/scene/HeadlessRun.hpp"
#include "run/track/DynamicPlatform.hpp"
#include "run/track/PlatformBuilder.hpp"
#include "run/track/PlatformNode.hpp"
#include "run/track/ZibInGameConfig.hpp"
#include "run/e2e/RunInvariants.hpp"

namespace runtest {


// Hears the run state on the manager's object.
class StateTrace : public engine::Component, public zib::IStateReceiver {
public:
    std::vector<STATE> states;
    void OnStateChanged(STATE s) override { states.push_back(s); }
};

// A pattern table in the shipped format: each pattern's rows as written, first row first.
inline std::string PatternTable(const std::vector<std::pair<std::string, std::vector<std::string>>>& patterns)
{
    // An empty list gives just the header. One pattern "stage_000" with the row ",JO," gives four
    // lines: the header, "Name,stage_000,", ",JO," and "E,,", which closes the pattern.
    std::string t = "path0,path1,path2\n";
    for (const auto& [name, rows] : patterns) {
        t += "Name," + name + ",\n";
        for (const std::string& r : rows)
            t += r + "\n";
        t += "E,,\n";
    }
    return t;
}

inline std::vector<std::string> Repeat(const std::string& row, int n)
{
    // n must not be negative: the cast would turn -1 into an enormous count.
    return std::vector<std::string>(static_cast<size_t>(n), row);
}

inline std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// One headless run of the Main scene at 1/60 s with the checks that must hold after every frame.
class RunHarness {
public:
    RunHarness()
    {
        // The store is reset before the singletons are dropped, so that instances made from here
        // on do not start from an earlier test's data.
        engine::KeyValueStore::ResetMainToMemory();
        zib::PlayerPrefsManager::DestroyInstance();
        zib::MyInfo::DestroyInstance();
        zib::Inventory::DestroyInstance();
        zib::GameDataManager::DataClear();
        zib::ResourceManager::DataClear();
        engine::Random::SetSeed(20261226);
        zib::RegisterRunLoaders();
        // The settlement asks the track for its stage through these, as in the game.
        zib::InstallRunHooks();
        std::string error;
        tablesLoaded = zib::HeadlessRun::LoadShippedTables(&error);
        EXPECT_TRUE(tablesLoaded) << error;
        hub->forwardToGameData = true;
        zib::Hook<zib::IGameUIManager>::Install(hub);
    }
    ~RunHarness()
    {
        // The scene goes first, while the hub hook and the data singletons its objects may call
        // still exist. Left to the member's own destructor, it would go after them.
        run.reset();
        zib::Hook<zib::IGameUIManager>::Reset();
        zib::GameUIEvents::ClearAll();
        zib::GameDataManager::DataClear();
        zib::Inventory::DestroyInstance();
        zib::MyInfo::DestroyInstance();
        zib::PlayerPrefsManager::DestroyInstance();
    }

    // The round-number tuning row (the shipped table's second), for stable figures.
    static zib::InGameConfigData RoundTuning()
    {
        auto row = zib::HeadlessRun::ShippedTuningRow(1);
        EXPECT_TRUE(row.has_value());
        return row.value_or(zib::InGameConfigData{});
    }

    // Frames of `seconds` (1/60 by default).
    void SetFrameTime(double seconds)
    {
        if (auto* headless = dynamic_cast<engine::HeadlessBackend*>(&app.backend()))
            headless->SetDelta(seconds);
        framesPerSecond = 1.0 / seconds;
    }

    bool Start(zib::HeadlessRun::Options options)
    {
        if (!options.tuning)
            options.tuning = RoundTuning();
        run = std::make_unique<zib::HeadlessRun>(std::move(options));
        trace = manager()->gameObject()->AddComponent<StateTrace>();
        app.Step();
        // The trace is attached before the first step, so it may already have heard states from
        // the scene's setup; dropping them leaves only what Begin and later frames cause.
        trace->states.clear();
        const bool started = run->Begin();
        // Begin may already have changed the state; without this the first check would start from
        // UNINIT.
        lastState = manager()->GetState();
        return started;
    }

    zib::ZibInGameManager* manager() const { return run->nodes().manager; }
    zib::ZibRunnerController* runner() const { return run->nodes().runner; }
    zib::DynamicPlatform* track() const { return run->nodes().track; }
    zib::PlatformBuilder* builder() const { return run->nodes().builder; }
    STATE state() const { return manager()->GetState(); }

    // One frame, then the invariants; false once a check failed (the first failure is reported).
    bool Frame()
    {
        app.Step();
        ++frames;
        // The hook sees the finished frame, and what it changes is already covered by this frame's
        // checks.
        if (onFrame)
            onFrame();
        return Check();
    }
    // Frames until `done` holds or `seconds` of frames have passed; true when it held.
    bool RunUntil(const std::function<bool()>& done, double seconds)
    {
        // Seconds become whole frames: 1.0 at 60 a second is 60. The condition is first tested
        // after one frame, so with 0 seconds the result is false even if it already holds.
        const int limit = static_cast<int>(seconds * framesPerSecond);
        for (int i = 0; i < limit; ++i) {
            if (!Frame())
                return false;
            if (done())
                return true;
        }
        return false;
    }

    bool Check()
    {
        std::string problem = Invariants();
        if (problem.empty())
            return true;
        ADD_FAILURE() << "frame " << frames << ": " << problem;
        return false;
    }

    // Every kinded track object live in the scene (pickups and obstacles, not the pieces).
    std::vector<zib::ZibInGameObject*> LiveObjects() const
    {
        std::vector<zib::ZibInGameObject*> out;
        for (zib::ZibInGameObject* o : track()->gameObject()->GetComponentsInChildren<zib::ZibInGameObject>())
            if (o->m_type != zib::ZibInGameObjectType::None && !dynamic_cast<zib::PlatformNode*>(o))
                out.push_back(o);
        return out;
    }

    // Declared before `run` and so destroyed after it.
    engine::Application app;
    std::shared_ptr<zib::RecordingGameUIManager> hub = std::make_shared<zib::RecordingGameUIManager>();
    std::unique_ptr<zib::HeadlessRun> run;
    // Belongs to the manager's object, so it must not be used once `run` is gone.
    StateTrace* trace = nullptr;
    std::function<void()> onFrame;
    bool tablesLoaded = false;
    int frames = 0;
    double framesPerSecond = 60.0;
    STATE lastState = STATE::UNINIT;
    float lastRowZ = -1e9f;

private:
    std::string Invariants()
    {
        // Start sets the harness's lastState while the checker works on its own copy, so the value
        // is passed in and taken back around each check.
        invariants.lastState = lastState;
        std::string problem = invariants.Check(run->nodes());
        lastState = invariants.lastState;
        return problem;
    }
    RunInvariants invariants;
};

} // namespace runtest
