/*
 * Runs start-up as a chain of steps, from the first-run check through consent, terms,
 * cross-promotion and login to the table pass, the model preload and the main scene. A step either
 * goes straight on to the next or opens a popup and records itself in m_waitingAt, and the popup's
 * callback continues the chain only while that record still matches. After the login step,
 * completion callbacks drive the rest. m_stepOfLoading steers only the progress bar, which Update
 * redraws every frame.
 */
#include "app/startup/Loading.hpp"

#include <utility>

#include "app/moregame/Brelm_MoreGameManager.hpp"
#include "app/services/AN_QuitHelper.hpp"
#include "app/services/AndroidUtil.hpp"
#include "app/services/GameCenterManager.hpp"
#include "app/startup/GDPR.hpp"
#include "app/startup/LocalizeInitializer.hpp"
#include "app/startup/TermsOfUser.hpp"
#include "data/item/Inventory.hpp"
#include "data/item/StarInventory.hpp"
#include "data/item/ToyInventory.hpp"
#include "data/prefs/PlayerPrefsManager.hpp"
#include "data/prefs/SharedData.hpp"
#include "data/table/LoadData.hpp"
#include "engine/core/GameObject.hpp"
#include "library/util/GameObjectTool.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Settings.hpp"
#include "engine/platform/DeviceInfo.hpp"
#include "engine/platform/Quit.hpp"
#include "engine/platform/Services.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "library/localization/LocalizationManager.hpp"
#include "library/localization/LocalizationPhrase.hpp"
#include "run/resources/ResourceManager.hpp"

