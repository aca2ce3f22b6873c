/*
 * Sets up a small track scene for tests, with a run manager and a player that tests steer by hand.
 * The scene's constructor makes the pool, hangs straight piece templates under one parent,
 * registers them, then joins a builder and a track on one object and installs a fixed config row.
 * Tests move the run on and ask the scene whether the track's pieces still cover the stretch
 * around a given z. The config stays installed for as long as the scene lives, so scenes must not
 * overlap.
 */
#pragma once

#include <string_view>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/pool/ObjectPool.hpp"
#include "run/content/RunContentPaths.hpp"
#include "run/manager/InGameManager.hpp"
#include "run/object/ZibInGameObject.hpp"
#include "run/track/DynamicPlatform.hpp"
#include "run/track/PlatformBuilder.hpp"
#include "run/track/PlatformNode.hpp"
#include "run/track/PlatformPoolRegister.hpp"
#include "run/track/ZibInGameConfig.hpp"

namespace track_test {

// A run manager that only records EndGame.
class FakeRunManager final : public zib::InGameManager {
public:
    int endGames = 0;
    // Runs inside EndGame, as a state handler would.
    std::function<void()> onEndGame;
    void StartGame() override {}
    // The count and the GAME_END state are set before the callback runs, so a handler already sees
    // the run as ended. An empty callback is skipped.
    void EndGame() override
    {
        ++endGames;
        SetState(STATE::GAME_END);
        if (onEndGame)
            onEndGame();
    }
    void Pause(bool) override {}
    void AddScore(float) override {}
    // Puts the run into a given state directly, without counting an end or running the callback.
    void Force(STATE s) { SetState(s); }

protected:
    void Awake() override { RegisterInstance(); }
    void OnDestroy() override { UnregisterInstance(); }
};

// The player as the track sees it.
class FakePlayer final : public zib::ZibInGameObject, public zib::ITrackPlayer {
public:
    float speed = 0.0f;
    bool goldPocket = false;
    float GetTrackMoveSpeed() const override { return speed; }
    bool IsInGoldPocket() const override { return goldPocket; }
};

inline zib::InGameConfigData RoundRow()
{
    zib::InGameConfigData r;
    r.initSpeed = 10;
    r.finalSpeed = 20;
    r.speedIncreasePerDistance = 0.01f;
    r.patternUnitCountPerBus = 4;
    r.rollingDuration = 1;
    r.jumpHeight = 2;
    r.climbHeight = 5;
    r.shoesJumpHeight = 5;
    r.pogoJumpHeight = 8;
    r.jetpackJumpHeight = 9;
    r.gravityScale = 40;
    r.busShiftSpeed = 2;
    r.busShiftTailSpeed = 1;
    r.shiftingTime = 1;
    r.easyPatternTime = 30;
    r.normalPatternTime = 60;
    r.hardPatternTime = 90;
    r.goldPocketTime = 8;
    r.goldPocketCoin = 100;
    r.continueTime = 5;
    return r;
}

// The pool "Default" with straight piece templates "start" (100), three grounds (200) and "ground_end" (100),
// registered the way the scene registers them, and the track manager with its builder.
class TrackScene {
public:
    // `refusedGround`, when given, is a ground of no length, which the registration refuses.
    explicit TrackScene(float groundLength = 200.0f, std::string_view refusedGround = {})
    {
        // Must come before the first Piece call, which looks up the layer "Ground" by name.
        zib::RunLayers::EnsureRunLayers();
        pool = engine::ObjectPool::Create("Default");
        engine::GameObject* templates = engine::GameObject::Create("Templates");
        Piece("start", 100.0f, templates);
        // The default empty name equals none of the three, so all get groundLength. A matching
        // name gets length 0, which puts both of its control points at the origin.
        for (const char* g : {"ground_01", "ground_hanok", "ground_village"})
            Piece(g, g == refusedGround ? 0.0f : groundLength, templates);
        Piece("ground_end", 100.0f, templates);
        // Added only once all five templates hang under the parent.
        templates->AddComponent<zib::PlatformPoolRegister>();

        engine::GameObject* go = engine::GameObject::Create("DynamicPlatform");
        builder = go->AddComponent<zib::PlatformBuilder>();
        track = go->AddComponent<zib::DynamicPlatform>();
        track->m_builder = builder;
        zib::ZibInGameConfig::SetConfigForTest(&row);
    }
    // Runs before the members are destroyed, so the config is reset while row still exists.
    ~TrackScene() { zib::ZibInGameConfig::SetConfigForTest(nullptr); }

    // Makes a flat, straight piece from the origin along z, with both normals pointing up.
    static zib::PlatformNodeLine* Piece(const char* name, float length, engine::GameObject* parent)
    {
        engine::GameObject* go = engine::GameObject::Create(name, parent->transform());
        go->SetLayer(engine::LayerMask::NameToLayer("Ground"));
        auto* line = go->AddComponent<zib::PlatformNodeLine>();
        line->controls = {engine::Vector3::zero(), {0.0f, 0.0f, length}};
        line->normals = {engine::Vector3::up(), engine::Vector3::up()};
        return line;
    }

    // Pieces contiguous from the oldest on, and covering [max(0, z - 40), z + 130].
    ::testing::AssertionResult WindowHolds(float z) const
    {
        const auto& list = track->platformList();
        if (list.empty())
            return ::testing::AssertionFailure() << "no pieces";
        // The borders are compared exactly, so an overlap fails as well as a gap. A single piece
        // has no border to check.
        for (size_t i = 0; i + 1 < list.size(); ++i)
            if (list[i]->bounds.max != list[i + 1]->bounds.min)
                return ::testing::AssertionFailure() << "gap after piece " << i;
        const float front = list.back()->bounds.max;
        const float back = list.front()->bounds.min;
        if (front < z + track->cameraFar)
            return ::testing::AssertionFailure() << "front " << front << " short of " << z + track->cameraFar;
        // At z 10 the limit is 0, not -30, because the track need not reach behind its start; at z
        // 100 it is 60.
        if (back > std::max(0.0f, z - 40.0f))
            return ::testing::AssertionFailure() << "back " << back << " ahead of " << z - 40.0f;
        // At z 100 an oldest piece ending at 60 may stay, but one ending at 59 fails.
        if (list.front()->bounds.max < z - 40.0f)
            return ::testing::AssertionFailure() << "a piece wholly behind the window stayed";
        return ::testing::AssertionSuccess();
    }

    // Declared first, so it exists before the constructor creates any object and outlives the
    // other members.
    engine::Application app;
    zib::InGameConfigData row = RoundRow();
    engine::ObjectPool* pool = nullptr;
    zib::PlatformBuilder* builder = nullptr;
    zib::DynamicPlatform* track = nullptr;
};

} // namespace track_test
