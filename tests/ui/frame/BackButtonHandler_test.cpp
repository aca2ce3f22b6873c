#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "ui/frame/BackButtonHandler.hpp"
#include "ui/frame/ConnectOverlay.hpp"
#include "ui/frame/LoadingIndicator.hpp"
#include "ui/frame/PopupManager.hpp"
#include "ui/frame/UIScreen.hpp"

using namespace zib;
using Receiver = BackButtonHandler::IBackButtonReceiver;

namespace {

using Trace = std::vector<std::string>;

// A screen that writes down its back actions and forced closes; its back action closes it (pops) unless
// told to keep it.
class TraceScreen final : public UIScreen {
public:
    // Borrowed, and used without a null check, so it must be set before the screen can be backed
    // out of or forced off.
    Trace* trace = nullptr;
    bool keepOnBack = false;
    // Writes the entry before closing, so the attempt shows in the trace even when the screen
    // stays open.
    void OnClick_BackButton() override
    {
        trace->push_back("back " + gameObject()->name());
        if (!keepOnBack)
            Close();
    }
    // The base call does the actual closing; the override adds only the trace entry.
    void CloseForce() override
    {
        trace->push_back("force " + gameObject()->name());
        UIScreen::CloseForce();
    }
};

// The lobby as the stack sees it: main panel shown and hidden, and a back action that opens the quit question
// (a push), which no closing loop may ever run.
class FakeLobby final : public Component, public BackButtonHandler::ILobbyReceiver {
public:
    Trace* trace = nullptr;
    void OnLobbyMainShow() override { trace->push_back("show"); }
    void OnLobbyMainHide() override { trace->push_back("hide"); }
    // Pushes nothing itself: a loop that wrongly ran it would show up as "lobby back" in the
    // compared trace.
    void OnClick_BackButton() override { trace->push_back("lobby back"); }
};

class BackStackTest : public ::testing::Test {
protected:
    engine::Application app;
    Trace trace;
    BackButtonHandler* handler = nullptr;
    FakeLobby* lobby = nullptr;

    void SetUp() override
    {
        handler = GameObject::Create("Handler")->AddComponent<BackButtonHandler>();
        lobby = GameObject::Create("Lobby")->AddComponent<FakeLobby>();
        lobby->trace = &trace;
    }
    // The handler is also reachable through a static Instance, so its static state is cleared
    // before the next test builds another one.
    void TearDown() override { BackButtonHandler::DataClear(); }

    // The object's name matters: it appears in the trace entries and in ReceiverNames. The screen
    // is only created here and is not on the stack until Open or Push.
    TraceScreen* Screen(const std::string& name)
    {
        auto* s = GameObject::Create(name)->AddComponent<TraceScreen>();
        s->trace = &trace;
        return s;
    }
    std::vector<std::string> Stack() const { return handler->ReceiverNames(); }
};

} // namespace

TEST_F(BackStackTest, TheLobbyHearsWhenItIsCoveredAndUncovered)
{
    TraceScreen* popup = Screen("Popup");
    handler->Push(lobby, false);
    EXPECT_EQ(trace, (Trace{"show"}));
    popup->Open();
    EXPECT_EQ(trace, (Trace{"show", "hide"}));
    EXPECT_EQ(Stack(), (std::vector<std::string>{"Lobby", "Popup"}));
    popup->Close();
    EXPECT_EQ(trace, (Trace{"show", "hide", "show"}));
    EXPECT_EQ(Stack(), (std::vector<std::string>{"Lobby"}));
}

// The flag acts only when two or more receivers are already there. With A and B on the stack, B's
// back action runs and New lands on A; with A alone, A stays and New goes above it.
TEST_F(BackStackTest, PushWithPreviousCloseClosesTheTopOnlyOverTwoOrMore)
{
    struct Case {
        int before;
        Trace expected;
        std::vector<std::string> stack;
    };
    const Case cases[] = {
        {0, {}, {"New"}},
        {1, {}, {"A", "New"}},
        {2, {"back B"}, {"A", "New"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        trace.clear();
        // Empties the stack left by the previous case. Pop takes a plain screen off without
        // running its back action, so the trace stays empty for the comparison below.
        for (Receiver* r : handler->Receivers())
            handler->Pop(r);
        for (int i = 0; i < c.before; ++i)
            Screen(i == 0 ? "A" : "B")->Open();
        handler->Push(Screen("New"), true);
        EXPECT_EQ(trace, c.expected);
        EXPECT_EQ(Stack(), c.stack);
    }
}

TEST_F(BackStackTest, PoppingTheLobbyClosesEveryScreenAboveItThenTheLobby)
{
    handler->Push(lobby, false);
    Screen("One")->Open();
    Screen("Two")->Open();
    // Drops the "show" and "hide" of the setup, so that only what Pop causes is compared.
    trace.clear();
    handler->Pop(lobby);
    // Hidden first; the second popup's pop uncovers the lobby, which shows once more before it leaves.
    EXPECT_EQ(trace, (Trace{"hide", "back Two", "back One", "show"}));
    EXPECT_TRUE(Stack().empty());
}

TEST_F(BackStackTest, PopTakesTheGivenScreenOffWhereverItIs)
{
    engine::LogCapture log;
    TraceScreen* banner = Screen("Banner");
    TraceScreen* offer = Screen("Offer");
    handler->Push(lobby, false);
    banner->Open();
    offer->Open();
    // The banner's timer closes it while the offer was pushed above: the offer stays where it is.
    banner->Close();
    EXPECT_EQ(Stack(), (std::vector<std::string>{"Lobby", "Offer"}));
    // Taking off a screen that is not on top works, but is logged as an error.
    EXPECT_EQ(log.Count("Wrong Receiver!", engine::LogLevel::Error), 1);
    // Not on the stack at all: nothing changes.
    handler->Pop(banner);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"Lobby", "Offer"}));
    trace.clear();
    offer->Close();
    // Close does not go through the back action, so the only entry is the lobby being uncovered.
    EXPECT_EQ(trace, (Trace{"show"}));
    // On an empty stack: logged, nothing else.
    handler->Pop(lobby);
    handler->Pop(offer);
    EXPECT_TRUE(Stack().empty());
    EXPECT_GE(log.Count("BackButtonReceiver Stack is empty"), 1);
}

