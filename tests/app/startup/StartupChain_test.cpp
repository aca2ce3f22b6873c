#include "StartupFixture.hpp"

#include <optional>

#include "app/startup/LocalizeInitializer.hpp"
#include "data/constant/PlayerPrefsKey.hpp"
#include "data/content/StageDataManager.hpp"
#include "data/item/Inventory.hpp"
#include "data/progress/MyInfo.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/AtomicFile.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Slider.hpp"
#include "run/resources/ResourceManager.hpp"

using namespace engine;
using namespace startuptest;
using zib::Loading;

namespace {

constexpr const char* kListUrl = "http://promo.test/moregame.json";

// Looks through every loaded scene, so a second copy is found whichever scene holds it. Roots
// already marked destroyed are skipped, as they may still be listed.
int CountRoots(std::string_view name)
{
    int n = 0;
    for (Scene* scene : Runtime::Current().LoadedScenes())
        for (const auto& root : scene->roots())
            if (root->name() == name && !root->IsDestroyed())
                ++n;
    return n;
}

} // namespace

TEST(StartupLanguage, TheLocaleTable)
{
    // The rows cover bare codes, codes with a region or script, and both "id" and "in" for
    // Indonesian. "zh-hant" is in lower case on purpose, and an unknown or empty code gives
    // English.
    const struct { const char* code; const char* language; } cases[] = {
        {"ko", "Korean"}, {"ja", "Japanese"}, {"zh", "ChineseSimplified"}, {"zh-Hans", "ChineseSimplified"},
        {"zh-hant", "ChineseTraditional"}, {"fr", "French"}, {"de", "German"}, {"it", "Italian"},
        {"es", "Spanish"}, {"pt", "Portuguese"}, {"pt-BR", "Portuguese"}, {"ru", "Russian"}, {"tr", "Turkish"},
        {"id", "Indonesian"}, {"in", "Indonesian"}, {"th", "Thai"}, {"vi", "Vietnamese"}, {"hi", "Hindi"},
        {"en", "English"}, {"en-GB", "English"}, {"xx", "English"}, {"", "English"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zib::LocalizeInitializer::GetStringByLanguage(c.code), c.language) << c.code;

    ScopedServices services;
    FakeDeviceInfo& device = Services::Emplace<FakeDeviceInfo>();
    device.localeLanguage = "pt";
    EXPECT_EQ(zib::LocalizeInitializer::GetLocalLanguage(), "Portuguese");
    device.localeLanguage = std::nullopt;
    // Capturing starts after the good read, so the single error counted below belongs to the
    // failed one, which still yields English.
    LogCapture log;
    EXPECT_EQ(zib::LocalizeInitializer::GetLocalLanguage(), "English");
    EXPECT_EQ(log.Count("예외발생 : ", LogLevel::Error), 1);
}

TEST(StartupConsent, TheConsentCountries)
{
    // Codes match in either case, as "DE" and "de" show, and an empty country asks for no consent.
    const struct { const char* code; bool consent; } cases[] = {
        {"DE", true}, {"de", true}, {"gb", true}, {"li", true}, {"us", false}, {"kr", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Loading::IsConsentCountry(c.code, Loading::DEFAULT_EU_COUNTRY), c.consent) << c.code;
}

// Computed in single precision as the bar always was: each frame's value feeds the next.
TEST(StartupBar, TheLoadingBarCreepsTowardTheEnd)
{
    // Start ignores the previous value: even 0.9 goes back to 0.
    EXPECT_FLOAT_EQ(Loading::BarValue(Loading::StepOfLoading::Start, 0.9f), 0.0f);
    EXPECT_FLOAT_EQ(Loading::BarValue(Loading::StepOfLoading::FinishLoadData, 0.0f), 0.10f);
    EXPECT_FLOAT_EQ(Loading::BarValue(Loading::StepOfLoading::FinishResourcePreload, 0.0f), 0.30f);
    std::vector<float> seen;
    float fill = 0.0f;
    for (int frame = 0; frame < 8; ++frame) {
        fill = Loading::BarValue(Loading::StepOfLoading::StartMainScene, fill);
        seen.push_back(fill);
    }
    // Each value is halfway from the last one to 1, cut to two decimals: 0.75 gives 0.875, kept as
    // 0.87, and 0.87 gives 0.935, kept as 0.93. The cut also makes the bar rest at 0.99, since
    // 0.995 falls back to it, so it never reads full while "Main" loads.
    const std::vector<float> expected{0.50f, 0.75f, 0.87f, 0.93f, 0.96f, 0.98f, 0.99f, 0.99f};
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_FLOAT_EQ(seen[i], expected[i]) << "frame " << i;
}

// Who shows what at start-up: the consent, the terms and the cross-promotion panel, by launch.
TEST_F(StartupTest, TheLaunchScenarios)
{
    // consentBefore and termsBefore are stored only for a later launch; on a first launch the loop
    // leaves the store empty. The panel field is judged by whether the promotion list was
    // requested.
    struct Case {
        const char* name;
        bool firstLaunch;
        bool online;
        const char* country;
        const char* systemLanguage;
        bool consentBefore;
        bool termsBefore;
        std::vector<std::string> popups; // in the order they opened
        bool panel;
    };
    // In these rows the terms open only for a Korean system language without an earlier agreement,
    // online or not. The panel comes only on a later, online launch where no popup opened: the
    // "kr" row is online and later too, but its terms popup leaves the panel out.
    const Case cases[] = {
        {"first, online, EU, Korean", true, true, "de", "Korean", false, false, {"GDPR", "Terms"}, false},
        {"second, online, elsewhere", false, true, "us", "English", false, false, {}, true},
        {"offline, EU", false, false, "de", "English", false, false, {}, false},
        {"later, terms to accept", false, true, "kr", "Korean", false, false, {"Terms"}, false},
        {"later, all agreed", false, true, "fr", "Korean", true, true, {}, true},
        {"first, offline, Korean", true, false, "", "Korean", false, false, {"Terms"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the store and rebuilds the application, so no flag leaks from one case to the
        // next. The fakes live on in the fixture, which is why every device and network value is
        // set again below.
        NewProcess();
        // With no FIRST_RUN in the store the launch counts as the first one.
        if (!c.firstLaunch) {
            KeyValueStore::Main().SetString(zib::PlayerPrefsKey::FIRST_RUN, "1");
            KeyValueStore::Main().SetInt(zib::PlayerPrefsKey::GDPG_AGREED, c.consentBefore ? 1 : 0);
            KeyValueStore::Main().SetInt(zib::PlayerPrefsKey::TOUAgreed, c.termsBefore ? 1 : 0);
        }
        net->SetReachable(c.online);
        device->networkCountryIso = std::string(c.country);
        device->systemLanguage = c.systemLanguage;
        ScopedSetting url("moregame.json_url", kListUrl);
        http->Route(kListUrl, HttpResponse{true, 200, R"({"RATE":0})", ""});
        // The fake client keeps its request count across cases, so only a rise during this launch
        // tells that the panel asked for its list.
        const int listRequests = http->CountFor(kListUrl);

        std::vector<std::string> popups;
        AgreeToEveryPopup(popups);
        Launch();
        // The hook holds a reference to this round's popups vector and must be dropped before the
        // vector goes out of scope.
        onFrame = nullptr;
        EXPECT_TRUE(InMain());
        EXPECT_EQ(popups, c.popups);
        EXPECT_EQ(http->CountFor(kListUrl) > listRequests, c.panel);
        EXPECT_EQ(quit->Count(), 0);
        // Every start is a device login.
        EXPECT_EQ(KeyValueStore::Main().GetInt("LoginType", -1), 1);
        EXPECT_FALSE(zib::SharedData::Instance()->isPlatformLogin);
        // Agreement can come from the stored flag or from the popup ticked during this launch.
        // Where neither happened, as in the "us" row, it must still read false.
        EXPECT_EQ(zib::SharedData::Instance()->isTermsOfUseAgreed(),
                  c.termsBefore || std::find(c.popups.begin(), c.popups.end(), "Terms") != c.popups.end());
    }
}

TEST_F(StartupTest, RefusingConsentQuitsWithoutATablePass)
{
    device->networkCountryIso = "de";
    // The hook refuses as soon as the consent is open. RunFor stops once a quit is counted, so the
    // checks below see the chain as it stood at the refusal.
    onFrame = [&] {
        if (gdpr() && gdpr()->IsOpen())
            gdpr()->OnClick_Disagree(false);
    };
    Launch();
    EXPECT_EQ(quit->Count(), 1);
    EXPECT_FALSE(zib::SharedData::Instance()->isGDPRAgreed());
    EXPECT_FALSE(loading()->tablePassStarted());
    EXPECT_EQ(mainLoads, 0);
}

// A device whose network country cannot be read is a device with no country: the chain goes on.
TEST_F(StartupTest, AFailedCountryReadNeverStopsTheChain)
{
    device->networkCountryIso = std::nullopt;
    Launch();
    EXPECT_TRUE(InMain());
    EXPECT_EQ(zib::SharedData::Instance()->currentMCC, "");
    EXPECT_FALSE(zib::SharedData::Instance()->isGDPRCountry);
}

TEST_F(StartupTest, AStoredLanguageWinsUnlessItIsNoLanguage)
{
    device->localeLanguage = "ja";
    // The first launch wipes the store, then keeps the device's language.
    Launch();
    EXPECT_EQ(zib::PlayerPrefsManager::Instance().GetString("SelectLanguage"), "Japanese");
    EXPECT_EQ(zib::LocalizationManager::Instance().Language(), "Japanese");

    // All three rounds run in the same process and go through the restart scene, so the device
    // still says "ja". "Klingon" and the empty string both fall back to it, each with one warning.
    for (const auto& [stored, expected] : std::vector<std::pair<std::string, std::string>>{
             {"German", "German"}, {"Klingon", "Japanese"}, {"", "Japanese"}}) {
        // Written straight into the store, past PlayerPrefsManager, as a value left there by an
        // earlier run would be.
        KeyValueStore::Main().SetString("SelectLanguage", stored);
        LogCapture log;
        SceneManager::LoadScene(zib::kRestartSceneName);
        RunFor(4.0);
        EXPECT_EQ(zib::LocalizationManager::Instance().Language(), expected) << stored;
        EXPECT_EQ(log.Count("not one of the game's sixteen", LogLevel::Warning), expected == stored ? 0 : 1)
            << stored;
    }
}

// The bar reads 10 once the tables are in, 30 once the models are, then creeps from 50 while "Main" loads. The
// models come a frame after the tables: the inventories are made in between, and the flush after both.
TEST_F(StartupTest, TheBarFollowsThePassAndThePreloadFinishesLater)
{
    // Both vectors take a value only when it differs from the last one, so they hold the sequence
    // of changes and not one entry per frame.
    std::vector<float> bar;
    std::vector<Loading::StepOfLoading> steps;
    bool inventoryBeforeFlush = false;
    onFrame = [&] {
        Loading* l = loading();
        if (!l || !l->sliderLoading)
            return;
        if (bar.empty() || bar.back() != l->sliderLoading->value())
            bar.push_back(l->sliderLoading->value());
        if (steps.empty() || steps.back() != l->stepOfLoading()) {
            steps.push_back(l->stepOfLoading());
            // Sampled once, on the frame where this step is first seen. Both halves must hold
            // together: the inventory exists and writes are still inhibited. A later sample could
            // fall after the flush.
            if (l->stepOfLoading() == Loading::StepOfLoading::FinishLoadData)
                inventoryBeforeFlush = zib::Inventory::HasInstance() &&
                                       !zib::PlayerPrefsManager::Instance().IsAllowUpdatePlayerPrefs();
        }
    };
    Launch();
    ASSERT_TRUE(InMain());
    EXPECT_EQ(steps, (std::vector<Loading::StepOfLoading>{
                         Loading::StepOfLoading::Start, Loading::StepOfLoading::FinishLoadData,
                         Loading::StepOfLoading::FinishResourcePreload, Loading::StepOfLoading::StartMainScene}));
    EXPECT_TRUE(inventoryBeforeFlush) << "the inventory is made while the preload runs, writes still held back";
    // Asserted, not just expected, because the lines below index up to bar[4].
    ASSERT_GE(bar.size(), 5u);
    EXPECT_FLOAT_EQ(bar[1], 0.10f);
    EXPECT_FLOAT_EQ(bar[2], 0.30f);
    EXPECT_FLOAT_EQ(bar[3], 0.50f);
    EXPECT_FLOAT_EQ(bar[4], 0.75f);
    EXPECT_TRUE(zib::PlayerPrefsManager::Instance().IsAllowUpdatePlayerPrefs());
    EXPECT_FALSE(zib::ResourceManager::Instance().gameCharacterModels().empty());
}

// Stored values changed during the table pass wait for the flush after the models.
TEST_F(StartupTest, WritesAreHeldBackFromTheTablePassUntilTheModels)
{
    // Also serves as the once-only guard: after the first sample it holds a value, so the coins
    // are not added again on later frames.
    std::optional<std::string> duringPass;
    onFrame = [&] {
        Loading* l = loading();
        if (l && l->stepOfLoading() == Loading::StepOfLoading::FinishLoadData && !duringPass) {
            zib::Inventory::Instance().AddItem(zib::ITEM_PREDEFINED_ID::COIN, 77);
            // Read from the store directly, since the inventory would already answer with the new
            // amount from memory.
            duringPass = KeyValueStore::Main().GetString("Coin", "none");
        }
    };
    Launch();
    ASSERT_TRUE(duringPass);
    // Only says that the 77 has not arrived yet; what the store holds before the flush does not
    // matter here.
    EXPECT_NE(*duringPass, "77");
    EXPECT_EQ(KeyValueStore::Main().GetString("Coin"), "77");
}

// The loading screen's cross-promotion button after the panel's step only opens the panel: closing it never
// starts the login and a second table pass.
TEST_F(StartupTest, TheLoadingButtonCannotStartASecondTablePass)
{
    // Makes this a later launch. A first launch does not reach the panel in the scenario table,
    // and there would be no wait to press the button in.
    KeyValueStore::Main().SetString(zib::PlayerPrefsKey::FIRST_RUN, "1");
    ScopedSetting url("moregame.json_url", kListUrl);
    http->Stall(kListUrl);
    // Counts the presses and orders them: the first needs 0 and the wait at the panel, the second
    // needs 1 and a started table pass. Each therefore happens once, however many frames the
    // condition holds.
    int pressed = 0;
    onFrame = [&] {
        Loading* l = loading();
        if (!l)
            return;
        // While the chain waits at the panel, the button does nothing more.
        if (l->waitingAt() == Loading::TotalStep::MoreGame && pressed == 0) {
            l->OnClick_MoreGameOpen();
            ++pressed;
            // This close is the one that lets the chain go on to the login and the table pass.
            moreGame()->Close();
        }
        // After the table pass started: the button opens the panel, and its close continues nothing.
        if (l->tablePassStarted() && pressed == 1) {
            l->OnClick_MoreGameOpen();
            ++pressed;
            EXPECT_TRUE(moreGame()->IsShown());
            moreGame()->Close();
        }
    };
    LogCapture log;
    Launch();
    // Proves that both branches of the hook ran; without it the checks below could pass with no
    // button pressed.
    EXPECT_EQ(pressed, 2);
    EXPECT_TRUE(InMain());
    EXPECT_EQ(mainLoads, 1);
    EXPECT_EQ(log.Count("a second one is not begun"), 0) << "the close did not even try";
}

// The restart: the managers cleared in order, "Global" gone and made again once, every table holding its rows
// once, the kept services kept, and what the player had still there.
TEST_F(StartupTest, TheRestartRebuildsOnceAndLosesNothing)
{
    // Pins the names and their order, so adding, dropping or moving a clear step has to be matched
    // here. The fixture's FreshProcess runs the same list between processes.
    std::vector<std::string> names;
    for (const zib::Restart::Clear& clear : zib::Restart::ClearOrder())
        names.emplace_back(clear.name);
    EXPECT_EQ(names, (std::vector<std::string>{"PopupManager", "ConfirmPopup", "GameDataManager", "UserTaskManager",
                                               "GameUIManager", "LobbyUIManager", "UIManager", "BackButtonHandler",
                                               "ResourceManager", "Inventory", "CharacterInventory", "ToyInventory",
                                               "VehicleInventory", "StageDataManager", "StarInventory", "MyInfo"}));

    Launch();
    ASSERT_TRUE(InMain());
    // Taken before the restart as the measure for afterwards: rows loaded on top of uncleared ones
    // would raise this number.
    const size_t stages = zib::StageDataManager::Instance().GetMaximumNumberOfStages();
    zib::SharedData* shared = zib::SharedData::Instance();
    zib::GameCenterManager* gameCenter = zib::GameCenterManager::Instance();
    // Set to true by hand so that the login step's reset to false can be seen after the restart.
    shared->isPlatformLogin = true;
    zib::Inventory::Instance().AddItem(zib::ITEM_PREDEFINED_ID::COIN, 40);
    const std::string userId = zib::MyInfo::Instance().UserID();
    // The handle does not keep the object alive: it turns false once the object is destroyed,
    // which is what the check after the restart relies on.
    Ref<GameObject> oldGlobal(GameObject::Find("Global"));
    ASSERT_TRUE(oldGlobal);

    // Stands for a restart out of a paused game. The restart scene has to bring the scale back to
    // 1, and this is checked after two frames, before the chain has run through.
    Time::SetTimeScale(0.0f);
    SceneManager::LoadScene(zib::kRestartSceneName);
    StepFrames(2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(oldGlobal) << "the last loading scene's root is gone, with the models under it";
    RunFor(4.0);
    ASSERT_TRUE(InMain());
    EXPECT_EQ(CountRoots("Global"), 1);
    EXPECT_EQ(CountRoots("SharedData"), 1);
    EXPECT_EQ(CountRoots("GameCenterManager"), 1);
    EXPECT_EQ(CountRoots("AdManager"), 1);
    // Compared by address: these two must be the very same objects, not equal new ones, while
    // "Global" is a new object under the old name.
    EXPECT_EQ(zib::SharedData::Instance(), shared);
    EXPECT_EQ(zib::GameCenterManager::Instance(), gameCenter);
    EXPECT_TRUE(shared->isRestart);
    EXPECT_FALSE(shared->isPlatformLogin) << "the chain's login step signs the player out again";
    EXPECT_EQ(zib::StageDataManager::Instance().GetMaximumNumberOfStages(), stages) << "each row once";
    EXPECT_EQ(zib::Inventory::Instance().GetItemCount(zib::ITEM_PREDEFINED_ID::COIN), 40);
    EXPECT_EQ(zib::MyInfo::Instance().UserID(), userId);
}

// Coins earned in the lobby after a run left from the pause popup are still held back when the player
// changes the language; the restart keeps them.
TEST_F(StartupTest, ALanguageChangeKeepsWhatWasHeldBack)
{
    Launch();
    ASSERT_TRUE(InMain());
    zib::Inventory::Instance().AddItem(zib::ITEM_PREDEFINED_ID::COIN, 10);
    zib::PlayerPrefsManager::Instance().Inhibit_UpdatePlayerPrefs(); // the run, left from the pause popup
    // Memory now holds 35 while the store stays at 10. If the restart dropped the inventory
    // without first writing what was held back, the player would come back with 10.
    zib::Inventory::Instance().AddItem(zib::ITEM_PREDEFINED_ID::COIN, 25);
    EXPECT_EQ(KeyValueStore::Main().GetString("Coin"), "10");
    // Set while writes are inhibited, so the language choice has to survive the restart along with
    // the coins.
    zib::PlayerPrefsManager::Instance().SetString("SelectLanguage", "German");
    SceneManager::LoadScene(zib::kRestartSceneName);
    RunFor(4.0);
    ASSERT_TRUE(InMain());
    EXPECT_EQ(zib::LocalizationManager::Instance().Language(), "German");
    EXPECT_EQ(zib::Inventory::Instance().GetItemCount(zib::ITEM_PREDEFINED_ID::COIN), 35);
    EXPECT_EQ(KeyValueStore::Main().GetString("Coin"), "35");
}

// After a cloud load the snapshot's values win, even over values the player had held back.
TEST_F(StartupTest, ACloudLoadRestartTakesTheSnapshot)
{
    ScopedSetting key(zib::GameCenterManager::SNAPSHOT_KEY_SETTING, "TestKeyTestKeyTestKeyTestKey1234");
    Launch();
    ASSERT_TRUE(InMain());
    zib::GameCenterManager* gameCenter = zib::GameCenterManager::Instance();
    // Saves when isSave is true, loads when false, and turns the callback into a plain result by
    // stepping up to 20 frames. No answer in that time counts as a failure.
    auto await = [&](bool isSave) {
        std::optional<bool> result;
        gameCenter->SaveAndLoadData(isSave, [&](bool ok) { result = ok; });
        for (int i = 0; i < 20 && !result; ++i)
            StepFrames(1);
        return result.value_or(false);
    };
    zib::Inventory::Instance().AddItem(zib::ITEM_PREDEFINED_ID::COIN, 120);
    ASSERT_TRUE(await(true)) << "the cloud keeps 120 coins";
    // Brings the player to 500 after the save, with writes allowed, so the snapshot has to win
    // over a newer stored amount as well as over the held-back coin.
    zib::Inventory::Instance().AddItem(zib::ITEM_PREDEFINED_ID::COIN, 380);
    zib::PlayerPrefsManager::Instance().Inhibit_UpdatePlayerPrefs();
    zib::Inventory::Instance().AddItem(zib::ITEM_PREDEFINED_ID::COIN, 1); // held back: 501 in memory only
    ASSERT_TRUE(await(false));
    SceneManager::LoadScene(zib::kRestartSceneName);
    RunFor(4.0);
    ASSERT_TRUE(InMain());
    // Flushing held-back values on this restart, as a language change needs, would give 501 here.
    // Both the inventory and the store must show the snapshot's 120.
    EXPECT_EQ(zib::Inventory::Instance().GetItemCount(zib::ITEM_PREDEFINED_ID::COIN), 120);
    EXPECT_EQ(KeyValueStore::Main().GetString("Coin"), "120");
}

// A shipped table that does not load stops start-up: the log names the table, line and column, and the game
// quits with an error instead of entering "Main" half loaded.
TEST_F(StartupTest, ABrokenTableStopsStartUpWithItsPlace)
{
    // Works on a full copy in a temporary folder, so the shipped tables stay untouched and every
    // other table still loads.
    testsupport::TempDir assets("assets");
    std::filesystem::copy(Paths::AssetsDir(), assets.path, std::filesystem::copy_options::recursive);
    const std::filesystem::path table = assets.path / "GameData" / "0.csv";
    std::optional<std::string> text = ReadFileText(table);
    ASSERT_TRUE(text);
    const size_t secondLine = text->find('\n') + 1;
    // The first row's id becomes a word.
    text->replace(secondLine, text->find(',', secondLine) - secondLine, "seven");
    ASSERT_TRUE(WriteFileAtomic(table, std::string_view(*text)));
    Paths::SetAssetsDir(assets.path);
    LogCapture log;
    Launch();
    // Put back before the checks, so tests that run later read the shipped tables again.
    Paths::SetAssetsDir({});
    EXPECT_EQ(quit->Count(), 1);
    // The exit code marks this as a failure; the quit count alone would look the same as after a
    // refused consent.
    EXPECT_EQ(quit->ExitCode(), 1);
    EXPECT_EQ(mainLoads, 0);
    EXPECT_EQ(log.Count("start-up stopped: table GameData/0 (CHARACTER): line 2", LogLevel::Error), 1);
}
