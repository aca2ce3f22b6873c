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
class ZibFriendController;
class ZibInGameManager;
class ZibRunnerController;

// The run's scene "Main": the run manager with the runners and the track below it, the pools "Default" and
// "Effect" with every template, the time, effect and sound managers and the camera rig.
struct MainSceneOptions {
    // Preloads the character, vehicle and toy models when nothing has preloaded them yet.
    bool preloadModels = true;
    // Folder of the track piece models and of the object templates.
    std::string trackFolder = "ArtResources/Prefabs/Track/";
    std::string objectFolder = "ArtResources/Prefabs/InGame/";
    std::string effectFolder = "ArtResources/Prefabs/Effect/";
};

// What the builder made, for the screens and tests.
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

// The scene's objects, inside one build scope (nothing wakes before every scene value is set). The screens
// (ui/MainScreens.hpp) build "Main" from this world and their canvases.
MainSceneNodes BuildMainScene(const MainSceneOptions& options = {});

inline constexpr const char* kMainSceneName = "Main";

} // namespace zib
