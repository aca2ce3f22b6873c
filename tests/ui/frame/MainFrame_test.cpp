/*
 * Plays the assembled main scene through MainSceneHarness: it presses buttons by path and uses the
 * back key, then compares what is shown, the texts and the back stack. The tests cover the lobby,
 * the shared ConfirmPopup with its button groups and callbacks, and the rewarded-ad front of
 * UIManager, both offline and with an ad manager answered by hand. Each of them builds its own
 * harness, so no state is meant to pass between them. The last test needs no main scene and builds
 * just a canvas, the ExitPopup and a back handler on its own services.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/hooks/Hook.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "run/sound/SoundManager.hpp"
#include "support/MainSceneHarness.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/platform/FakeQuit.hpp"
#include "ui/frame/ConfirmPopup.hpp"
#include "ui/frame/ExitPopup.hpp"
#include "ui/frame/FrameScreens.hpp"
#include "ui/frame/BackButtonHandler.hpp"
#include "ui/frame/LoadingIndicator.hpp"
#include "ui/frame/PopupManager.hpp"
#include "ui/frame/ScreenFronts.hpp"
#include "ui/frame/UIManager.hpp"

using namespace zib;
using testsupport::MainSceneHarness;
using Names = std::vector<std::string>;

namespace {

// The root of the dialog; tests append "/Panel/..." to reach its groups and texts.
constexpr const char* kConfirm = "PopupUI/Dialogs/ConfirmPopup";

} // namespace

// No frame is stepped here: the harness has already brought the lobby up when its constructor
// returns.
TEST(MainFrame, TheFirstFrameOpensTheLobbyAloneOnTheStack)
{
    MainSceneHarness h;
    EXPECT_EQ(h.BackStack(), Names{"Lobby"});
    EXPECT_TRUE(h.Shown("LobbyUI/Lobby/Main/Start"));
    EXPECT_FALSE(h.Shown("GameUI/Running"));
    EXPECT_FALSE(h.Shown(kConfirm));
    EXPECT_FALSE(h.Shown("PopupUI/Busy/LoadingIndicator"));
    EXPECT_EQ(*h.ui.PlainText("LobbyUI/Lobby/Main/Start/Label"), "Start!");
}

TEST(MainFrame, TheLobbysBackKeyAsksBeforeQuitting)
{
    MainSceneHarness h;
    ASSERT_TRUE(h.ui.PressBack());
    EXPECT_EQ(h.BackStack(), (Names{"Lobby", "ConfirmPopup"}));
    EXPECT_EQ(*h.ui.PlainText(std::string(kConfirm) + "/Panel/Title"), "Quit Game");
    EXPECT_TRUE(h.Shown(std::string(kConfirm) + "/Panel/Exit"));
    EXPECT_FALSE(h.Shown(std::string(kConfirm) + "/Panel/CancelOK"));
    // The lobby under the dialog cannot be pressed.
    EXPECT_FALSE(h.ui.Click("LobbyUI/Lobby/Main/Start"));
    // The click's result is kept so that a refused click prints its reason in the failure message.
    auto cancel = h.ui.Click(std::string(kConfirm) + "/Panel/Exit/Cancel");
    ASSERT_TRUE(cancel) << cancel;
    EXPECT_EQ(h.BackStack(), Names{"Lobby"});
    EXPECT_EQ(h.quit->Count(), 0);

    // Asks a second time after the cancel, which shows that the first answer left the lobby's back
    // action working.
    ASSERT_TRUE(h.ui.PressBack());
    auto ok = h.ui.Click(std::string(kConfirm) + "/Panel/Exit/OK");
    ASSERT_TRUE(ok) << ok;
    EXPECT_EQ(h.quit->Count(), 1);
}

namespace {

struct ConfirmCase {
    const char* name;
    ConfirmPopup::BUTTON_TYPE type;
    // Keeps the dialog open after OK; it has no effect on Cancel.
    bool nextOk;
    // Keeps the dialog open after Cancel, and after the back key too, since that answers CANCEL.
    bool nextCancel;
    // "OK", "Cancel" or "Back".
    const char* press;
    // The answers expected after the first press alone.
    std::vector<ConfirmPopup::RESULT> heard;
    bool stillOpen;
};

// Lets the test library print a case by its name. It sits in the same namespace as ConfirmCase, so
// argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& os, const ConfirmCase& c) { return os << c.name; }

class ConfirmTable : public ::testing::TestWithParam<ConfirmCase> {};

} // namespace

// Opens the dialog as the case says, presses once, and checks the answer, the popup's own state,
// its visibility and the stack together, so that none of them can drift from the others.
TEST_P(ConfirmTable, EachButtonAnswersOnceAndANextFlagKeepsTheDialog)
{
    const ConfirmCase& c = GetParam();
    MainSceneHarness h;
    ConfirmPopup* popup = ConfirmPopup::Instance();
    ASSERT_NE(popup, nullptr);
    std::vector<ConfirmPopup::RESULT> heard;
    popup->Open("Title", "Text", [&](ConfirmPopup::RESULT r) { heard.push_back(r); }, c.type, c.nextOk, c.nextCancel);
    h.Advance(0.3);
    // The button type picks the group and the press picks the button: type OK with "OK" gives
    // ".../Panel/OK/OK", and CANCEL_OK with "Cancel" gives ".../Panel/CancelOK/Cancel". For "Back"
    // the path is not used.
    const std::string group = std::string(kConfirm) + "/Panel/" + (c.type == ConfirmPopup::BUTTON_TYPE::OK ? "OK" : "CancelOK");
    const std::string press = c.press;
    auto done = press == "Back" ? h.ui.PressBack() : h.ui.Click(group + "/" + press);
    ASSERT_TRUE(done) << done;
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(popup->IsOpen(), c.stillOpen);
    EXPECT_EQ(h.Shown(kConfirm), c.stillOpen);
    EXPECT_EQ(h.BackStack(), c.stillOpen ? (Names{"Lobby", "ConfirmPopup"}) : Names{"Lobby"});
    if (c.stillOpen) {
        // A second press answers again.
        done = press == "Back" ? h.ui.PressBack() : h.ui.Click(group + "/" + press);
        ASSERT_TRUE(done) << done;
        // The callback has to survive the first answer when the dialog stays open, so a second
        // press adds a second entry.
        EXPECT_EQ(heard.size(), 2u);
    }
}

// The last argument turns each case's name into part of the test's name, so the names must be
// unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfirmTable,
    ::testing::Values(
        ConfirmCase{"OkCloses", ConfirmPopup::BUTTON_TYPE::CANCEL_OK, false, false, "OK", {ConfirmPopup::RESULT::OK}, false},
        ConfirmCase{"CancelCloses", ConfirmPopup::BUTTON_TYPE::CANCEL_OK, false, false, "Cancel",
                    {ConfirmPopup::RESULT::CANCEL}, false},
        ConfirmCase{"BackIsCancel", ConfirmPopup::BUTTON_TYPE::CANCEL_OK, false, false, "Back",
                    {ConfirmPopup::RESULT::CANCEL}, false},
        ConfirmCase{"NextOkStays", ConfirmPopup::BUTTON_TYPE::CANCEL_OK, true, false, "OK", {ConfirmPopup::RESULT::OK}, true},
        ConfirmCase{"NextCancelStaysOnBack", ConfirmPopup::BUTTON_TYPE::CANCEL_OK, false, true, "Back",
                    {ConfirmPopup::RESULT::CANCEL}, true},
        ConfirmCase{"NextOkDoesNotHoldCancel", ConfirmPopup::BUTTON_TYPE::CANCEL_OK, true, false, "Cancel",
                    {ConfirmPopup::RESULT::CANCEL}, false},
        ConfirmCase{"SingleOk", ConfirmPopup::BUTTON_TYPE::OK, false, false, "OK", {ConfirmPopup::RESULT::OK}, false}),
    [](const ::testing::TestParamInfo<ConfirmCase>& info) { return std::string(info.param.name); });

TEST(MainFrame, TheDialogKeepsItsGroupsForTypeMaxAndItsPlaceWhenItsContentChanges)
{
    MainSceneHarness h;
    ConfirmPopup* popup = ConfirmPopup::Instance();
    const std::string panel = std::string(kConfirm) + "/Panel/";
    // Leaves the exit group switched on for the MAX opening below to inherit. The callback is null
    // in this test, so Close has to cope with having nobody to answer.
    popup->Open("", "Quit?", nullptr, ConfirmPopup::BUTTON_TYPE::Exit);
    popup->Close(ConfirmPopup::RESULT::CANCEL);
    popup->Open("", "Again", nullptr, ConfirmPopup::BUTTON_TYPE::MAX);
    h.Frames(2);
    EXPECT_TRUE(h.Shown(panel + "Exit")) << "MAX keeps the groups of the previous use";
    EXPECT_FALSE(h.Shown(panel + "OK"));

    // An open dialog refilled: not pushed again; OK and CANCEL_OK leave the exit group as it was.
    popup->ChangeContent("", "Saved", nullptr, ConfirmPopup::BUTTON_TYPE::OK);
    h.Frames(1);
    EXPECT_EQ(h.BackStack(), (Names{"Lobby", "ConfirmPopup"}));
    EXPECT_TRUE(h.Shown(panel + "OK"));
    EXPECT_TRUE(h.Shown(panel + "Exit"));
    EXPECT_EQ(*h.ui.PlainText(panel + "Contents"), "Saved");
}

TEST(MainFrame, ACallbackThatOpensTheDialogAgainKeepsTheNewMessageOnScreen)
{
    MainSceneHarness h;
    ConfirmPopup* popup = ConfirmPopup::Instance();
    int second = 0;
    // The callback opens the same popup while its first answer is still being handled. Closing for
    // that first answer must not take down the message just set, nor leave the dialog on the stack
    // twice.
    popup->Open("", "First", [&](ConfirmPopup::RESULT) {
        popup->Open("", "Second", [&](ConfirmPopup::RESULT) { ++second; }, ConfirmPopup::BUTTON_TYPE::OK);
    }, ConfirmPopup::BUTTON_TYPE::OK);
    h.Advance(0.3);
    ASSERT_TRUE(h.ui.Click(std::string(kConfirm) + "/Panel/OK/OK"));
    EXPECT_TRUE(h.Shown(kConfirm));
    EXPECT_EQ(*h.ui.PlainText(std::string(kConfirm) + "/Panel/Contents"), "Second");
    EXPECT_EQ(h.BackStack(), (Names{"Lobby", "ConfirmPopup"}));
    // The back key answers a dialog that has only an OK button, too.
    ASSERT_TRUE(h.ui.PressBack());
    EXPECT_EQ(second, 1);
    EXPECT_EQ(h.BackStack(), Names{"Lobby"});
}

namespace {

// An ad manager the test answers by hand.
struct HandAnsweredAds final : IAdManager {
    // The callback of the latest reward request. It stays set after being called, and the next
    // request replaces it.
    RewardCallback pending;
    int interstitials = 0;
    void CheckAndShowRewardAds(RewardCallback callBack) override { pending = std::move(callBack); }
    // Ends at once, unlike a reward request, which waits for the test.
    void CheckAndShowInterstitialAds(InterstitialCallback callBack) override
    {
        ++interstitials;
        if (callBack)
            callBack();
    }
};

// Also false when the object or its audio source is missing, so a false means "stopped" only after
// an earlier true.
bool LobbyMusicPlaying()
{
    GameObject* bgm = GameObject::Find("BGM_Lobby");
    auto* source = bgm ? bgm->GetComponent<engine::AudioSource>() : nullptr;
    return source && source->isPlaying();
}

} // namespace

TEST(MainFrame, OfflineTheAdFrontShowsTheNetworkNoticeAndNeverCallsBack)
{
    MainSceneHarness h;
    h.SetOnline(false);
    const bool music = LobbyMusicPlaying();
    int calls = 0;
    UIManager::Instance()->ShowAdRewardVideo([&](eRewardAdResult) { ++calls; }, true);
    h.Advance(1.0);
    // Offline the caller gets no answer at all, not even a failure, so it must not wait for the
    // callback to undo something.
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(h.Shown("PopupUI/Busy/LoadingIndicator"));
    EXPECT_TRUE(h.Shown(std::string(kConfirm) + "/Panel/OK"));
    EXPECT_EQ(*h.ui.PlainText(std::string(kConfirm) + "/Panel/Contents"),
              "No internet connection. Please check your network and try again.");
    // Compared with the state before the request, so the check holds whether or not the music was
    // playing.
    EXPECT_EQ(LobbyMusicPlaying(), music) << "the music is not touched offline";
    EXPECT_EQ(h.ads->ShowCount(engine::AdKind::Rewarded), 0);
}

TEST(MainFrame, OnlineTheAdAnswersBeforeTheIndicatorClosesAndTheMusicReturns)
{
    MainSceneHarness h;
    auto ads = std::make_shared<HandAnsweredAds>();
    // Puts the hand-answered manager in place for this test's scope; the test keeps its own
    // pointer to give the answers.
    ScopedHook<IAdManager> scoped(ads);
    ASSERT_TRUE(LobbyMusicPlaying());
    std::vector<std::string> order;
    // The callback itself notes what is up at the moment of the answer, since a check made
    // afterwards could not tell which came first.
    UIManager::Instance()->ShowAdRewardVideo(
        [&](eRewardAdResult r) {
            order.push_back(std::string("answer ") + (r == eRewardAdResult::SUCCESS ? "success" : "other"));
            order.push_back(h.Shown("PopupUI/Busy/LoadingIndicator") ? "indicator up" : "indicator down");
            order.push_back(LobbyMusicPlaying() ? "music on" : "music off");
        },
        true);
    h.Frames(3);
    EXPECT_TRUE(h.Shown("PopupUI/Busy/LoadingIndicator"));
    EXPECT_FALSE(LobbyMusicPlaying());
    // The busy indicator takes every touch and the back key meanwhile.
    EXPECT_FALSE(h.ui.Click("LobbyUI/Lobby/Main/Start"));
    // The press itself succeeds, but the quit question does not open.
    ASSERT_TRUE(h.ui.PressBack());
    EXPECT_FALSE(h.Shown(kConfirm)) << "the back key passed under the busy indicator";
    ASSERT_TRUE(ads->pending);
    ads->pending(eRewardAdResult::SUCCESS);
    // Read before another frame runs: the answer arrives within the call, while the indicator is
    // still up and the music still off. Both change back by the end of the next frame.
    EXPECT_EQ(order, (std::vector<std::string>{"answer success", "indicator up", "music off"}));
    h.Frames(1);
    EXPECT_FALSE(h.Shown("PopupUI/Busy/LoadingIndicator"));
    EXPECT_TRUE(LobbyMusicPlaying());

    // Without the music flag the music plays on throughout.
    UIManager::Instance()->ShowAdRewardVideo([](eRewardAdResult) {}, false);
    h.Frames(2);
    EXPECT_TRUE(LobbyMusicPlaying());
    // A failed ad has to release the indicator just as a successful one does.
    ads->pending(eRewardAdResult::FAIL);
    h.Frames(1);
    EXPECT_FALSE(h.Shown("PopupUI/Busy/LoadingIndicator"));
}

TEST(MainFrame, TheLobbyOpenedTwiceIsOnTheStackOnce)
{
    MainSceneHarness h;
    // The harness has already opened the lobby, so these are repeated openings; neither may add a
    // second entry.
    UIManager::Instance()->StartLobby();
    UIManager::Instance()->StartLobby();
    EXPECT_EQ(h.BackStack(), Names{"Lobby"});
    ASSERT_TRUE(h.ui.PressBack());
    EXPECT_EQ(h.BackStack(), (Names{"Lobby", "ConfirmPopup"}));
}

TEST(MainFrame, TheStartUpQuitDialogAsksThenSavesAndQuits)
{
    // This test sets up its own services and application in place of the harness, and the fake
    // quit only counts requests, so OK does not end the test process.
    engine::ScopedServices services;
    auto& quit = engine::Services::Emplace<engine::FakeQuit>();
    engine::Application app;
    // Declared outside the block because it is used after the build scope has ended.
    ExitPopup* popup = nullptr;
    {
        engine::BuildScope scope;
        popup = BuildExitPopup(BuildCanvas("Startup", 10));
        GameObject::Create("Handler")->AddComponent<BackButtonHandler>();
    }
    app.Step();
    engine::UiDriver ui(app);
    // Built hidden: it shows only once Open is called.
    EXPECT_FALSE(*ui.Shown("Startup/ExitPopup"));
    popup->Open();
    app.Step(12);
    EXPECT_TRUE(*ui.Shown("Startup/ExitPopup"));
    EXPECT_FALSE((*ui.PlainText("Startup/ExitPopup/Panel/Title")).empty());
    // Backing out closes the dialog without a quit, and it can be opened again afterwards.
    ASSERT_TRUE(ui.PressBack());
    EXPECT_FALSE(*ui.Shown("Startup/ExitPopup"));
    EXPECT_EQ(quit.Count(), 0);
    popup->Open();
    app.Step(12);
    ASSERT_TRUE(ui.Click("Startup/ExitPopup/Panel/Buttons/OK"));
    EXPECT_EQ(quit.Count(), 1);
    BackButtonHandler::DataClear();
}
