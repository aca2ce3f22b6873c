#pragma once

#include <string>

#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Camera;
class GameObject;
class ObjectPool;
class Scene;
}

namespace zib {

class DynamicPlatform;
class InGameTimeManager;
class PlatformBuilder;
class SoundManager;
class StandInRunHub;
class ZibFriendController;
class ZibInGameManager;
class ZibRunnerController;

// The run's scene "Main": the run manager with the runners and the track below it, the pools "Default" and
// "Effect" with every template, the time, effect and sound managers and the camera rig.
struct MainSceneOptions {
    // The stand-in for the screens' run hub: it starts the selected stage at once and again after a death or
    // a finish. Off for tests, which install their own hub.
    bool standInHub = true;
    // Preloads the character, vehicle and toy models when nothing has preloaded them yet.
    bool preloadModels = true;
    // Folder of the track piece models and of the object templates.
    std::string trackFolder = "ArtResources/Prefabs/Track/";
    std::string objectFolder = "ArtResources/Prefabs/InGame/";
    std::string effectFolder = "ArtResources/Prefabs/Effect/";
};

// What the builder made, for tests and the stand-in hub.
struct MainSceneNodes {
    ZibInGameManager* manager = nullptr;
    ZibRunnerController* runner = nullptr;
    ZibFriendController* companion = nullptr;
    DynamicPlatform* track = nullptr;
    PlatformBuilder* builder = nullptr;
    InGameTimeManager* time = nullptr;
    SoundManager* sound = nullptr;
    engine::ObjectPool* defaultPool = nullptr;
    engine::ObjectPool* effectPool = nullptr;
    engine::Camera* camera = nullptr;
    int pieceTemplates = 0;
    int objectTemplates = 0;
};

// The scene's objects, inside one build scope (nothing wakes before every scene value is set).
MainSceneNodes BuildMainScene(const MainSceneOptions& options = {});
// Registers "Main" with the scene manager (with the stand-in hub until the screens bring theirs).
void RegisterMainScene();

inline constexpr const char* kMainSceneName = "Main";

} // namespace zib
