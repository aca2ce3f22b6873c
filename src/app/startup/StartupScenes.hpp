#pragma once

#include <string>

#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class GameObject;
}

namespace zib {

class Brelm_MoreGameManager;
class CheckPermission;
class GDPR;
class LoadData;
class Loading;
class LocalizeInitializer;
class Logo;
class TermsOfUser;

inline constexpr const char* kPermissionSceneName = "Permission";
inline constexpr const char* kLoadingSceneName = "Loading";
inline constexpr const char* kRestartSceneName = "Restart";

// What the loading scene's builder made, for tests.
struct LoadingSceneNodes {
    Loading* loading = nullptr;
    Logo* logo = nullptr;
    LocalizeInitializer* localize = nullptr;
    LoadData* loadData = nullptr;
    GDPR* gdpr = nullptr;
    TermsOfUser* terms = nullptr;
    Brelm_MoreGameManager* moreGame = nullptr;
    engine::GameObject* global = nullptr;
    engine::GameObject* hiddenObjectContainer = nullptr;
};

// The scenes of the start: the first scene (the permission check), "Loading" (logos, the start-up steps, the
// tables and models, the bar) and "Restart". The services kept across every scene (shared data, the stored
// values' save manager, game services, ads) are made by the first loading scene and reused by later ones.
void RegisterStartupScenes();
LoadingSceneNodes BuildLoadingScene();
// The list the cross-promotion panel shows when its address answers with anything but a list.
std::string DefaultMoreGameListPath();

} // namespace zib