TEST_F(BackStackTest, ClosingLoopsForceOffAStuckScreenAndStopAtTheLobby)
{
    engine::LogCapture log;
    handler->Push(lobby, false);
    TraceScreen* target = Screen("Target");
    target->Open();
    TraceScreen* stuck = Screen("Stuck");
    stuck->keepOnBack = true;
    stuck->Open();
    TraceScreen* top = Screen("Top");
    top->Open();
    trace.clear();
    handler->BackObjsUpperTarget(target);
    // Top goes on its own back action. Stuck is still there after its own, so it is forced off,
    // and the target itself is left alone.
    EXPECT_EQ(trace, (Trace{"back Top", "back Stuck", "force Stuck"}));
    EXPECT_EQ(Stack(), (std::vector<std::string>{"Lobby", "Target"}));
    EXPECT_FALSE(stuck->IsOpen());
    EXPECT_EQ(log.Count("closed by force", engine::LogLevel::Error), 1);

    // A target that is not on the stack: everything above the lobby closes, and the lobby's back action (the
    // quit question) never runs.
    trace.clear();
    // Never opened, so the loop finds no target to stop at: it closes Target as well, which
    // uncovers the lobby, and ends there.
    handler->BackObjsUpperTarget(Screen("Absent"));
    EXPECT_EQ(trace, (Trace{"back Target", "show"}));
    EXPECT_EQ(Stack(), (std::vector<std::string>{"Lobby"}));

    // Popping the lobby over a stuck screen ends too, with the stuck one forced off.
    stuck->Open();
    trace.clear();
    handler->Pop(lobby);
    EXPECT_EQ(trace, (Trace{"hide", "back Stuck", "force Stuck", "show"}));
    EXPECT_TRUE(Stack().empty());
}

TEST_F(BackStackTest, TheBackKeyActsOnTheTopOnlyWhenNothingHoldsIt)
{
    TraceScreen* popup = Screen("Popup");
    handler->Back(); // empty stack: nothing
    EXPECT_TRUE(trace.empty());

    GameObject* popupsObject = GameObject::Create("Popups");
    auto* popups = popupsObject->AddComponent<PopupManager>();
    auto* loading = GameObject::Create("Loading")->AddComponent<LoadingIndicator>();
    auto* connect = GameObject::Create("Connect")->AddComponent<ConnectOverlay>();
    popups->i_objLoadingIndicator = loading->gameObject();
    popups->i_objConnectOverlay = connect->gameObject();
    app.Step();
    popup->Open();
    // Both overlays are handled through their common base, one at a time, so each has to hold the
    // back key by itself.
    for (BusyOverlay* busy : {static_cast<BusyOverlay*>(loading), static_cast<BusyOverlay*>(connect)}) {
        busy->Open();
        handler->Back();
        EXPECT_TRUE(popup->IsOpen()) << "the back key passed under a busy overlay";
        busy->Close();
    }
    EXPECT_TRUE(trace.empty());
    // With both overlays closed, the same call now reaches the popup.
    handler->Back();
    EXPECT_EQ(trace, (Trace{"back Popup"}));
    EXPECT_FALSE(popup->IsOpen());
    // Made by this test alone; the fixture's TearDown clears only the handler.
    PopupManager::DataClear();
}

TEST_F(BackStackTest, AScreenDestroyedWithoutClosingLeavesTheStack)
{
    TraceScreen* doomed = Screen("Doomed");
    doomed->Open();
    engine::Destroy(doomed->gameObject());
    // Checked before any frame runs: the screen has to be off the stack by the time Destroy
    // returns, or the Back below would reach a destroyed screen.
    EXPECT_TRUE(Stack().empty());
    handler->Back();
    app.Step();
    EXPECT_TRUE(trace.empty());
}

TEST(BackStackScene, TheBackKeyDoesNothingInTheReLoginScene)
{
    engine::Application app;
    Trace trace;
    engine::SceneManager::RegisterScene("ReLogin", [&](engine::Scene&) {
        GameObject::Create("Handler")->AddComponent<BackButtonHandler>();
        auto* screen = GameObject::Create("Screen")->AddComponent<TraceScreen>();
        screen->trace = &trace;
    });
    engine::SceneManager::LoadScene("ReLogin");
    app.Step();
    auto* screen = GameObject::Find("Screen")->GetComponent<TraceScreen>();
    screen->Open();
    BackButtonHandler::Instance()->Back();
    // An accepted back key would have left "back Screen" here and closed the screen.
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(screen->IsOpen());
    // There is no fixture here to clear the handler's static state.
    BackButtonHandler::DataClear();
}
