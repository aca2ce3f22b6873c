/*
 * Drives a UI by object path, the way a player would use it, and checks both whether an action was
 * done and the exact reason when it was not. Each fixture builds its scene in its constructor and
 * runs one frame before the test body starts. UiDriverTest holds one widget for each way a click
 * can fail, while UiDriverListTest holds a masked scroll list for telling drags from clicks.
 * Driver calls run frames themselves, so the counters can be read as soon as a call returns. The
 * reasons contain screen positions, so moving a widget changes the expected strings.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "UiTestScene.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/Text.hpp"

using namespace engine;

namespace {

// Hides its own node when pressed: the click that follows has nowhere to go.
class HideOnPress : public Component, public IPointerDownHandler {
public:
    // The press itself is delivered; the node is gone only by the time of the release, so the
    // driver has to notice the change in the middle of a click.
    void OnPointerDown(const PointerEventData&) override { gameObject()->SetActive(false); }
};

class BackCounter : public Component {
public:
    int presses = 0;
    // Adds one for each frame that reports the key as going down, so a press reported in two
    // frames would count twice.
    void Update() override { presses += EventSystem::BackKeyDownThisFrame() ? 1 : 0; }
};

class UiDriverTest : public uitest::UiScene {
protected:
    int plays = 0;

    UiDriverTest()
    {
        // The canvas centre is at (360, 640) on screen with y upwards, so a child at {0, 200} is
        // at (360, 840).
        GameObject* main = MakeCanvas("Main");
        GameObject* menu = Stretched("Menu", main);
        MakeButton("Play", menu, {0, 200}, &plays);
        MakeButton("Settings", menu, {0, 0}, nullptr)->SetInteractable(false);
        MakeButton("Covered", menu, {0, -200}, nullptr);
        MakeButton("Vanish", menu, {0, -400}, nullptr)->gameObject()->AddComponent<HideOnPress>();
        GameObject* hidden = Stretched("Hidden", main);
        MakeButton("Inner", hidden, {0, 0}, nullptr);
        // Inner itself stays active; it is hidden only through its parent, and the expected reason
        // names both.
        hidden->SetActive(false);
        Panel("Label", main, {-250, 500});
        MakeButton("Far", main, {2000, 0}, nullptr);
        // View covers x 410 to 510 around (460, 1140). Clipped is centred at x 610 and 50 wide, so
        // it lies wholly outside the mask while still on screen.
        GameObject* view = Node("View", main, {100, 500}, {100, 100});
        view->AddComponent<RectMask2D>();
        MakeButton("Clipped", view, {150, 0}, nullptr, {50, 50});
        GameObject* off = MakeCanvas("Off", 5);
        MakeButton("B", off, {0, 0}, nullptr);
        // Only the Canvas component is disabled; the object stays active, which is a different
        // reason from an inactive parent.
        off->GetComponent<Canvas>()->SetEnabled(false);
        GameObject* popup = MakeCanvas("Popup", 10);
        // Dialog spans y 390 to 490 around (360, 440), exactly where Covered has its centre, and
        // its canvas has the higher order of 10.
        Panel("Dialog", popup, {0, -200}, {300, 100});
        // A root object with a rectangle but no canvas above it.
        GameObject::Create<RectTransform>("Loose");
        app.Step();
    }
};

} // namespace

TEST_F(UiDriverTest, ActionsFailWithTheReasonAPlayerCouldNotDoThem)
{
    struct Case {
        const char* action;
        const char* path;
        const char* reason;
    } cases[] = {
        {"click", "Nowhere/X", "missing: no root object 'Nowhere'"},
        {"click", "Main/Menu/Nope", "missing: 'Main/Menu' has no child 'Nope'"},
        {"click", "Main/Hidden/Inner", "hidden: 'Main/Hidden/Inner' is under inactive 'Main/Hidden'"},
        {"click", "Off/B", "hidden: canvas 'Off' is disabled"},
        {"click", "Loose", "hidden: 'Loose' is not under a canvas"},
        {"click", "Main/Menu/Settings", "not interactable: 'Main/Menu/Settings'"},
        {"click", "Main/Menu/Covered", "'Main/Menu/Covered' is covered by 'Popup/Dialog'"},
        {"click", "Main/Label", "'Main/Label' has nothing that takes a click"},
        {"click", "Main/Far", "'Main/Far' is off screen at (2360, 640)"},
        {"click", "Main/View/Clipped", "'Main/View/Clipped' is clipped by the mask of 'Main/View' at (610, 1140)"},
        {"click", "Main/Menu/Vanish",
         "the click on 'Main/Menu/Vanish' was not delivered: 'Main/Menu/Vanish' was hidden or destroyed before "
         "the release"},
        {"toggle", "Main/Menu/Play", "'Main/Menu/Play' is not a toggle"},
        {"drag", "Main/Menu/Play", "'Main/Menu/Play' has nothing that takes a drag"},
    };
    for (const Case& c : cases) {
        // Copied into a std::string so that == compares the text and not two pointers.
        std::string action = c.action;
        UiCheck r = action == "click"    ? ui.Click(c.path)
                    : action == "toggle" ? ui.Toggle(c.path)
                                         : ui.Drag(c.path, std::vector<Vector2>{{100, 0}});
        EXPECT_FALSE(r) << c.path;
        EXPECT_EQ(r.reason, c.reason);
    }
    // The toggle and drag cases also aim at Play, so this shows that a refused action does not
    // fall back to clicking its target.
    EXPECT_EQ(plays, 0);
    UiCheck ok = ui.Click("Main/Menu/Play");
    EXPECT_TRUE(ok) << ok;
    EXPECT_EQ(plays, 1);
}

TEST_F(UiDriverTest, ReadsWidgetsByPath)
{
    GameObject* main = GameObject::Find("Main");
    GameObject* label = main->transform()->Find("Label")->gameObject();
    // Panel gave the label an Image; it makes way for a Text, so the colour read below is the
    // text's.
    Destroy(label->GetComponent<Image>());
    auto* text = label->AddComponent<Text>();
    text->SetText("<color=#FFD800>HA</color>PPY");
    text->SetColor(Color::FromBytes(255, 255, 255, 100));
    Image* gauge = main->transform()->Find("Menu/Play")->gameObject()->GetComponent<Image>();
    gauge->SetType(Image::Type::Filled);
    gauge->SetFillAmount(0.4f);

    // Text returns the string with its markup and PlainText without it. Color gives the
    // component's own colour with its alpha of 100, not the colour of the HA run.
    EXPECT_EQ(*ui.Text("Main/Label"), "<color=#FFD800>HA</color>PPY");
    EXPECT_EQ(*ui.PlainText("Main/Label"), "HAPPY");
    EXPECT_EQ(*ui.Color("Main/Label"), Color::FromBytes(255, 255, 255, 100));
    EXPECT_EQ(*ui.Fill("Main/Menu/Play"), 0.4f);
    EXPECT_EQ(*ui.Sprite("Main/Menu/Play"), "") << "no sprite";
    EXPECT_EQ(*ui.AnchoredPosition("Main/Menu/Play"), Vector2(0, 200));
    EXPECT_TRUE(*ui.Shown("Main/Menu/Play"));
    EXPECT_FALSE(*ui.Shown("Main/Hidden/Inner"));
    EXPECT_FALSE(*ui.Shown("Off/B"));
    EXPECT_TRUE(*ui.Interactable("Main/Menu/Play"));
    EXPECT_FALSE(*ui.Interactable("Main/Menu/Settings"));

    // A failed read converts to false and carries a reason, so test it before using * on it.
    UiValue<std::string> none = ui.Text("Main/Menu/Play");
    EXPECT_FALSE(none);
    EXPECT_EQ(none.reason, "'Main/Menu/Play' has no Text");
    EXPECT_EQ(ui.Shown("Main/Gone").reason, "missing: 'Main' has no child 'Gone'");
    EXPECT_EQ(ui.Interactable("Main/Label").reason, "'Main/Label' has no selectable (button, toggle, slider)");
}

TEST_F(UiDriverTest, BackKeyAndTapsGoThroughTheFrameLoop)
{
    auto* counter = GameObject::Create("Back")->AddComponent<BackCounter>();
    EXPECT_TRUE(ui.PressBack());
    EXPECT_TRUE(ui.PressBack());
    // No app.Step() comes in between: PressBack must itself run the frame in which Update sees the
    // key, and exactly one such frame per call.
    EXPECT_EQ(counter->presses, 2);
    // The screen position of Play, 200 above the centre; the tap goes in by position, without a
    // path.
    EXPECT_TRUE(ui.TapAt({360, 840}));
    EXPECT_EQ(plays, 1);
}

namespace {

// Turns its own button off at the press: the release then finds it refusing.
class DisableOnPress : public Component, public IPointerDownHandler {
public:
    // Unlike HideOnPress the node stays visible, so the release still reaches the button and the
    // refusal comes from the button itself.
    void OnPointerDown(const PointerEventData&) override { GetComponent<Button>()->SetInteractable(false); }
};

} // namespace

TEST_F(UiDriverTest, AClickTheButtonRefusesAtTheReleaseIsNotDone)
{
    int clicks = 0;
    Button* fickle = MakeButton("Fickle", GameObject::Find("Main"), {-200, -500}, &clicks);
    fickle->gameObject()->AddComponent<DisableOnPress>();
    app.Step();
    UiCheck r = ui.Click("Main/Fickle");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.reason, "the click on 'Main/Fickle' was not delivered: 'Main/Fickle' refused the click (not "
                        "interactable at the release)");
    EXPECT_EQ(clicks, 0);
    // A refused click must not be recorded as the last click either, or a reader of lastClick
    // would take it as done.
    EXPECT_EQ(UiSystem::Get().eventSystem().lastClick().target.get(), nullptr);
}

namespace {

// A 400x200 list in the middle of the screen over a background, its content
// 1000 high hanging from the list's top: "Row" shows in the middle of the
// list, "Far" is scrolled out below it (over the background).
class UiDriverListTest : public uitest::UiScene {
protected:
    int rowClicks = 0;
    int begins = 0;
    int ends = 0;
    ScrollRect* scroll = nullptr;
    Connection beginWatch;
    Connection endWatch;

    UiDriverListTest()
    {
        GameObject* canvas = MakeCanvas("C");
        Stretched("Back", canvas)->AddComponent<Image>();
        GameObject* list = Panel("List", canvas, {0, 0}, {400, 200});
        list->AddComponent<RectMask2D>();
        scroll = list->AddComponent<ScrollRect>();
        scroll->SetHorizontal(false);
        // Without a glide the content stays where the drag left it, so positions can be compared
        // exactly.
        scroll->SetInertia(false);
        GameObject* content = GameObject::Create<RectTransform>("Content", list->transform());
        // Anchored and pivoted at the top edge, so y 0 shows the start of the list and a larger y
        // moves the content up.
        Rt(content)->SetAnchors({0.5f, 1}, {0.5f, 1});
        Rt(content)->SetPivot({0.5f, 1});
        Rt(content)->SetSizeDelta({400, 1000});
        Rt(content)->SetAnchoredPosition({0, 0});
        scroll->SetContent(Rt(content));
        beginWatch = scroll->onBeginDrag().Subscribe([this](const PointerEventData&) { ++begins; });
        endWatch = scroll->onEndDrag().Subscribe([this](const PointerEventData&) { ++ends; });
        // The list spans y 540 to 740 and the content 740 down to -260, with its centre at 240.
        // Row at +400 is therefore at 640, mid-list, and Far at 240, which is 300 below the list's
        // lower edge.
        MakeButton("Row", content, {0, 400}, &rowClicks);
        MakeButton("Far", content, {0, 0}, nullptr);
        app.Step();
    }
};

} // namespace

TEST_F(UiDriverListTest, ADragIsDoneOnlyWhenThePressBecameADragAndThenNeverClicks)
{
    // One delta past the threshold: the move comes in its own frame, so it drags.
    UiCheck one = ui.Drag("C/List/Content/Row", std::vector<Vector2>{{0, 100}});
    EXPECT_TRUE(one) << one;
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(rowClicks, 0);

    UiCheck two = ui.Drag("C/List/Content/Row", std::vector<Vector2>{{0, 100}, {0, 50}});
    EXPECT_TRUE(two) << two;
    // The first delta of 100 is used up by crossing the threshold, in this drag and in the one
    // before, so only the last 50 moves the content.
    EXPECT_FLOAT_EQ(scroll->content()->anchoredPosition().y, 50.0f);
    EXPECT_EQ(rowClicks, 0);
    // Takes the 50 back so that Row is at the list's centre again for the next press.
    scroll->content()->SetAnchoredPosition({0, 0});
    app.Step();

    // A wobble under the 62 px threshold is no drag; the release clicks the row, as a player's would.
    UiCheck wobble = ui.Drag("C/List/Content/Row", std::vector<Vector2>{{0, 6}, {0, 4}});
    EXPECT_FALSE(wobble);
    EXPECT_EQ(wobble.reason, "the press on 'C/List/Content/Row' never became a drag (moved 10 px, the threshold "
                             "is 62 px); the release clicked 'C/List/Content/Row'");
    EXPECT_EQ(rowClicks, 1);
    // With no moves there is nothing to cross the threshold. begins stays at 2, from the two real
    // drags above, so neither the wobble nor this press started one.
    UiCheck still = ui.Drag("C/List/Content/Row", std::span<const Vector2>());
    EXPECT_FALSE(still);
    EXPECT_EQ(begins, 2);
}

TEST_F(UiDriverListTest, ARowScrolledOutOfTheListIsClippedNotCovered)
{
    // Far's centre is on screen, and the mask leaves the Back image showing there. The reason must
    // name the mask that cuts Far off, not the background that shows in its place.
    UiCheck r = ui.Click("C/List/Content/Far");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.reason, "'C/List/Content/Far' is clipped by the mask of 'C/List' at (360, 240)");
    EXPECT_TRUE(ui.Click("C/List/Content/Row"));
}
