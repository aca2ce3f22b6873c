/*
 * Runs the game's main scene inside a test process on simulated time. Construction fixes the
 * screen, makes the application and puts the fakes in the service registry; Start then clears the
 * process-wide state, loads the shipped data, builds the scene and steps one frame. From there a
 * test moves time by stepping the application, with seconds turned into whole frames by the stored
 * frame step. The destructor takes the application down before the state it may still use, then
 * clears that state for the next test.
 */
#include "support/MainSceneHarness.hpp"

#include <gtest/gtest.h>

#include "app/services/DeviceNetwork.hpp"
#include "app/startup/GlobalObjects.hpp"
#include "app/startup/PhraseSetup.hpp"
#include "app/startup/TableLoaders.hpp"
#include "data/constant/PlayerPrefsKey.hpp"
#include "data/content/ItemDataManager.hpp"
#include "data/content/VehicleDataManager.hpp"
#include "data/item/CharacterInventory.hpp"
#include "data/item/Inventory.hpp"
#include "data/item/StarInventory.hpp"
#include "data/item/ToyInventory.hpp"
#include "data/item/VehicleInventory.hpp"
#include "data/prefs/PlayerPrefsManager.hpp"
#include "data/progress/AchievementManager.hpp"
#include "data/progress/DailyMissionDataManager.hpp"
#include "data/progress/MissionManager.hpp"
#include "data/progress/MyInfo.hpp"
#include "data/progress/UserTaskManager.hpp"
#include "data/progress/WeeklyEventManager.hpp"
#include "data/run/GameDataManager.hpp"
#include "data/store/MysteryBoxManager.hpp"
#include "engine/app/DesktopBackend.hpp"
#include "engine/core/Input.hpp"
#include "engine/desktop/DesktopTestSupport.hpp"
#include "engine/core/Random.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "run/RunModule.hpp"
#include "run/manager/GameUIHub.hpp"
#include "run/resources/ResourceManager.hpp"
#include "run/scene/HeadlessRun.hpp"
#include "ui/frame/BackButtonHandler.hpp"
#include "ui/frame/ConfirmPopup.hpp"
#include "ui/frame/PopupManager.hpp"
#include "ui/frame/UIManager.hpp"
#include "ui/ingame/GameUIManager.hpp"
#include "ui/lobby/LobbyUIManager.hpp"

