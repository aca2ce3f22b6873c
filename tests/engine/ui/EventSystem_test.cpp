/*
 * Feeds queued pointer and key input to the UI event system and checks which object is hit, which
 * handlers hear of it and why a click is refused. The fixture's helpers queue one event for
 * pointer 0 and step one frame, so the effects can be checked as soon as a helper returns.
 * Recorder components append what they hear to a log owned by the test. Points are screen pixels
 * with y up, while nodes are placed from their parent's centre: on the 720x1280 screen a node at
 * (0, -400) is hit at (360, 240).
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestScene.hpp"
#include "engine/ui/DragTrigger.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/UiSystem.hpp"

using namespace engine;

namespace {

// Gives the path from the root, such as Popup/Dialog, by walking up and putting each name in
// front. Null, the result of a raycast that hits nothing, becomes a text that can be compared like
// a path.
std::string NameOf(GameObject* go)
{
    std::string path;
    for (GameObject* g = go; g; g = g->parent())
        path = g->name() + (path.empty() ? "" : "/") + path;
    return go ? path : "(nothing)";
}

// Writes every pointer event it gets to a shared log.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IInitializePotentialDragHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Not owned: the test's vector must outlive the recorder's use of it. While it is null, events
    // are dropped.
    std::vector<std::string>* log = nullptr;
    std::function<void()> onDown;

    void OnPointerDown(const PointerEventData&) override
    {
        Add("down");
        if (onDown)
            onDown();
    }
    void OnPointerUp(const PointerEventData&) override { Add("up"); }
    void OnPointerClick(const PointerEventData&) override { Add("click"); }
    void OnPointerEnter(const PointerEventData&) override { Add("enter"); }
    void OnPointerExit(const PointerEventData&) override { Add("exit"); }
    void OnInitializePotentialDrag(const PointerEventData&) override { Add("init-drag"); }
    void OnBeginDrag(const PointerEventData&) override { Add("begin-drag"); }
    // The delta is the movement of this event, not the distance from the press, and the cast cuts
    // its fraction toward zero.
    void OnDrag(const PointerEventData& e) override { Add("drag " + std::to_string(static_cast<int>(e.delta.x))); }
    void OnEndDrag(const PointerEventData& e) override
    {
        Add("end-drag " + std::to_string(static_cast<int>(e.delta.x)));
    }

private:
    void Add(std::string s)
    {
        if (log)
            log->push_back(name() + " " + s);
    }
};

class EventSystemTest : public uitest::UiScene {
protected:
    // The event is queued first and consumed by the step. Giving each event its own frame keeps a
    // press and its release apart, so a test can change the scene between them.
    void Down(Vector2 p)
    {
        Input::QueuePointerDown(0, p);
        app.Step();
    }
    void MoveTo(Vector2 p)
    {
        Input::QueuePointerMove(0, p);
        app.Step();
    }
    void Up(Vector2 p)
    {
        Input::QueuePointerUp(0, p);
        app.Step();
    }
    GameObject* Hit(Vector2 p) { return UiSystem::Get().RaycastTopmost(p); }
};

} // namespace

TEST_F(EventSystemTest, TopmostTargetByCanvasOrderThenSiblingOrder)
{
    GameObject* game = MakeCanvas("Game", -5);
    MakeButton("Jump", game, {0, -400}, nullptr);
    GameObject* lobby = MakeCanvas("Lobby", 0);
    Stretched("Background", lobby)->AddComponent<Image>();
    MakeButton("Start", lobby, {0, 0}, nullptr, {400, 200});
    GameObject* popup = MakeCanvas("Popup", 10);
    Panel("Dialog", popup, {0, 0}, {200, 100});
    // The dialog ends at x 460 and the sticker spans 460 to 560, so at x 510 the sticker is the
    // popup's one graphic and the hit must fall through to the start button, which spans 160 to
    // 560.
    Panel("Sticker", popup, {150, 0}, {100, 100})->GetComponent<Image>()->SetRaycastTarget(false);
    app.Step();

    // The rows share one scene and each change stays in force for the rows after it, so they
    // cannot be reordered or run alone. The popup, for one, stays disabled from the fourth row on.
    struct Row {
        const char* what;
        std::function<void()> change;
        Vector2 point;
        const char* expected;
    } rows[] = {
        {"the popup is on top", nullptr, {360, 640}, "Popup/Dialog"},
        {"a decoration lets hits through", nullptr, {510, 640}, "Lobby/Start"},
        {"the lobby covers the game", nullptr, {360, 240}, "Lobby/Background"},
        {"a disabled canvas takes nothing", [&] { popup->GetComponent<Canvas>()->SetEnabled(false); },
         {360, 640}, "Lobby/Start"},
        {"raising the game's order puts it on top", [&] { game->GetComponent<Canvas>()->SetSortingOrder(20); },
         {360, 240}, "Game/Jump"},
        {"later siblings are on top", [&] { Panel("Cover", lobby, {0, 0}, {50, 50}); }, {360, 640},
         "Lobby/Cover"},
        {"first sibling goes to the back",
         [&] { lobby->transform()->Find("Cover")->SetAsFirstSibling(); }, {360, 640}, "Lobby/Start"},
    };
    for (const Row& r : rows) {
        if (r.change)
            r.change();
        // No frame is stepped between a change and its raycast, so a new sorting order, sibling
        // order or enabled state has to count at once.
        EXPECT_EQ(NameOf(Hit(r.point)), r.expected) << r.what;
    }
}

TEST_F(EventSystemTest, FullScreenTransparentBlockerStopsClicksBelowIt)
{
    GameObject* lobby = MakeCanvas("Lobby", 0);
    int clicks = 0;
    MakeButton("Start", lobby, {0, 0}, &clicks);
    GameObject* popup = MakeCanvas("Popup", 10);
    GameObject* blocker = Stretched("Blocker", popup);
    // A clear colour changes what is seen, not what is hit: the image is still a raycast target.
    blocker->AddComponent<Image>()->SetColor(Color::clear());
    app.Step();

    UiCheck r = ui.Click("Lobby/Start");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.reason, "'Lobby/Start' is covered by 'Popup/Blocker'");
    ui.TapAt({360, 640}); // a raw tap, no checks: still nothing below gets it
    EXPECT_EQ(clicks, 0);
    blocker->SetActive(false);
    r = ui.Click("Lobby/Start");
    EXPECT_TRUE(r) << r;
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, MasksClipHitsAndDrawing)
{
    GameObject* canvas = MakeCanvas("Canvas");
    // The view spans x 260 to 460. Inside covers 335 to 385, Straddling covers 410 to 510 and is
    // cut at 460, and Outside starts at 635, wholly beyond the edge.
    GameObject* view = Panel("View", canvas, {0, 0}, {200, 200});
    view->AddComponent<Mask>()->SetShowMaskGraphic(false);
    GameObject* inside = Panel("Inside", view, {0, 0}, {50, 50});
    GameObject* straddling = Panel("Straddling", view, {100, 0}, {100, 100});
    Panel("Outside", view, {300, 0}, {50, 50});
    GameObject* clipOnly = Node("ClipOnly", canvas, {0, -400}, {100, 100});
    // This clip spans x 310 to 410 and its child 210 to 510, so 400 hits the child while 450 is on
    // it but clipped away.
    clipOnly->AddComponent<RectMask2D>();
    Panel("Wide", clipOnly, {0, 0}, {300, 50});
    app.Step();

    EXPECT_EQ(Hit({360, 640}), inside);
    EXPECT_EQ(Hit({440, 640}), straddling) << "the visible half of a straddling child";
    EXPECT_EQ(Hit({480, 640}), nullptr) << "its clipped half";
    EXPECT_EQ(NameOf(Hit({400, 240})), "Canvas/ClipOnly/Wide");
    EXPECT_EQ(Hit({450, 240}), nullptr);
    EXPECT_EQ(NameOf(Hit({340, 640})), "Canvas/View/Inside");
    EXPECT_EQ(NameOf(Hit({300, 640})), "Canvas/View") << "an undrawn mask graphic still takes hits";

    std::vector<UiDrawItem> items;
    UiSystem::Get().BuildDrawList(items);
    std::vector<std::string> drawn;
    for (const UiDrawItem& i : items)
        drawn.push_back(NameOf(i.graphic->gameObject()));
    // View is missing because its mask graphic is hidden, Outside because nothing of it is left
    // after clipping, and ClipOnly has no graphic to draw.
    EXPECT_EQ(drawn, (std::vector<std::string>{"Canvas/View/Inside", "Canvas/View/Straddling", "Canvas/ClipOnly/Wide"}));
    // The clip is the view's whole rectangle, not its overlap with the child, which would start at
    // x 410.
    EXPECT_EQ(items[1].clip, Rect::MinMax(260, 540, 460, 740));
}

TEST_F(EventSystemTest, DragThresholdFollowsTheScreenDensity)
{
    // The expected pixels fit 0.5 cm at 2.54 cm per inch with the fraction dropped: 0.5 * 320 /
    // 2.54 is 62.99 and gives 62, where rounding would give 63.
    struct Case {
        float dpi;
        int pixels;
    } cases[] = {{160, 31}, {320, 62}, {480, 94}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        Screen::Set(720, 1280, c.dpi);
        EXPECT_EQ(EventSystem::current().pixelDragThreshold(), c.pixels);
        EXPECT_EQ(EventSystem::DragThresholdForDensity(0.5f, c.dpi), c.pixels);

        GameObject* canvas = MakeCanvas("Canvas");
        GameObject* area = Panel("Area", canvas, {0, 0}, {700, 700});
        std::vector<std::string> log;
        area->AddComponent<Recorder>()->log = &log;
        app.Step();
        Down({100, 640});
        // At 160 dpi this is x 130, 30 pixels from the press, and the next move goes to 131. The
        // drag must therefore begin when the distance reaches the threshold, not when it passes
        // it.
        MoveTo({100.0f + static_cast<float>(c.pixels) - 1.0f, 640});
        EXPECT_EQ(std::count(log.begin(), log.end(), "Area begin-drag"), 0) << "one pixel short";
        MoveTo({100.0f + static_cast<float>(c.pixels), 640});
        EXPECT_EQ(std::count(log.begin(), log.end(), "Area begin-drag"), 1);
        Up({100.0f + static_cast<float>(c.pixels), 640});
        Destroy(canvas);
        app.Step();
    }
    // A value set by hand wins over the computed one, which is 94 at the density of the last
    // round.
    EventSystem::current().SetPixelDragThreshold(5);
    EXPECT_EQ(EventSystem::current().pixelDragThreshold(), 5);
}

TEST_F(EventSystemTest, AClickIsNeverDeliveredToAWidgetGoneBeforeTheRelease)
{
    struct Case {
        const char* what;
        std::function<void(Button*)> betweenPressAndRelease;
        const char* refusal; // empty: refused silently by the widget itself
    } cases[] = {
        {"destroyed", [](Button* b) { Destroy(b->gameObject()); }, "destroyed before the release"},
        {"hidden", [](Button* b) { b->gameObject()->SetActive(false); }, "hidden or destroyed"},
        {"parent hidden", [](Button* b) { b->gameObject()->parent()->SetActive(false); }, "hidden or destroyed"},
        {"component disabled", [](Button* b) { b->SetEnabled(false); }, "hidden or destroyed"},
        {"made non-interactable", [](Button* b) { b->SetInteractable(false); }, ""},
        {"covered", [](Button* b) { Stretched("Blocker", b->gameObject()->parent())->AddComponent<Image>(); },
         "covered by 'Canvas/Group/Blocker'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* canvas = MakeCanvas("Canvas");
        GameObject* group = Stretched("Group", canvas);
        int clicks = 0;
        Button* b = MakeButton("Button", group, {0, 0}, &clicks);
        app.Step();
        Down({360, 640});
        // The press has been handled and the release is not yet queued, so the release is the
        // first event to meet the changed button.
        c.betweenPressAndRelease(b);
        Up({360, 640});
        EXPECT_EQ(clicks, 0);
        const auto& record = EventSystem::current().lastClick();
        // For the non-interactable button the click count is the whole check. In the other cases
        // the record must show no target and contain the given text.
        if (*c.refusal) {
            EXPECT_EQ(record.target.get(), nullptr);
            EXPECT_NE(record.refusal.find(c.refusal), std::string::npos) << record.refusal;
        }
        Destroy(canvas);
        app.Step();
    }
}

TEST_F(EventSystemTest, HandlersOnGameComponentsHearEventsInOrder)
{
    GameObject* canvas = MakeCanvas("Canvas");
    std::vector<std::string> log;
    GameObject* card = Panel("Card", canvas, {0, 0}, {300, 300});
    card->AddComponent<Recorder>()->log = &log;
    GameObject* label = Panel("Label", card, {0, 0}, {100, 50});
    app.Step();

    // Makes sure the pointer meets the label; if it met the card directly, bubbling would not be
    // tested.
    ASSERT_EQ(Hit({360, 640}), label);
    Down({360, 640});
    Up({360, 640});
    // Events bubble from the label (no handlers) to the card.
    EXPECT_EQ(log, (std::vector<std::string>{"Card enter", "Card down", "Card init-drag", "Card up", "Card click",
                                             "Card exit"}));
    log.clear();
    // The moves add up to 40, 80 and 90 pixels. The begin and the first drag come in the same
    // frame, and that drag reports its frame's 40, not the 80 travelled. The release frame has no
    // movement, hence end-drag 0.
    EXPECT_TRUE(ui.Drag("Canvas/Card", std::vector<Vector2>{{40, 0}, {40, 0}, {10, 0}}));
    // 40 is under the 62 px threshold at 320 dpi; the drag begins at 80. The
    // card handles both the click and the drag, and a press that became a
    // drag never clicks. The release comes in a frame of its own.
    EXPECT_EQ(log, (std::vector<std::string>{"Card enter", "Card down", "Card init-drag", "Card begin-drag",
                                             "Card drag 40", "Card drag 10", "Card up", "Card end-drag 0",
                                             "Card exit"}));
    EXPECT_EQ(EventSystem::current().lastClick().refusal, "the press became a drag");
}

TEST_F(EventSystemTest, ADragTakesThePressAwayFromAButtonBelowTheDragHandler)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* list = Panel("List", canvas, {0, 0}, {600, 600});
    std::vector<std::string> log;
    // The recorder's drag interfaces make the list a drag handler, which can claim a press that
    // started on the row.
    list->AddComponent<Recorder>()->log = &log;
    int clicks = 0;
    MakeButton("Row", list, {0, 0}, &clicks);
    app.Step();
    Down({360, 640});
    MoveTo({360, 740});
    Up({360, 740});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(EventSystem::current().lastClick().refusal, "the press became a drag");
    // A press that stays under the threshold is still a click.
    Down({360, 640});
    MoveTo({380, 640});
    Up({380, 640});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, OnePointerDrivesTheUi)
{
    GameObject* canvas = MakeCanvas("Canvas");
    int left = 0, right = 0;
    MakeButton("Left", canvas, {-200, 0}, &left);
    MakeButton("Right", canvas, {200, 0}, &right);
    app.Step();
    Input::QueuePointerDown(0, {160, 640});
    app.Step();
    // The second finger presses and releases while the first is held. The first must still click
    // afterwards, so ignoring a finger must not end the press in progress.
    Input::QueuePointerDown(1, {560, 640});
    app.Step();
    Input::QueuePointerUp(1, {560, 640});
    app.Step();
    Input::QueuePointerUp(0, {160, 640});
    app.Step();
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 0) << "a second finger is ignored while the first is down";
}

TEST_F(EventSystemTest, PollingHelpersSeeOnlyThisFrame)
{
    Input::QueuePointerDown(0, {10, 10});
    app.Step();
    EXPECT_TRUE(EventSystem::PrimaryPointerPressedThisFrame());
    app.Step();
    EXPECT_FALSE(EventSystem::PrimaryPointerPressedThisFrame());
    Input::QueuePointerDown(1, {20, 20});
    app.Step();
    EXPECT_FALSE(EventSystem::PrimaryPointerPressedThisFrame()) << "another finger was already down";
    // No key release is queued, so the second step shows that a held key is not reported again.
    Input::QueueKey(KeyCode::Escape, true);
    app.Step();
    EXPECT_TRUE(EventSystem::BackKeyDownThisFrame());
    app.Step();
    EXPECT_FALSE(EventSystem::BackKeyDownThisFrame());
}

TEST_F(EventSystemTest, DrawListFollowsCanvasAndSiblingOrder)
{
    // Top is created first but has the higher order, so creation order would give a different
    // list. Drawing runs from back to front, with a parent before its children.
    GameObject* top = MakeCanvas("Top", 5);
    Panel("T1", top);
    GameObject* bottom = MakeCanvas("Bottom", 0);
    GameObject* b1 = Panel("B1", bottom);
    Panel("B2", b1);
    Panel("B3", bottom)->GetComponent<Image>()->SetEnabled(false);
    Panel("B4", bottom)->SetActive(false);
    app.Step();
    std::vector<UiDrawItem> items;
    UiSystem::Get().BuildDrawList(items);
    std::vector<std::string> names;
    for (const UiDrawItem& i : items)
        names.push_back(i.graphic->name());
    EXPECT_EQ(names, (std::vector<std::string>{"B1", "B2", "T1"}));
}
