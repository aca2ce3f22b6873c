#include "StartupFixture.hpp"

#include <optional>

#include "app/services/AN_QuitHelper.hpp"
#include "app/startup/CheckPermission.hpp"
#include "app/startup/PermissionPopup.hpp"
#include "data/item/Inventory.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/ApplicationQuit.hpp"
#include "engine/platform/FakePermissionService.hpp"
#include "engine/ui/Text.hpp"
#include "ui/frame/ExitPopup.hpp"
#include "ui/frame/PlatformFronts.hpp"
#include "ui/frame/ScreenFronts.hpp"

using namespace engine;
using namespace startuptest;
using zib::GDPR;
using zib::PermissionPopup;

namespace {

PermissionPopup* Notice()
{
    GameObject* go = GameObject::Find("Permission/PermissionPopup");
    return go ? go->GetComponent<PermissionPopup>() : nullptr;
}

} // namespace

// The first scene: off Android straight on; on Android the notice, the request, and a refusal ends the game
// after the second notice, with no second ask.
TEST_F(StartupTest, ThePermissionScene)
{
    using OT = PermissionPopup::OpenType;
    struct Case {
        const char* name;
        bool android;
        bool granted;
        PermissionResult answer;
        size_t requests;
        bool loading;
    };
    const Case cases[] = {
        {"not Android", false, false, PermissionResult::Denied, 0, true},
        {"granted before", true, true, PermissionResult::Denied, 0, true},
        {"asked, granted", true, false, PermissionResult::Granted, 1, true},
        {"asked, denied", true, false, PermissionResult::Denied, 1, false},
        {"asked, never again", true, false, PermissionResult::DeniedNeverAsk, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewProcess();
        FakePermissionService& permissions = Services::Emplace<FakePermissionService>();
        permissions.SetGranted(zib::CheckPermission::READ_PHONE_STATE, c.granted);
        permissions.SetAnswer(zib::CheckPermission::READ_PHONE_STATE, c.answer);
        ScopedSetting android("platform.emulate_android", c.android ? "true" : "false");
        device->systemLanguage = "English";
        const int quitsBefore = quit->Count();
        SceneManager::LoadScene(zib::kPermissionSceneName);
        StepFrames(2);
        std::vector<OT> notices;
        for (int i = 0; i < 10 && SceneManager::GetActiveSceneName() == zib::kPermissionSceneName; ++i) {
            if (PermissionPopup* notice = Notice(); notice && notice->IsOpen()) {
                // A non-Korean device: empty texts and only the button of the notice's kind.
                EXPECT_EQ(notice->i_txtTitle->text(), "");
                EXPECT_EQ(notice->i_txtInfo->text(), "");
                const bool ask = notice->i_objButtonType_OK->activeSelf();
                EXPECT_NE(ask, notice->i_objButtonType_Quit->activeSelf());
                notices.push_back(ask ? OT::ASK : OT::End);
                notice->OnClick_OK();
            }
            StepFrames(1);
        }
        EXPECT_EQ(permissions.Requests().size(), c.requests);
        EXPECT_EQ(SceneManager::GetActiveSceneName() == zib::kLoadingSceneName, c.loading);
        EXPECT_EQ(quit->Count() - quitsBefore, c.loading ? 0 : 1);
        std::vector<OT> expected;
        if (c.requests)
            expected.push_back(OT::ASK);
        if (c.requests && !c.loading)
            expected.push_back(OT::End);
        EXPECT_EQ(notices, expected);
    }
}

TEST_F(StartupTest, ThePermissionNoticeSpeaksKoreanOnKoreanDevices)
{
    ScopedSetting android("platform.emulate_android", "true");
    Services::Emplace<FakePermissionService>();
    device->systemLanguage = "Korean";
    SceneManager::LoadScene(zib::kPermissionSceneName);
    StepFrames(2);
    ASSERT_TRUE(Notice() && Notice()->IsOpen());
    EXPECT_EQ(Notice()->i_txtTitle->text(), PermissionPopup::TITLE_KO);
    EXPECT_EQ(Notice()->i_txtInfo->text(), PermissionPopup::INFO_ASK_KO);
}

// Every button of the consent popup in both of its modes.
TEST_F(StartupTest, TheConsentPopupsButtons)
{
    using R = GDPR::RESULT;
    using M = GDPR::OpenType;
    struct Case {
        const char* name;
        M mode;
        bool agreedBefore;
        std::function<void(GDPR&)> act;
        std::optional<R> heard;
        bool agreedAfter;
        bool stillOpen;
        bool quitView;
    };
    const Case cases[] = {
        {"start-up, agree", M::Tile, false, [](GDPR& g) { g.OnClick_Agree(); }, R::OK, true, false, false},
        {"start-up, refuse", M::Tile, false, [](GDPR& g) { g.OnClick_Disagree(false); }, R::CANCEL, false, false,
         false},
        {"settings, withdraw asks first", M::Option, true, [](GDPR& g) { g.OnClick_Disagree(false); }, std::nullopt,
         true, true, true},
        {"settings, withdraw and close", M::Option, true, [](GDPR& g) { g.OnClick_Disagree(true); }, R::OK, false,
         false, false},
        {"settings, quit yes", M::Option, true,
         [](GDPR& g) {
             g.OnClick_Disagree(false);
             g.OnClick_Quit_Yes();
         },
         R::CANCEL, false, false, true},
        {"settings, quit no", M::Option, true,
         [](GDPR& g) {
             g.OnClick_Disagree(false);
             g.OnClick_Quit_No();
         },
         R::OK, true, false, true},
        {"settings, back", M::Option, false, [](GDPR& g) { g.OnClick_BackButton(); }, R::CANCEL, false, false,
         false},
    };
    Launch();
    ASSERT_TRUE(InMain());
    zib::SharedData* shared = zib::SharedData::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shared->SetGDPRAgreed(c.agreedBefore);
        std::vector<R> heard;
        gdpr()->Open(c.mode, [&](R r) { heard.push_back(r); });
        c.act(*gdpr());
        EXPECT_EQ(heard.size(), c.heard ? 1u : 0u);
        if (c.heard && !heard.empty()) {
            EXPECT_EQ(heard[0], *c.heard);
        }
        EXPECT_EQ(shared->isGDPRAgreed(), c.agreedAfter);
        EXPECT_EQ(gdpr()->IsOpen(), c.stillOpen);
        EXPECT_EQ(gdpr()->IsQuitViewShown(), c.quitView);
        gdpr()->Close();
        EXPECT_LE(heard.size(), 1u) << "a closed popup reports once";
    }
    EXPECT_EQ(quit->Count(), 0);
    // The privacy page opens in the browser.
    gdpr()->OnClick_LearnMore();
    ASSERT_FALSE(urls->Asked().empty());
    EXPECT_TRUE(urls->Asked().back().ends_with("/GdprServer/aosdesc.html"));
}

