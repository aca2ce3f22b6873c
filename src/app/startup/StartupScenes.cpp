#include "app/startup/StartupScenes.hpp"

#include <optional>

#include "app/moregame/Brelm_MoreGameIcon.hpp"
#include "app/moregame/Brelm_MoreGameManager.hpp"
#include "app/startup/CheckPermission.hpp"
#include "app/startup/GlobalObjects.hpp"
#include "app/startup/GDPR.hpp"
#include "app/startup/Loading.hpp"
#include "app/startup/LocalizeInitializer.hpp"
#include "app/startup/Logo.hpp"
#include "app/startup/PermissionPopup.hpp"
#include "app/startup/Restart.hpp"
#include "app/startup/TermsOfUser.hpp"
#include "data/table/LoadData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "run/resources/ResourceManager.hpp"

namespace zib {

using engine::GameObject;
using engine::RectTransform;

namespace {

GameObject* UiNode(const char* name, GameObject* parent)
{
    GameObject* go = GameObject::Create<RectTransform>(name, parent ? parent->transform() : nullptr);
    static_cast<RectTransform*>(go->transform())->StretchToParent();
    return go;
}

GameObject* CanvasRoot(const char* name, int sortingOrder, engine::Transform* parent = nullptr)
{
    GameObject* root = GameObject::Create<RectTransform>(name, parent);
    root->AddComponent<engine::CanvasScaler>();
    root->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
    return root;
}

void BuildPermissionScene()
{
    GameObject* root = CanvasRoot("Permission", 100);
    auto* check = root->AddComponent<CheckPermission>();
    GameObject* notice = UiNode("PermissionPopup", root);
    auto* popup = notice->AddComponent<PermissionPopup>();
    popup->i_txtTitle = UiNode("Title", notice)->AddComponent<engine::Text>();
    popup->i_txtInfo = UiNode("Info", notice)->AddComponent<engine::Text>();
    popup->i_objButtonType_OK = UiNode("OK", notice);
    popup->i_objButtonType_Quit = UiNode("Quit", notice);
    notice->SetActive(false);
    check->permissionPopup = popup;
}

Brelm_MoreGameManager* BuildMoreGamePanel(GameObject* parent)
{
    GameObject* root = UiNode("MoreGame", parent);
    auto* panel = root->AddComponent<Brelm_MoreGameManager>();
    panel->m_BgImg = UiNode("Bg", root)->AddComponent<engine::Image>();
    panel->m_MoreImg = UiNode("More", root)->AddComponent<engine::Image>();
    panel->m_StartImg = UiNode("Start", root)->AddComponent<engine::Image>();
    panel->m_CloseImg = UiNode("Close", root)->AddComponent<engine::Image>();
    for (const char* name : {"Slot0", "Slot1", "Slot2"}) {
        GameObject* slot = UiNode(name, root);
        auto* icon = slot->AddComponent<Brelm_MoreGameIcon>();
        icon->m_ShadowImg = UiNode("Shadow", slot)->AddComponent<engine::Image>();
        icon->m_IconImg = UiNode("Icon", slot)->AddComponent<engine::Image>();
        icon->m_GotImg = UiNode("GotIt", slot)->AddComponent<engine::Image>();
        panel->gameIconInfos.emplace_back(icon);
    }
    if (std::optional<std::string> text = engine::Resources::LoadText(DefaultMoreGameListPath())) {
        if (std::optional<MoreGameJsonDataInfo> list = MoreGameJsonDataInfo::Parse(*text))
            panel->jsonDataInfo = std::move(*list);
        else
            engine::Log::Warning("the shipped cross-promotion list is not a list");
    }
    return panel;
}

} // namespace

std::string DefaultMoreGameListPath() { return "MoreGame/moregame.json"; }

LoadingSceneNodes BuildLoadingScene()
{
    EnsureGlobalObjects();
    LoadingSceneNodes nodes;

    // "Global": the chain, the table loader, the preloader and the models' container, and the popups the
    // chain and later the lobby open. It outlives the loading scene until a restart destroys it.
    GameObject* global = CanvasRoot("Global", 500);
    nodes.global = global;
    nodes.loading = global->AddComponent<Loading>();
    nodes.localize = global->AddComponent<LocalizeInitializer>();
    nodes.loadData = global->AddComponent<LoadData>();
    global->AddComponent<ResourcePreLoader>();
    nodes.hiddenObjectContainer = GameObject::Create("HiddenObjectContainer", global->transform());
    nodes.hiddenObjectContainer->SetActive(false);

    GameObject* gdpr = UiNode("GDPR", global);
    nodes.gdpr = gdpr->AddComponent<GDPR>();
    nodes.gdpr->i_txtTitle = UiNode("Title", gdpr)->AddComponent<engine::Text>();
    nodes.gdpr->i_txtContent = UiNode("Content", gdpr)->AddComponent<engine::Text>();
    nodes.gdpr->i_objTitleButton = UiNode("TitleButtons", gdpr);
    nodes.gdpr->i_objOptionButton = UiNode("OptionButtons", gdpr);
    nodes.gdpr->i_objCloseButton = UiNode("CloseButton", gdpr);
    nodes.gdpr->i_objQuitButton = UiNode("QuitButtons", gdpr);
    gdpr->SetActive(false);
    GameObject* terms = UiNode("TermsOfUser", global);
    nodes.terms = terms->AddComponent<TermsOfUser>();
    terms->SetActive(false);
    nodes.moreGame = BuildMoreGamePanel(global);

    // The loading screen, the logos and the warning: the loading scene's own, gone with it.
    GameObject* screen = CanvasRoot("LoadingCanvas", 0);
    nodes.logo = screen->AddComponent<Logo>();
    nodes.logo->i_objBrelmLogo = UiNode("BrelmLogo", screen);
    nodes.logo->i_objOrvaleLogo = UiNode("OrvaleLogo", screen);
    nodes.logo->i_objWarning = UiNode("Warning", screen);
    nodes.logo->i_objLoading = nodes.loading;
    GameObject* loadingUI = UiNode("LoadingUI", screen);
    GameObject* bar = UiNode("LoadingBar", loadingUI);
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(1.0f);

    Loading* loading = nodes.loading;
    loading->i_objGlobal = global;
    loading->i_localizeInitalizer = nodes.localize;
    loading->i_objLoadingUI = loadingUI;
    loading->i_objLoadData = nodes.loadData;
    loading->i_objLoadingText = UiNode("Tip", loadingUI)->AddComponent<engine::Text>();
    loading->i_objHiddenObjectContainer = nodes.hiddenObjectContainer;
    loading->objImage_LOADING = UiNode("LoadingImage", loadingUI);
    loading->sliderLoading = slider;
    loading->m_TermsOfUser = nodes.terms;
    loading->m_GDPR = nodes.gdpr;
    loading->m_moreGame = nodes.moreGame;
    loading->i_txtVersion = UiNode("Version", loadingUI)->AddComponent<engine::Text>();
    return nodes;
}

void RegisterStartupScenes()
{
    engine::SceneManager::RegisterScene(kPermissionSceneName, [](engine::Scene&) { BuildPermissionScene(); });
    engine::SceneManager::RegisterScene(kLoadingSceneName, [](engine::Scene&) { BuildLoadingScene(); });
    engine::SceneManager::RegisterScene(kRestartSceneName, [](engine::Scene&) {
        GameObject::Create("Restart")->AddComponent<Restart>();
    });
}

} // namespace zib