namespace testsupport {

MainSceneHarness::Options MainSceneHarness::Options::GoldenWindow(std::string language)
{
    Options o;
    o.screenWidth = 540;
    o.screenHeight = 960;
    o.dpi = 240.0f;
    o.language = std::move(language);
    // The step is copied into the lambda, so changing frameSeconds on the returned options
    // afterwards does not change the step the window is made with.
    const double step = o.frameSeconds;
    o.backend = [step] { return std::unique_ptr<engine::Backend>(desktoptest::OffscreenBackend(540, 960, step)); };
    return o;
}

void ResetGameState()
{
    zib::GameUIManager::DataClear();
    zib::LobbyUIManager::DataClear();
    zib::UIManager::DataClear();
    zib::BackButtonHandler::DataClear();
    zib::ConfirmPopup::DataClear();
    zib::PopupManager::DataClear();
    zib::GameUIEvents::ClearAll();
    zib::GameDataManager::DataClear();
    zib::ResourceManager::DataClear();
    zib::MysteryBoxManager::DestroyInstance();
    zib::Inventory::DataClear();
    zib::CharacterInventory::DataClear();
    zib::ToyInventory::DataClear();
    zib::VehicleInventory::DataClear();
    zib::StarInventory::DataClear();
    zib::MyInfo::DataClear();
    zib::UserTaskManager::DataClear();
    zib::AchievementManager::DestroyInstance();
    zib::MissionManager::DestroyInstance();
    zib::DailyMissionDataManager::DestroyInstance();
    zib::WeeklyEventManager::DestroyInstance();
    zib::PlayerPrefsManager::DestroyInstance();
    // The store is replaced last, so a value written by one of the resets above is dropped with
    // it.
    engine::KeyValueStore::ResetMainToMemory();
}

std::unique_ptr<engine::Application> MainSceneHarness::MakeApp(const Options& options)
{
    // Set before the application exists, so whatever reads the screen during its construction
    // already gets this size.
    engine::Screen::Set(options.screenWidth, options.screenHeight, options.dpi);
    auto app = std::make_unique<engine::Application>(engine::AppOptions{},
                                                     options.backend ? options.backend() : nullptr);
    // The cast gives null for a backend of another kind, which keeps the step it was made with.
    if (auto* headless = dynamic_cast<engine::HeadlessBackend*>(&app->backend()))
        headless->SetDelta(options.frameSeconds);
    return app;
}

MainSceneHarness::MainSceneHarness() : MainSceneHarness(Options{}) {}

// m_options is declared last in the class and so initialised last: MakeApp has already read the
// options when they are moved from. The body must read m_options, not the parameter.
MainSceneHarness::MainSceneHarness(Options options)
    : appPtr(MakeApp(options)), app(*appPtr), ui(app), m_options(std::move(options))
{
    window = dynamic_cast<engine::DesktopBackend*>(&app.backend());
    // The pointers kept here are borrowed; the service registry holds the fakes.
    ads = &engine::Services::Emplace<engine::FakeAdService>();
    ads->SetAutoLoad(engine::AdKind::Rewarded, true);
    ads->SetAutoLoad(engine::AdKind::Interstitial, true);
    reachability = &engine::Services::Emplace<engine::FakeReachability>(m_options.online);
    urls = &engine::Services::Emplace<engine::FakeUrlOpener>();
    analytics = &engine::Services::Emplace<engine::MemoryAnalytics>();
    quit = &engine::Services::Emplace<engine::FakeQuit>();
    zib::DeviceNetwork::InstallHooks();
    engine::AudioDevice::Install(audio);
    // With start off, the fakes are in place but no scene is built, so a test can steer them
    // before calling Start itself.
    if (m_options.start)
        Start();
}

void MainSceneHarness::Start()
{
    ResetGameState();
    // Runs after the reset, which would wipe what it writes, and before the language is stored, so
    // options.language replaces a language it puts in the store.
    if (m_options.afterReset)
        m_options.afterReset();
    // A fixed seed gives each start the same random sequence.
    engine::Random::SetSeed(20270104);
    // The shared state first: every stored value made from here on is mirrored into its cloud table.
    zib::EnsureGlobalObjects();
    engine::KeyValueStore::Main().SetString(zib::PlayerPrefsKey::SELECT_LANGUAGE, m_options.language);
    EXPECT_TRUE(zib::SetUpPhrases());
    zib::RegisterTableLoaders();
    zib::InstallRunHooks();
    std::string error;
    // A failed load is reported but does not stop the setup; a test can check tablesLoaded before
    // it goes on.
    tablesLoaded = zib::HeadlessRun::LoadShippedTables(&error);
    EXPECT_TRUE(tablesLoaded) << error;
    // The stored profile may already have the tutorial finished, in which case it is not finished
    // twice. Turning tutorialDone off does not undo a finished one.
    if (m_options.tutorialDone && !zib::MyInfo::Instance().isFinishTutorial())
        zib::MyInfo::Instance().FinishTutorial();
    nodes = zib::BuildMainSceneWithScreens();
    // The first frame: the UI manager opens the lobby.
    app.Step();
}

MainSceneHarness::~MainSceneHarness()
{
    // The application goes first, while the managers, services and audio device are still there
    // for its teardown. The members app and ui refer to it, so nothing below may use them.
    appPtr.reset();
    engine::AudioDevice::Install(nullptr);
    zib::Hook<zib::IGameUIManager>::Reset();
    ResetGameState();
    // Back to the default size of Options, so a later test without the harness does not inherit
    // this one's screen.
    engine::Screen::Set(720, 1280, 320.0f);
}

void MainSceneHarness::Frames(int count)
{
    for (int i = 0; i < count; ++i)
        app.Step();
}

void MainSceneHarness::Advance(double seconds)
{
    // Adding 0.5 before the cast rounds to the nearest frame: 2.0 s at 1/60 is 120 frames, while
    // 0.001 s rounds to 0 and is raised to 1.
    const int frames = std::max(1, static_cast<int>(seconds / m_options.frameSeconds + 0.5));
    Frames(frames);
}

bool MainSceneHarness::RunUntil(const std::function<bool()>& done, double seconds)
{
    // Unlike Advance there is no minimum: zero seconds steps nothing and only checks the
    // condition.
    const int limit = static_cast<int>(seconds / m_options.frameSeconds + 0.5);
    for (int i = 0; i < limit; ++i) {
        if (done())
            return true;
        app.Step();
    }
    // The condition is checked before each step, so one that already holds costs no frame; this
    // last check covers the final step.
    return done();
}

void MainSceneHarness::SetFrameSeconds(double seconds)
{
    // Advance and RunUntil divide by this value, so it must change together with the backend's
    // delta.
    m_options.frameSeconds = seconds;
    if (auto* headless = dynamic_cast<engine::HeadlessBackend*>(&app.backend()))
        headless->SetDelta(seconds);
}

void MainSceneHarness::SetAppPaused(bool paused) { app.SetPaused(paused); }

std::vector<std::string> MainSceneHarness::BackStack() const
{
    zib::BackButtonHandler* back = backButton();
    // An empty list can also mean that no handler exists.
    return back ? back->ReceiverNames() : std::vector<std::string>{};
}

int MainSceneHarness::SoundsPlayed(std::string_view source) const
{
    int count = 0;
    for (const engine::AudioRecord& r : audio->Records())
        if (r.source == source && (r.kind == engine::AudioRecord::Kind::Play || r.kind == engine::AudioRecord::Kind::OneShot))
            ++count;
    return count;
}

bool MainSceneHarness::Shown(const std::string& path) const
{
    engine::UiValue<bool> shown = ui.Shown(path);
    // A path that gives no value counts as not shown, so false alone does not prove that the
    // object exists and is hidden.
    return shown.value.value_or(false);
}

zib::UIManager* MainSceneHarness::uiManager() const { return zib::UIManager::Instance(); }
zib::GameUIManager* MainSceneHarness::hub() const { return zib::GameUIManager::Instance(); }
zib::BackButtonHandler* MainSceneHarness::backButton() const { return zib::BackButtonHandler::Instance(); }

} // namespace testsupport
