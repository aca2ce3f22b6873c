/*
 * Checks the settings screen and the lists it opens: sound switches, support page, cloud save and
 * load, sign-in, consent, language and country. Each test builds the whole scene, taps tiles by
 * their path in the scene tree and reads back texts, visibility and stored values. Where a result
 * comes from game services, FakeGameCenter keeps the callback until the test answers, so the state
 * between request and answer can be checked too. The fakes and the "Restart" recorder go in after
 * the harness, because building it would replace them. The last test needs no settings screen and
 * builds a bare list of its own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/constant/PlayerPrefsKey.hpp"
#include "data/hooks/Hook.hpp"
#include "data/item/Inventory.hpp"
#include "data/prefs/PlayerPrefsManager.hpp"
#include "data/prefs/SharedData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Settings.hpp"
#include "engine/core/Transform.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "library/localization/LocalizationManager.hpp"
#include "run/sound/SoundManager.hpp"
#include "support/MainSceneHarness.hpp"
#include "ui/frame/ConnectOverlay.hpp"
#include "ui/frame/LoadingIndicator.hpp"
#include "ui/frame/PlatformFronts.hpp"
#include "ui/frame/PopupManager.hpp"
#include "ui/frame/ScreenFronts.hpp"
#include "ui/frame/UINode.hpp"
#include "ui/setting/CountryItem.hpp"
#include "ui/setting/Setting.hpp"
#include "ui/setting/VScrollPanelManager.hpp"

using namespace zib;
using testsupport::MainSceneHarness;
using Names = std::vector<std::string>;

namespace {

MainSceneHarness::Options InLanguage(const char* language)
{
    MainSceneHarness::Options o;
    o.language = language;
    return o;
}

constexpr const char* kSetting = "PopupUI/Popups/Setting";
// These strings are built at start-up in the order written, so kPanel has to stand before kMenu,
// which uses it.
const std::string kPanel = std::string(kSetting) + "/Panel";
const std::string kMenu = kPanel + "/Menu/";
constexpr const char* kConfirm = "PopupUI/Dialogs/ConfirmPopup";
constexpr const char* kConfirmText = "PopupUI/Dialogs/ConfirmPopup/Panel/Contents";
// The same dialog has two button rows: Cancel and OK for a question, and a single OK for a notice.
// A tap on kConfirmOnlyOK therefore also shows that the dialog has switched to its notice form.
constexpr const char* kConfirmOK = "PopupUI/Dialogs/ConfirmPopup/Panel/CancelOK/OK";
constexpr const char* kConfirmCancel = "PopupUI/Dialogs/ConfirmPopup/Panel/CancelOK/Cancel";
constexpr const char* kConfirmOnlyOK = "PopupUI/Dialogs/ConfirmPopup/Panel/OK/OK";

std::string Phrase(const char* id) { return LocalizationManager::Instance().GetText("UI", id); }

Setting& OpenSetting(MainSceneHarness& h)
{
    auto* setting = PopupManager::Find<Setting>(PopupManager::Instance()->i_objSetting);
    setting->Open();
    h.Frames(1);
    return *setting;
}

bool BusyShown() { return PopupManager::Instance()->loadingIndicator()->IsOpen(); }

// Game services whose answers the test gives, one call at a time.
class FakeGameCenter final : public IGameCenter {
public:
    bool isSignedIn() const override { return signedIn; }
    // Keeps the callback and leaves signedIn alone; the test sets the flag and then calls back.
    void PlatformLogin(ON_RESULT callback) override { pendingLogin = std::move(callback); }
    void PlatformLogout() override { signedIn = false; }
    // Counts the request and holds one callback, so a second request before Answer() would replace
    // the first.
    void SaveAndLoadData(bool isSave, ON_RESULT callBack) override
    {
        (isSave ? saves : loads)++;
        pending = std::move(callBack);
    }

    void Answer(bool ok)
    {
        // The slot is emptied before the call, so a callback that starts a new request can store
        // its own without losing it. A second Answer() with nothing pending does nothing.
        ON_RESULT done = std::exchange(pending, nullptr);
        if (done)
            done(ok);
    }

    bool signedIn = false;
    int saves = 0;
    int loads = 0;
    ON_RESULT pending;
    ON_RESULT pendingLogin;
};

// Counts the loads of "Restart" (the scene the restart starts from).
int& RestartLoads()
{
    // The counter lives as long as the program and carries over from test to test, which is why
    // RecordRestarts() sets it back to 0.
    static int loads = 0;
    return loads;
}

// The hook is built from center, so center has to be declared first; at the end the hook goes
// before it.
struct FakeServices {
    std::shared_ptr<FakeGameCenter> center = std::make_shared<FakeGameCenter>();
    ScopedHook<IGameCenter> hook{center};
};

// After the harness is up (making the application starts the scene list afresh).
void RecordRestarts()
{
    RestartLoads() = 0;
    // This scene builds nothing, and loading it just raises the counter.
    engine::SceneManager::RegisterScene("Restart", [](engine::Scene&) { ++RestartLoads(); });
}

} // namespace

TEST(Setting, TheMusicSwitchTurnsMusicOnAndItsOffMarkGoesAtOnce)
{
    MainSceneHarness h;
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    // SwitchBGM() toggles, so it is called only when music is on; either way the test starts with
    // music off.
    if (sound->IsBGMSound())
        sound->SwitchBGM();
    OpenSetting(h);
    EXPECT_TRUE(h.Shown(kPanel + "/BGM/Off"));
    EXPECT_FALSE(h.Shown(kPanel + "/Effect/Off"));
    ASSERT_TRUE(h.ui.Click(kPanel + "/BGM"));
    EXPECT_TRUE(sound->IsBGMSound());
    // No frame runs between the tap and this check, so the mark has to change within the tap
    // itself.
    EXPECT_FALSE(h.Shown(kPanel + "/BGM/Off"));
    ASSERT_TRUE(h.ui.Click(kPanel + "/Effect"));
    EXPECT_FALSE(sound->IsEffectSound());
    EXPECT_TRUE(h.Shown(kPanel + "/Effect/Off"));
}

TEST(Setting, TheSupportPageFollowsTheLanguage)
{
    // Stays in place for all three rounds, while each round builds a new scene in its own
    // language.
    engine::ScopedSetting host(Setting::kSupportHostSetting, "https://help.example.com");
    for (const char* language : {"Korean", "English", "Japanese"}) {
        MainSceneHarness h(InLanguage(language));
        OpenSetting(h);
        ASSERT_TRUE(h.ui.Click(kMenu + "Support")) << language;
        // Korean has its own page and the other two share the English one, so Japanese stands for
        // a language without a page.
        const std::string expect = std::string("https://help.example.com") +
                                   (std::string(language) == "Korean" ? "/hc/ko" : "/hc/en-us");
        EXPECT_EQ(h.urls->Asked(), std::vector<std::string>{expect}) << language;
    }
}

TEST(Setting, ACloudLoadAsksFirstRunsOnceAndRestartsOnlyAfterASuccessIsConfirmed)
{
    MainSceneHarness h;
    // After the harness: the kept services it makes install the real game services.
    FakeServices s;
    RecordRestarts();
    OpenSetting(h);
    // Cancelled: the busy indicator closes and nothing loads.
    ASSERT_TRUE(h.ui.Click(kMenu + "CloudLoad"));
    EXPECT_EQ(*h.ui.PlainText(kConfirmText), Phrase("NOTIFY_CLOUD_LOAD"));
    // The result is kept so that a failed tap can print its reason.
    auto cancel = h.ui.Click(kConfirmCancel);
    ASSERT_TRUE(cancel) << cancel;
    EXPECT_FALSE(BusyShown());
    EXPECT_EQ(s.center->loads, 0);
    EXPECT_EQ(h.BackStack(), (Names{"Lobby", "Setting"}));

    // Confirmed and failed: the failure in the same dialog, no restart.
    ASSERT_TRUE(h.ui.Click(kMenu + "CloudLoad"));
    ASSERT_TRUE(h.ui.Click(kConfirmOK));
    EXPECT_EQ(s.center->loads, 1);
    // While the load runs the question is out of reach: a second OK cannot start another load.
    EXPECT_FALSE(h.ui.Click(kConfirmOK));
    EXPECT_TRUE(BusyShown());
    // The busy indicator stays open until this answer, and one frame later the notice has taken
    // the place of the question.
    s.center->Answer(false);
    h.Frames(1);
    EXPECT_FALSE(BusyShown());
    EXPECT_EQ(*h.ui.PlainText(kConfirmText), Phrase("CLOUD_LOAD_NO_DATA"));
    ASSERT_TRUE(h.ui.Click(kConfirmOnlyOK));
    EXPECT_EQ(h.BackStack(), (Names{"Lobby", "Setting"}));
    // Two more frames give a restart that was wrongly scheduled the chance to show up in the
    // counter.
    h.Frames(2);
    EXPECT_EQ(RestartLoads(), 0);
    EXPECT_FALSE(SharedData::Instance()->isCloudLoad());

    // Confirmed and loaded: the restart waits for the player's OK.
    ASSERT_TRUE(h.ui.Click(kMenu + "CloudLoad"));
    ASSERT_TRUE(h.ui.Click(kConfirmOK));
    // The counter runs over the whole test: one failed load before and this one make two. The
    // cancelled question added none.
    EXPECT_EQ(s.center->loads, 2);
    s.center->Answer(true);
    h.Frames(2);
    EXPECT_EQ(*h.ui.PlainText(kConfirmText), Phrase("NOTIFY_CLOUD_LOAD_SUCCESS"));
    // The successful answer and two frames have passed, and still nothing restarts before the OK.
    // After the tap on it the counter is read without a further frame.
    EXPECT_EQ(RestartLoads(), 0);
    ASSERT_TRUE(h.ui.Click(kConfirmOnlyOK));
    EXPECT_EQ(RestartLoads(), 1);
}

TEST(Setting, TheCloudLoadWritesWhatTheRunHeldBackBeforeItStarts)
{
    MainSceneHarness h;
    FakeServices s;
    OpenSetting(h);
    // From here on changes to the inventory stay in memory and are not written to the store, as
    // during a run.
    PlayerPrefsManager::Instance().Inhibit_UpdatePlayerPrefs();
    Inventory::Instance().AddItem(ITEM_PREDEFINED_ID::COIN, 777);
    // Read back rather than taken as 777, because the player may already own coins.
    const int64_t coins = Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::COIN);
    ASSERT_TRUE(h.ui.Click(kMenu + "CloudLoad"));
    ASSERT_TRUE(h.ui.Click(kConfirmOK));
    // The fake has not answered the load yet, so the value must have been written by the time the
    // request went out, not on its success.
    EXPECT_EQ(engine::KeyValueStore::Main().GetString(std::string(PlayerPrefsKey::COIN), ""), std::to_string(coins));
}

TEST(Setting, ACloudSaveReportsItsOwnResultAndOfflineOnlyTheNetworkNotice)
{
    MainSceneHarness h;
    FakeServices s;
    OpenSetting(h);
    ASSERT_TRUE(h.ui.Click(kMenu + "CloudSave"));
    // Unlike a load, a save asks no question first: the tap alone sends the request. It also shows
    // the connect overlay instead of the busy indicator.
    EXPECT_EQ(s.center->saves, 1);
    EXPECT_TRUE(PopupManager::Instance()->connectOverlay()->IsOpen());
    s.center->Answer(false);
    EXPECT_FALSE(PopupManager::Instance()->connectOverlay()->IsOpen());
    EXPECT_EQ(*h.ui.PlainText(kConfirmText), Phrase("NOTIFY_CLOUD_SAVE_FAIL"));
    ASSERT_TRUE(h.ui.Click(kConfirmOnlyOK));
    ASSERT_TRUE(h.ui.Click(kMenu + "CloudSave"));
    s.center->Answer(true);
    EXPECT_EQ(*h.ui.PlainText(kConfirmText), Phrase("NOTIFY_CLOUD_SAVE_SUCCESS"));
    ASSERT_TRUE(h.ui.Click(kConfirmOnlyOK));

    // Offline, both tiles stop at the network notice before any request.
    h.SetOnline(false);
    for (const char* tile : {"CloudSave", "CloudLoad"}) {
        ASSERT_TRUE(h.ui.Click(kMenu + tile)) << tile;
        EXPECT_EQ(*h.ui.PlainText(kConfirmText), Phrase("NOTIFY_NETWORK_CONNECT")) << tile;
        EXPECT_FALSE(BusyShown());
        ASSERT_TRUE(h.ui.Click(kConfirmOnlyOK));
    }
    // The two saves are those answered above. The offline taps added none, and the load tile did
    // not reach the services.
    EXPECT_EQ(s.center->saves, 2);
    EXPECT_EQ(s.center->loads, 0);
}

TEST(Setting, SignInAndOutFollowTheServicesAndTheTileSaysWhichComesNext)
{
    MainSceneHarness h;
    FakeServices s;
    OpenSetting(h);
    // The caption names the action the next tap will take, not the present state: signed out shows
    // the sign-in text.
    EXPECT_EQ(*h.ui.PlainText(kMenu + "SignIn/Caption"), Phrase("SETTING_SIGN_IN"));
    ASSERT_TRUE(h.ui.Click(kMenu + "SignIn"));
    ASSERT_TRUE(s.center->pendingLogin);
    // The flag is set before the callback runs, because the tile's caption is expected to be right
    // as soon as the callback returns.
    s.center->signedIn = true;
    std::exchange(s.center->pendingLogin, nullptr)(true);
    EXPECT_EQ(*h.ui.PlainText(kMenu + "SignIn/Caption"), Phrase("SETTING_SIGN_OUT"));
    ASSERT_TRUE(h.ui.Click(kMenu + "SignIn"));
    // Signing out has no callback, so both the flag and the caption have to change within the tap.
    EXPECT_FALSE(s.center->signedIn);
    EXPECT_EQ(*h.ui.PlainText(kMenu + "SignIn/Caption"), Phrase("SETTING_SIGN_IN"));
}

namespace {

// Answers CANCEL inside the call, so the withdrawal takes effect within the tap on the privacy
// tile.
class RefusingConsent final : public IConsentPopup {
public:
    void OpenOption(std::function<void(ConfirmPopup::RESULT)> onClose) override
    {
        ++opened;
        onClose(ConfirmPopup::RESULT::CANCEL);
    }
    int opened = 0;
};

} // namespace

TEST(Setting, WithdrawnConsentSavesAndQuitsASecondLaterEvenWhenTheSettingsClose)
{
    MainSceneHarness h;
    auto consent = std::make_shared<RefusingConsent>();
    ScopedHook<IConsentPopup> hook(consent);
    Setting& setting = OpenSetting(h);
    // The screen is already open when the country flag changes, so UpdateUI() is called to bring
    // the privacy tile up.
    SharedData::Instance()->isGDPRCountry = true;
    setting.UpdateUI();
    h.Frames(1);
    ASSERT_TRUE(h.ui.Click(kMenu + "Privacy"));
    EXPECT_EQ(consent->opened, 1);
    // Closing the settings at once does not cancel the quit.
    ASSERT_TRUE(h.ui.PressBack());
    EXPECT_FALSE(h.Shown(kSetting));
    // Brackets the delay of one second: no quit after 0.5 s, and exactly one after 0.5 + 0.6 = 1.1
    // s.
    h.Advance(0.5);
    EXPECT_EQ(h.quit->Count(), 0);
    h.Advance(0.6);
    EXPECT_EQ(h.quit->Count(), 1);
    // Not a GDPR country: no privacy tile.
    SharedData::Instance()->isGDPRCountry = false;
    setting.UpdateUI();
    EXPECT_FALSE(h.Shown(kMenu + "Privacy"));
}

TEST(Setting, TheLanguageListNamesEachLanguageInItselfAndAChoiceIsStoredWrittenAndRestarts)
{
    MainSceneHarness h(InLanguage("Japanese"));
    FakeServices s;
    RecordRestarts();
    OpenSetting(h);
    ASSERT_TRUE(h.ui.Click(kMenu + "Language"));
    const std::string list = "PopupUI/Popups/SelectLanguagePopup/Panel/List/Content/";
    const std::vector<std::string> languages = LocalizationManager::Instance().GetLanguageList();
    // Stops the test here if the count differs, as the loop below expects one row for each
    // language.
    ASSERT_EQ(languages.size(), 16u);
    int enabled = 0;
    for (size_t i = 0; i < languages.size(); ++i) {
        const std::string row = list + "Language" + std::to_string(i);
        const bool current = languages[i] == "Japanese";
        // Each row holds two versions of itself, Enable for the current language and Disable for
        // the others, and exactly one of them is shown.
        EXPECT_EQ(h.Shown(row + "/Enable"), current) << languages[i];
        EXPECT_EQ(h.Shown(row + "/Disable"), !current) << languages[i];
        // The name is looked up in the language of the row, not in the current one, so the German
        // row is expected to show the German word even while the game runs in Japanese.
        const auto own = LocalizationManager::Instance().GetPhrase_Language("UI", "SETTING_LANGUAGE", languages[i]);
        EXPECT_EQ(*h.ui.PlainText(row + (current ? "/Enable/Name" : "/Disable/Name")), std::string(own->Text()));
        enabled += current ? 1 : 0;
    }
    EXPECT_EQ(enabled, 1);

    // Values a run held back are written before the restart reads the store again.
    PlayerPrefsManager::Instance().Inhibit_UpdatePlayerPrefs();
    Inventory::Instance().AddItem(ITEM_PREDEFINED_ID::PEANUT, 9);
    const int64_t keys = Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::PEANUT);
    // Rows are numbered by their place in the language list, so the index of "German" leads to its
    // row.
    size_t german = 0;
    while (languages[german] != "German")
        ++german;
    auto pick = h.ui.Click(list + "Language" + std::to_string(german));
    ASSERT_TRUE(pick) << pick;
    ASSERT_TRUE(h.ui.Click(kConfirmOK));
    EXPECT_EQ(engine::KeyValueStore::Main().GetString(std::string(PlayerPrefsKey::SELECT_LANGUAGE), ""), "German");
    // The PEANUT count is stored under the KEY entry. Finding it there shows that the held-back
    // values were written together with the new language.
    EXPECT_EQ(engine::KeyValueStore::Main().GetString(std::string(PlayerPrefsKey::KEY), ""), std::to_string(keys));
    // The restart is looked for one frame after the OK, whereas the stored values above are there
    // at once.
    h.Frames(1);
    EXPECT_EQ(RestartLoads(), 1);
}

TEST(Setting, CountriesAlternateTheirBackgroundsAndACodeWithoutAFlagShowsNone)
{
    MainSceneHarness h;
    OpenSetting(h);
    ASSERT_TRUE(h.ui.Click(kMenu + "Country"));
    h.Frames(1);
    const std::string grid = "PopupUI/Popups/Country/Panel/List/Grid/";
    // Odd and even count from one here: Country0 is the first row and takes the odd colour,
    // Country1 the even one.
    EXPECT_EQ(*h.ui.Color(grid + "Country0"), CountryItem::kOddRow);
    EXPECT_EQ(*h.ui.Color(grid + "Country1"), CountryItem::kEvenRow);
    EXPECT_EQ(*h.ui.Color(grid + "Country2"), CountryItem::kOddRow);
    EXPECT_FALSE((*h.ui.Sprite(grid + "Country0/Flag")).empty());

    // A country whose code has no flag.
    GameObject* row = engine::GameObject::Find("PopupUI")->transform()->Find("Popups/Country/Panel/List/Grid/Country0")->gameObject();
    CountryData nowhere;
    nowhere.Name = "Nowhere";
    nowhere.Code = "zz";
    // Row 0 had a flag a moment ago, so this also shows that new data with an unknown code does
    // not leave the old picture standing.
    row->GetComponent<CountryItem>()->SetData(nowhere, true);
    EXPECT_FALSE(row->transform()->Find("Flag")->gameObject()->GetComponent<Image>()->enabled());
}

TEST(Setting, AGridListIsAsTallAsItsRowsAndSpacing)
{
    MainSceneHarness h;
    GameObject* root = UINode::Node(h.nodes.ui.lobbyCanvas, "GridTest", engine::UiRect::Stretched());
    engine::UiRect top;
    // Both anchors lie on the top edge and span the full width. With equal vertical anchors,
    // sizeDelta().y is the height itself, which is what the checks below read.
    top.anchorMin = {0, 1};
    top.anchorMax = {1, 1};
    top.size = {0, 0};
    GameObject* gridNode = UINode::Node(root, "Grid", top);
    auto* grid = gridNode->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize({500, 80});
    grid->SetSpacing({0, 10});
    auto* panel = root->AddComponent<VScrollPanelManager>();
    panel->ITEM_HOLDER_RECT = engine::RectTransform::Of(gridNode->transform());
    panel->GRID = grid;
    auto height = [&] { return panel->ITEM_HOLDER_RECT->sizeDelta().y; };
    panel->RemoveAll();
    // The height is rows * 80 + (rows - 1) * 10, without a special case for an empty list: no row
    // gives -10, one gives 80 and two give 170.
    EXPECT_FLOAT_EQ(height(), -10.0f);
    // The row is made without a parent, and AddItem() puts it under the grid.
    panel->AddItem(UINode::Node(nullptr, "Row", engine::UiRect::Centered({}, {500, 80})));
    EXPECT_FLOAT_EQ(height(), 80.0f);
    panel->AddItem(UINode::Node(nullptr, "Row", engine::UiRect::Centered({}, {500, 80})));
    EXPECT_FLOAT_EQ(height(), 170.0f);
    panel->RemoveAll();
    // The rows leave the grid within the call and not at the end of a frame, so the height is
    // right again at once.
    EXPECT_EQ(gridNode->transform()->childCount(), 0);
    EXPECT_FLOAT_EQ(height(), -10.0f);
}