namespace zib {

using engine::Log;

namespace {

void SetShown(const Ref<engine::GameObject>& object, bool shown) { GameObjectTool::SetActive(object.get(), shown); }

SharedData* Shared() { return SharedData::Instance(); }

} // namespace

// Copies the scene's references and settings but none of the run state, such as the started flags,
// the waiting step or the bar's step, so a copy begins its own chain from the start. A new scene
// value has to be added to this list or copies will lose it.
Loading::Loading(const Loading& other)
    : Component(other), i_objGlobal(other.i_objGlobal), i_localizeInitalizer(other.i_localizeInitalizer),
      i_objLoadingUI(other.i_objLoadingUI), i_objLoadData(other.i_objLoadData), i_objLoadingText(other.i_objLoadingText),
      i_objHiddenObjectContainer(other.i_objHiddenObjectContainer), objImage_LOADING(other.objImage_LOADING),
      sliderLoading(other.sliderLoading), m_TermsOfUser(other.m_TermsOfUser), m_GDPR(other.m_GDPR),
      m_moreGame(other.m_moreGame), i_txtVersion(other.i_txtVersion), EUCountry(other.EUCountry),
      i_strMainScene(other.i_strMainScene)
{
}

bool Loading::IsConsentCountry(std::string_view countryCode, std::string_view euCountry)
{
    // Needed because searching for an empty string succeeds at position 0, which would make an
    // unknown country a consent country.
    if (countryCode.empty())
        return false;
    std::string lower(countryCode);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    // Only the code is lowered, so the list must be in lower case: "DE" is found in a list holding
    // "de" but not in one holding "DE".
    return euCountry.find(lower) != std::string_view::npos;
}

float Loading::BarValue(StepOfLoading step, float fill)
{
    const int percent = static_cast<int>(step);
    if (step != StepOfLoading::StartMainScene)
        return static_cast<float>(percent) / 100.0f;
    // Creeps toward 100 while "Main" loads, each frame halving what is left of the last frame's value.
    return static_cast<float>(static_cast<int>(fill * 50.0f) + 50) / 100.0f;
}

void Loading::Start()
{
    ClaimInstance(this);
    // The chain and the preloaded models outlive the loading scene; a restart destroys them by name.
    if (i_objGlobal && i_objGlobal->parent() == nullptr)
        engine::DontDestroyOnLoad(i_objGlobal.get());
    // Stays hidden until StartLoading shows it.
    SetShown(i_objLoadingUI, false);
}

void Loading::OnDestroy() { ReleaseInstance(this); }

void Loading::Update()
{
    // Since the value is worked out again each frame, other methods move the bar just by setting
    // m_stepOfLoading.
    if (sliderLoading)
        sliderLoading->SetValue(BarValue(m_stepOfLoading, fillAmountOfFillImage));
}

void Loading::StartLoading()
{
    if (m_loadingStarted)
        return;
    // Set before the failure test, so a start that failed is not tried again by a second call.
    m_loadingStarted = true;
    // A localization failure ends start-up here, before the tip phrase is fetched or the chain
    // begins.
    if (i_localizeInitalizer && !i_localizeInitalizer->Failure().empty()) {
        OnFail_LoadData(i_localizeInitalizer->Failure());
        return;
    }
    SharedData* shared = Shared();
    if (i_txtVersion && shared)
        i_txtVersion->SetText(shared->versionInfo);
    SetShown(i_objLoadingUI, true);
    if (i_objLoadingText) {
        i_objLoadingText->gameObject()->SetActive(true);
        if (LocalizationManager::PhrasePtr tip = LocalizationManager::Instance().GetRandomPhrase("TIP"))
            i_objLoadingText->SetText(tip->Text());
        else
            Log::Error("Not Tip Phrase!!!, Check Tip Phrase Data");
    }
    // Must be true before the routine starts, since the routine ends itself once it finds the flag
    // false.
    m_bShowLoadingAnimation = true;
    StartRoutine(ShowLoadingAnimation(), "ShowLoadingAnimation");
    // Has to be settled before Step: the chain can reach CheckGDPR, which reads it, within that
    // same call.
    if (shared)
        shared->isGDPRCountry = IsConsentCountry(shared->currentMCC, EUCountry);
    Step(TotalStep::First);
}

// Toggles the image every half second. Clearing m_bShowLoadingAnimation is noticed only after the
// current wait, and the image then stays in whichever state it was in.
engine::Routine Loading::ShowLoadingAnimation()
{
    co_await engine::NextFrame();
    SetShown(objImage_LOADING, true);
    bool shown = true;
    while (true) {
        co_await engine::Seconds(0.5f);
        if (!m_bShowLoadingAnimation)
            co_return;
        shown = !shown;
        SetShown(objImage_LOADING, shown);
    }
}

// Steps call each other directly, so when no popup is needed the whole chain down to StartLoadData
// runs inside the one StartLoading call. End runs nothing; it also marks m_waitingAt as waiting
// for no answer.
void Loading::Step(TotalStep totalStep)
{
    switch (totalStep) {
    case TotalStep::First: CheckFirst(); break;
    case TotalStep::GDPR: CheckGDPR(); break;
    case TotalStep::TermsOfUse: CheckTermsOfUse(); break;
    case TotalStep::MoreGame: CheckMoreGame(); break;
    case TotalStep::Login: CheckLogin(); break;
    case TotalStep::StartLoad: StartLoadData(); break;
    case TotalStep::End: break;
    }
}

void Loading::CheckFirst()
{
    // Kept for CheckMoreGame, which skips the cross-promotion on a first run.
    m_firstLogin = PlayerPrefsManager::Instance().CheckFirst();
    if (m_firstLogin && i_localizeInitalizer)
        i_localizeInitalizer->SavePrefsCurrnetLanguage();
    Step(TotalStep::GDPR);
}

void Loading::CheckGDPR()
{
    SharedData* shared = Shared();
    // The question is put only to an online player in a consent country who has not agreed yet; a
    // missing popup or shared state skips it as well.
    if (!shared || !shared->isOnline() || !shared->isGDPRCountry || shared->isGDPRAgreed() || !m_GDPR) {
        Step(TotalStep::TermsOfUse);
        return;
    }
    // Set before Open, so that an answer arriving at once is already expected.
    m_waitingAt = TotalStep::GDPR;
    engine::Ref<Loading> self(this);
    m_GDPR->Open(GDPR::OpenType::Tile, [self](GDPR::RESULT result) {
        // Drops an answer that comes twice or after the chain has moved on.
        if (!self || self->m_waitingAt != TotalStep::GDPR)
            return;
        self->m_waitingAt = TotalStep::End;
        // Only OK continues the chain; any other result stores the refusal and quits without a
        // further step.
        if (result == GDPR::RESULT::OK) {
            self->Step(TotalStep::TermsOfUse);
            return;
        }
        if (SharedData* s = Shared())
            s->SetGDPRAgreed(false);
        AN_QuitHelper::Quit();
    });
}

void Loading::CheckTermsOfUse()
{
    SharedData* shared = Shared();
    const bool korean = engine::Services::GetDeviceInfo().SystemLanguage() == "Korean";
    // Only a device set to Korean gets the terms. Missing shared state counts as not agreed, so
    // the popup still opens.
    if (!korean || (shared && shared->isTermsOfUseAgreed()) || !m_TermsOfUser) {
        Step(TotalStep::MoreGame);
        return;
    }
    m_waitingAt = TotalStep::TermsOfUse;
    engine::Ref<Loading> self(this);
    m_TermsOfUser->Open([self] {
        if (!self || self->m_waitingAt != TotalStep::TermsOfUse)
            return;
        self->m_waitingAt = TotalStep::End;
        // Straight to the login: no cross-promotion right after the terms.
        self->Step(TotalStep::Login);
    });
}

void Loading::CheckMoreGame()
{
    SharedData* shared = Shared();
    if (m_firstLogin || !shared || !shared->isOnline() || !m_moreGame) {
        Step(TotalStep::Login);
        return;
    }
    m_waitingAt = TotalStep::MoreGame;
    // Set before the panel opens: a panel that closes at once still continues the chain.
    engine::Ref<Loading> self(this);
    // The handler is static and can outlive this object, hence the Ref test inside it.
    Brelm_MoreGameManager::loadStepProcessHandler = [self] {
        if (self)
            self->MoreGameCloseProcess();
    };
    m_moreGame->Open();
}

void Loading::MoreGameCloseProcess()
{
    // Only the panel the chain waits for continues it: the loading screen's button opens the same panel later.
    if (m_waitingAt != TotalStep::MoreGame)
        return;
    // Cleared before moving on, so a second close of the panel cannot run the login step again.
    m_waitingAt = TotalStep::End;
    Step(TotalStep::Login);
}

void Loading::CheckLogin()
{
    // Every start is a device login; the player signs in from the settings or the award screens.
    if (SharedData* shared = Shared())
        shared->isPlatformLogin = false;
    // Stored together with the cleared flag above, so the saved login type and the shared state
    // agree.
    engine::KeyValueStore::Main().SetInt(GameCenterManager::LOGIN_TYPE_KEY, static_cast<int32_t>(LoginType::Device));
    Step(TotalStep::StartLoad);
}

void Loading::StartLoadData()
{
    if (m_tablePassStarted) {
        Log::Warning("the table pass has started already; a second one is not begun");
        return;
    }
    // Checked before m_tablePassStarted is set, so the flag only ever stands for a pass that was
    // really handed to the loader.
    if (!i_objLoadData) {
        OnFail_LoadData("the loading scene has no table loader");
        return;
    }
    m_tablePassStarted = true;
    // Stays in force through the table pass and the preload until OnFinish_ResourcePreload lifts
    // it. A failed pass does not lift it, as the game is ending then.
    PlayerPrefsManager::Instance().Inhibit_UpdatePlayerPrefs();
    engine::Ref<Loading> self(this);
    i_objLoadData->StartLoadData(
        [self] {
            if (self)
                self->OnFinish_LoadData();
        },
        [self](const std::string& message) {
            if (self)
                self->OnFail_LoadData(message);
        });
}

// Shared end for failures of localization, tables and the main scene. It only requests the quit
// and then returns, so callers must return too rather than carry on with the chain.
void Loading::OnFail_LoadData(const std::string& message)
{
    // The game cannot run on a broken table: say which, and end rather than enter "Main" half loaded.
    Log::Error("start-up stopped: ", message);
    m_bShowLoadingAnimation = false;
    engine::Services::GetQuit().Request(1);
}

void Loading::OnFinish_LoadData()
{
    m_stepOfLoading = StepOfLoading::FinishLoadData;
    engine::Ref<Loading> self(this);
    // Started before the inventories: the preloader finishes on a later frame, after them.
    ResourceManager::Instance().StartPreloading(
        [self] {
            if (self)
                self->OnFinish_ResourcePreload();
        },
        i_objHiddenObjectContainer.get());
    // The inventories are set up here, and not earlier in the chain, because the table pass has
    // finished by now.
    Inventory::Instance().Init();
    StarInventory::CreateInstance();
    ToyInventory::CreateInstance();
    if (SharedData* shared = Shared())
        shared->isRestart = true;
}

void Loading::OnFinish_ResourcePreload()
{
    m_stepOfLoading = StepOfLoading::FinishResourcePreload;
    // Lifts the hold from StartLoadData before the main scene is loaded, so that scene starts with
    // updates allowed.
    PlayerPrefsManager::Instance().Allow_UpdatePlayerPrefs(true);
    StartRoutine(LoadMainScene(), "LoadMainScene");
}

engine::Routine Loading::LoadMainScene()
{
    // One frame at 30, so the player sees the models done before the bar starts to creep.
    co_await engine::NextFrame();
    m_stepOfLoading = StepOfLoading::StartMainScene;
    co_await engine::NextFrame();
    std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(i_strMainScene);
    // A null operation means the load could not begin; without this test the loop below would
    // dereference it.
    if (!load) {
        OnFail_LoadData("there is no scene \"" + i_strMainScene + "\"");
        co_return;
    }
    while (!load->isDone()) {
        // Feeds the bar's shown value back as the next fill, which is what makes BarValue advance
        // from frame to frame. Without a slider the fill is left alone, and the wait depends on
        // isDone() alone.
        if (sliderLoading)
            fillAmountOfFillImage = sliderLoading->value();
        co_await engine::NextFrame();
    }
    m_bShowLoadingAnimation = false;
    // After the first frame of the new scene: the end of the player's wait.
    Log::Info("start-up: \"", i_strMainScene, "\" is in and has run its first frame");
}

void Loading::OnClick_MoreGameOpen()
{
    if (!m_moreGame)
        return;
    // While the chain waits at the cross-promotion step the panel is open already; at any other time the
    // button only opens it, and closing it continues nothing.
    if (m_waitingAt == TotalStep::MoreGame)
        return;
    m_moreGame->Open();
}

void Loading::OnClick_OrvaleCallshop()
{
    AndroidUtil::OpenStorePage(engine::Settings::GetString("urls.publisher_page"));
}

void Loading::OnClick_ShowGDPRDetails()
{
    // Host and path are joined with nothing between them, so the slash must be part of one of the
    // two. GDPR::OnClick_LearnMore builds its address from the same setting and constant; change
    // them together.
    engine::Services::GetUrlOpener().Open(engine::Settings::GetString("urls.privacy_host") + PRIVACY_PAGE_PATH);
}

} // namespace zib