// The back key on the start-up consent saves the store and ends the game a second later, the popup up meanwhile.
TEST_F(StartupTest, BackOnTheStartUpConsentQuitsASecondLater)
{
    Launch();
    gdpr()->Open(GDPR::OpenType::Tile, nullptr);
    gdpr()->OnClick_BackButton();
    gdpr()->OnClick_BackButton();
    const double at = Time::timeAsDouble();
    while (!quit->Count() && Time::timeAsDouble() - at < 3.0)
        StepFrames(1);
    EXPECT_EQ(quit->Count(), 1);
    EXPECT_NEAR(Time::timeAsDouble() - at, 1.0, 0.05);
    EXPECT_TRUE(gdpr()->IsOpen());
}

// The terms popup of a Korean device: ticking the first box, unticking it, then ticking the second leaves it
// open; ticking the first again closes it once, stores the agreement and the chain goes on.
TEST_F(StartupTest, TheTermsCloseOnceBothBoxesAreTicked)
{
    device->systemLanguage = "Korean";
    bool checked = false;
    onFrame = [&] {
        zib::TermsOfUser* t = terms();
        if (checked || !t || !t->IsOpen())
            return;
        checked = true;
        t->OnClick_FirstAgree();
        t->OnClick_FirstAgree();
        t->OnClick_SecondAgree();
        EXPECT_TRUE(t->IsOpen()) << "first ticked and unticked, then second: still open";
        EXPECT_FALSE(zib::SharedData::Instance()->isTermsOfUseAgreed());
        EXPECT_FALSE(loading()->tablePassStarted());
        t->OnClick_FirstAgree();
        EXPECT_FALSE(t->IsOpen());
        EXPECT_TRUE(zib::SharedData::Instance()->isTermsOfUseAgreed());
        EXPECT_TRUE(loading()->tablePassStarted()) << "straight on to the login and the tables";
        t->Close();
    };
    Launch();
    EXPECT_TRUE(checked);
    EXPECT_TRUE(InMain());
    EXPECT_EQ(mainLoads, 1);
}

