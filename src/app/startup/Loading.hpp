#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Singleton.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
}

namespace zib {

class Brelm_MoreGameManager;
class GDPR;
class LoadData;
class LocalizeInitializer;
class TermsOfUser;

// The loading scene's chain, from the logos to "Main": the start-up steps (first-run check, privacy consent,
// terms of use, the cross-promotion panel, device login), the table pass, the inventories, the model
// preloading and the asynchronous load of "Main", while the loading bar fills and a tip shows. It runs once
// per entry into "Loading": at launch and after every restart.
//
// Each step runs once per pass: the cross-promotion panel continues the chain only while the chain waits for
// it, and the table pass cannot start twice, so the loading screen's cross-promotion button only opens the
// panel. A table that fails stops start-up with the table, line and column named, and the game quits.
class Loading final : public engine::Component, public engine::SceneInstance<Loading> {
public:
    // The bar's percent at each stage.
    enum class StepOfLoading : int32_t { Start = 0, FinishLoadData = 10, FinishResourcePreload = 30, StartMainScene = 50 };
    enum class TotalStep : int32_t { First = 0, MoreGame = 1, GDPR = 2, TermsOfUse = 3, Login = 4, StartLoad = 5, End = 6 };
    // What the stored integer "LoginType" holds.
    enum class LoginType : int32_t { None = -1, Platform = 0, Device = 1 };

    static constexpr const char* DEFAULT_EU_COUNTRY =
        "gr|nl|dk|de|lv|ro|lu|lt|mt|be|bg|se|es|sk|is|no|si|ie|ee|gb|at|it|cz|hr|cy|pt|pl|fr|fi|hu|li";
    // The path of the privacy page under the host the setting urls.privacy_host names.
    static constexpr const char* PRIVACY_PAGE_PATH = "/GdprServer/aosdesc.html";

    // Scene values.
    Ref<engine::GameObject> i_objGlobal;
    Ref<LocalizeInitializer> i_localizeInitalizer;
    Ref<engine::GameObject> i_objLoadingUI;
    Ref<LoadData> i_objLoadData;
    Ref<engine::Text> i_objLoadingText;
    Ref<engine::GameObject> i_objHiddenObjectContainer;
    Ref<engine::GameObject> objImage_LOADING;
    Ref<engine::Slider> sliderLoading;
    Ref<TermsOfUser> m_TermsOfUser;
    Ref<GDPR> m_GDPR;
    Ref<Brelm_MoreGameManager> m_moreGame;
    Ref<engine::Text> i_txtVersion;
    std::string EUCountry = DEFAULT_EU_COUNTRY;
    // The scene to go to at the end.
    std::string i_strMainScene = "Main";

    Loading() = default;
    Loading(const Loading& other);

    // From Logo, once the logos and the warning have shown.
    void StartLoading();
    void Step(TotalStep totalStep);
    void OnFinish_LoadData();
    void OnFinish_ResourcePreload();

    // The loading screen's buttons.
    void OnClick_MoreGameOpen();
    void OnClick_OrvaleCallshop();
    void OnClick_ShowGDPRDetails();

    // Whether the lower-cased code occurs in the list (a two-letter code: is one of its entries); false for
    // an empty code.
    static bool IsConsentCountry(std::string_view countryCode, std::string_view euCountry);
    // The bar's value for a stage and the value it showed last frame.
    static float BarValue(StepOfLoading step, float fillAmountOfFillImage);

    StepOfLoading stepOfLoading() const { return m_stepOfLoading; }
    bool isFirstLogin() const { return m_firstLogin; }
    // The step the chain waits at (a popup or the panel is open), or End when it waits for none.
    TotalStep waitingAt() const { return m_waitingAt; }
    bool tablePassStarted() const { return m_tablePassStarted; }

private:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void CheckFirst();
    void CheckGDPR();
    void CheckTermsOfUse();
    void CheckMoreGame();
    void MoreGameCloseProcess();
    void CheckLogin();
    void StartLoadData();
    void OnFail_LoadData(const std::string& message);
    engine::Routine ShowLoadingAnimation();
    engine::Routine LoadMainScene();

    StepOfLoading m_stepOfLoading = StepOfLoading::Start;
    float fillAmountOfFillImage = 0.0f;
    bool m_bShowLoadingAnimation = false;
    bool m_firstLogin = false;
    TotalStep m_waitingAt = TotalStep::End;
    bool m_loadingStarted = false;
    bool m_tablePassStarted = false;
};

} // namespace zib
