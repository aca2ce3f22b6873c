/*
 * Drives a TabManager with three probe pages and checks which pages close and open, in what order,
 * and what is left on the back stack. Pages write their calls into a trace shared through the
 * fixture, so a test compares the whole sequence with an expected list. The other checks read
 * visible state: active pages, pressable buttons, the current tab and the handler's receiver
 * names. Later tests cover bad indexes, destroyed pages and pages that take their own screen down
 * while opening.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "ui/frame/BackButtonHandler.hpp"
#include "ui/frame/INeedOnPreDisabled.hpp"
#include "ui/frame/TabButton.hpp"
#include "ui/frame/TabManager.hpp"
#include "ui/frame/TabWindow.hpp"

using namespace zib;

namespace {

using Trace = std::vector<std::string>;

// A page that writes down its openings and closings.
class ProbePage final : public TabWindow {
public:
    // Borrowed from the fixture and used without a null check, so it must be set before the page
    // is opened or closed.
    Trace* trace = nullptr;
    // Runs inside OnOpen (a page that opens or closes screens as it fills itself).
    std::function<void()> onOpen;
    // Writes before calling the base, so a call on an already closed page is recorded too, and
    // anything the base triggers comes later in the trace.
    void Close() override
    {
        trace->push_back("close " + gameObject()->name());
        TabWindow::Close();
    }

protected:
    // The entry goes in before the hook runs, so whatever the hook closes is traced after this
    // page's own opening.
    void OnOpen() override
    {
        trace->push_back("open " + gameObject()->name());
        if (onOpen)
            onOpen();
    }
};

// A together-object's component that must hear before its object goes.
class PreDisabledProbe final : public Component, public INeedOnPreDisabled {
public:
    Trace* trace = nullptr;
    // Records whether the object was still active at the moment of the call, which is how a test
    // proves the notice came before the hiding.
    void OnPreDisabled() override
    {
        trace->push_back(std::string("pre-disabled while ") + (gameObject()->activeSelf() ? "shown" : "hidden"));
    }
};

// Pages, buttons and the manager's list share one index: 0 is A, 1 is B, 2 is C. The pointers are
// borrowed from the scene objects, and app is declared first so that it exists before SetUp
// creates them.
class TabManagerTest : public ::testing::Test {
protected:
    engine::Application app;
    Trace trace;
    BackButtonHandler* handler = nullptr;
    TabManager* tabs = nullptr;
    std::vector<ProbePage*> pages;
    std::vector<engine::Button*> buttons;

    void SetUp() override
    {
        handler = GameObject::Create("Handler")->AddComponent<BackButtonHandler>();
        GameObject* root = GameObject::Create("Tabs");
        tabs = root->AddComponent<TabManager>();
        for (const char* name : {"A", "B", "C"}) {
            GameObject* buttonNode = GameObject::Create(std::string("Button") + name, root->transform());
            buttons.push_back(buttonNode->AddComponent<engine::Button>());
            auto* page = GameObject::Create(name, root->transform())->AddComponent<ProbePage>();
            page->trace = &trace;
            // This link lets the manager grey the button that belongs to the open page.
            page->i_objTabButton = buttonNode->AddComponent<TabButton>();
            pages.push_back(page);
            tabs->i_listTabWindow.push_back(page);
        }
    }
    // Clears the handler's static data so that one test's stack does not reach the next.
    void TearDown() override { BackButtonHandler::DataClear(); }

    std::vector<std::string> Stack() const { return handler->ReceiverNames(); }
    std::vector<bool> PagesShown() const
    {
        std::vector<bool> out;
        for (ProbePage* p : pages)
            out.push_back(p->gameObject()->activeSelf());
        return out;
    }
    std::vector<bool> ButtonsPressable() const
    {
        std::vector<bool> out;
        for (engine::Button* b : buttons)
            out.push_back(b->interactable());
        return out;
    }
};

} // namespace

TEST_F(TabManagerTest, OpeningAPageClosesEveryOtherPageEvenTheClosedOnesAndGreysOnlyItsButton)
{
    // Nothing was open yet, still A and C are closed, in list order, before B opens.
    tabs->Open(1, false);
    EXPECT_EQ(trace, (Trace{"close A", "close C", "open B"}));
    // The stack holds the screen's root object, not the page, so switching tabs adds no entry.
    EXPECT_EQ(Stack(), (std::vector<std::string>{"Tabs"}));
    EXPECT_TRUE(tabs->gameObject()->activeSelf());
    EXPECT_EQ(PagesShown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(ButtonsPressable(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(tabs->CurrentTab(), pages[1]);

    // The open page asked for again: the others close again and it refreshes.
    trace.clear();
    tabs->OpenTab(pages[1]);
    EXPECT_EQ(trace, (Trace{"close A", "close C", "open B"}));

    trace.clear();
    tabs->OpenTab(2);
    EXPECT_EQ(trace, (Trace{"close A", "close B", "open C"}));
    EXPECT_EQ(ButtonsPressable(), (std::vector<bool>{true, true, false}));
}

TEST_F(TabManagerTest, CloseForceLeavesTheStackAloneAndCloseTakesTheScreenOffFirst)
{
    // Without an index the first page opens.
    tabs->Open(false);
    EXPECT_EQ(trace.back(), "open A");

    trace.clear();
    tabs->CloseForce();
    EXPECT_EQ(trace, (Trace{"close A", "close B", "close C"}));
    EXPECT_FALSE(tabs->gameObject()->activeSelf());
    EXPECT_EQ(Stack(), (std::vector<std::string>{"Tabs"}));
    EXPECT_EQ(ButtonsPressable(), (std::vector<bool>{true, true, true}));

    // The screen is still on the stack after CloseForce. Opening it must not push it a second
    // time, or the single Close below would leave an entry behind.
    tabs->Open(false);
    tabs->Close();
    EXPECT_TRUE(Stack().empty());
    EXPECT_FALSE(tabs->gameObject()->activeSelf());

    // CloseAll closes the pages and keeps the screen up.
    tabs->Open(2, false);
    tabs->CloseAll();
    EXPECT_TRUE(tabs->gameObject()->activeSelf());
    EXPECT_EQ(tabs->CurrentTab(), nullptr);
    EXPECT_EQ(PagesShown(), (std::vector<bool>{false, false, false}));
}

TEST_F(TabManagerTest, AnOpenScreenOpenedAgainIsPushedOnceSoOneCloseTakesItOff)
{
    tabs->Open(0, false);
    tabs->Open(2, false);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"Tabs"}));
    EXPECT_EQ(tabs->CurrentTab(), pages[2]);
    // Two opens, one step back: the stack is empty and the screen hidden.
    handler->Back();
    EXPECT_TRUE(Stack().empty());
    EXPECT_FALSE(tabs->gameObject()->activeSelf());
}

TEST_F(TabManagerTest, ABadTabIndexClosesEveryPageAndCrashesNothing)
{
    tabs->Open(1, false);
    // Valid indexes are 0 to 2, so 3 is the first one past the end.
    for (int32_t bad : {-1, 3, 1000}) {
        tabs->OpenTab(bad);
        EXPECT_EQ(tabs->CurrentTab(), nullptr) << bad;
    }
    // A page dropped from the scene is skipped.
    Destroy(pages[1]->gameObject());
    // The destroyed page's slot stays in the list; asking for it must do no harm, and index 0 must
    // still mean A.
    tabs->OpenTab(1);
    tabs->OpenTab(0);
    EXPECT_EQ(tabs->CurrentTab(), pages[0]);
}

TEST_F(TabManagerTest, AClosingPageTellsItsTogetherObjectsBeforeItHidesThem)
{
    GameObject* together = GameObject::Create("Together");
    auto* probe = together->AddComponent<PreDisabledProbe>();
    probe->trace = &trace;
    pages[0]->i_listEnableTogetherObject.push_back(together);
    // Hidden first, so that its being shown below can only come from the page opening.
    together->SetActive(false);

    tabs->Open(0, false);
    EXPECT_TRUE(together->activeSelf());
    trace.clear();
    tabs->OpenTab(1);
    // The notice sits between A's close and C's, so it is sent from within A's own Close, while
    // the object is still active.
    EXPECT_EQ(trace, (Trace{"close A", "pre-disabled while shown", "close C", "open B"}));
    EXPECT_FALSE(together->activeSelf());
}

TEST_F(TabManagerTest, APageThatClosesItsScreenWhileOpeningLeavesEverythingSound)
{
    // The page's own refresh takes the whole screen down (a handler that closes its screen mid-call).
    pages[1]->onOpen = [this] { tabs->Close(); };
    // Close runs nested inside this Open. When control returns, Open must not show the screen,
    // push it or set the current tab again.
    tabs->Open(1, false);
    EXPECT_TRUE(Stack().empty());
    EXPECT_FALSE(tabs->gameObject()->activeSelf());
    EXPECT_EQ(tabs->CurrentTab(), nullptr);

    // And one that destroys the screen it is on.
    pages[1]->onOpen = [this] { Destroy(tabs->gameObject()); };
    tabs->Open(1, false);
    // A frame is run after the destruction, and the stack must then hold no entry for the lost
    // screen.
    app.Step();
    EXPECT_TRUE(Stack().empty());
}