// The back key on the terms asks whether to quit; the terms stay under the question.
TEST_F(StartupTest, BackOnTheTermsAsksWhetherToQuit)
{
    device->systemLanguage = "Korean";
    bool asked = false;
    onFrame = [&] {
        zib::TermsOfUser* t = terms();
        if (asked || !t || !t->IsOpen())
            return;
        asked = true;
        t->OnClick_BackButton();
        GameObject* exit = GameObject::Find("LoadingDialogs/ExitPopup");
        ASSERT_TRUE(exit);
        EXPECT_TRUE(exit->activeSelf());
        EXPECT_TRUE(t->IsOpen());
        exit->GetComponent<zib::ExitPopup>()->OnClick_Close();
        EXPECT_FALSE(exit->activeSelf());
        t->OnClick_FirstAgree();
        t->OnClick_SecondAgree();
    };
    Launch();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(InMain());
}

// Quitting through the game's exit raises the quit hooks first: values held back (a run left from the pause
// popup) reach the store before the loop ends.
TEST_F(StartupTest, QuittingFlushesWhatWasHeldBack)
{
    Launch();
    ASSERT_TRUE(InMain());
    Services::Emplace<ApplicationQuit>();
    zib::PlayerPrefsManager::Instance().Inhibit_UpdatePlayerPrefs();
    zib::Inventory::Instance().AddItem(zib::ITEM_PREDEFINED_ID::COIN, 9);
    EXPECT_NE(KeyValueStore::Main().GetString("Coin"), "9");
    zib::AN_QuitHelper::Quit();
    EXPECT_EQ(KeyValueStore::Main().GetString("Coin"), "9");
    EXPECT_TRUE(app->QuitRequested());
}

// What the settings and the lobby reach through their fronts: the consent popup in its settings mode, the
// cross-promotion panel and the game services, all of "Global", still there in "Main".
TEST_F(StartupTest, TheScreensFrontsReachThePlatformsPopups)
{
    Launch();
    ASSERT_TRUE(InMain());
    zib::IConsentPopup* consent = zib::Hook<zib::IConsentPopup>::Get();
    zib::IGameCenter* gameCenter = zib::Hook<zib::IGameCenter>::Get();
    zib::IMoreGamePanel* moreGames = zib::Hook<zib::IMoreGamePanel>::Get();
    zib::IGameServicesMenu* menu = zib::Hook<zib::IGameServicesMenu>::Get();
    ASSERT_TRUE(consent && gameCenter && moreGames && menu);

    zib::SharedData::Instance()->SetGDPRAgreed(true);
    std::optional<GDPR::RESULT> heard;
    consent->OpenOption([&](GDPR::RESULT r) { heard = r; });
    ASSERT_TRUE(gdpr()->IsOpen());
    EXPECT_EQ(gdpr()->openType(), GDPR::OpenType::Option);
    gdpr()->OnClick_Disagree(false);
    gdpr()->OnClick_Quit_Yes();
    EXPECT_EQ(heard, GDPR::RESULT::CANCEL);

    moreGames->Open();
    EXPECT_TRUE(moreGame()->IsShown());
    moreGame()->Close();

    // The award screen signs the player in first (the local services accept), then opens.
    menu->ShowAchievementUI();
    StepFrames(6);
    EXPECT_TRUE(gameCenter->isSignedIn());
    zib::SharedData::Instance()->isPlatformLogin = false;

    EXPECT_FALSE(gameCenter->isSignedIn());
    std::optional<bool> saved;
    gameCenter->SaveAndLoadData(true, [&](bool ok) { saved = ok; });
    EXPECT_FALSE(saved) << "never inside the call";
    StepFrames(3);
    EXPECT_EQ(saved, false) << "no snapshot key is set";
}
