#pragma once

#include "library/GameNamespace.hpp"
#include "run/scene/MainScene.hpp"
#include "ui/frame/UIBuildContext.hpp"

namespace zib {

// What "Main" is made of: the run's world (run/scene) and the screens on their canvases.
struct MainScreenNodes {
    MainSceneNodes world;
    UIBuildContext ui;
};

// "Main": the run's world, then the frame, then every screen folder in the order of the list in
// MainScreens.cpp, all in one build scope, so every scene value is set before anything wakes.
MainScreenNodes BuildMainSceneWithScreens(const MainSceneOptions& options = {});
// Registers "Main" with the scene manager.
void RegisterMainScene();

} // namespace zib
