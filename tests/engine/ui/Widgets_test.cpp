/*
 * Runs UI widgets inside a headless application and checks what they report, tint and draw. A test
 * builds a small tree under `canvas`, often binds handlers that write into local counters or logs,
 * then acts by calling setters, by queuing pointer events at screen pixels, or by asking the
 * driver `ui` to act on a node by its path. Queued input takes effect in `app.Step()`, so a step
 * must come between queuing and checking. The toggle and slider tables run their rows on one
 * widget, so a row starts from the state the row before it left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestScene.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/DragTrigger.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/VerticalLayoutGroup.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"
#include "engine/ui/UiModelHolder.hpp"
#include "engine/ui/UiSystem.hpp"

using namespace engine;

namespace {

class WidgetTest : public uitest::UiScene {
protected:
    // Initialised after the base class members, so the application already exists when this first
    // object is created.
    GameObject* canvas = MakeCanvas("Canvas");
};

// A list row the way screens write them: handlers bound in the scene, one of
// them with an argument.
class Row : public Component {
public:
    int selected = 0;
    // Starts at a value no test passes as a slot, so a handler that never ran shows up.
    int chosen = -1;
    GameObject* picked = nullptr;
    void OnClick_Select() { ++selected; }
    void OnChoose(int slot) { chosen = slot; }
    void OnPick(GameObject* go) { picked = go; }
};

} // namespace

TEST_F(WidgetTest, ToggleGroupTurnsTheOldOneOffBeforeTheNewOneOn)
{
    GameObject* groupNode = Node("Tabs", canvas, {0, 0}, {600, 100});
    auto* group = groupNode->AddComponent<ToggleGroup>();
    std::vector<std::string> log;
    Toggle* toggles[3];
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        // Centres land at x -200, 0 and 200; with a width of 150 that leaves gaps of 50, so a
        // click on one toggle cannot hit its neighbour.
        GameObject* t = Panel(names[i], groupNode, {-200.0f + 200.0f * i, 0}, {150, 80});
        toggles[i] = t->AddComponent<Toggle>();
        GameObject* check = Panel("Check", t, {}, {20, 20});
        toggles[i]->SetGraphic(check->GetComponent<Image>());
        // A goes on before it joins the group and before its handler is bound, so the group starts
        // with one toggle on and nothing in the log.
        if (i == 0)
            toggles[i]->SetIsOnWithoutNotify(true);
        toggles[i]->SetGroup(group);
        toggles[i]->onValueChanged().Bind(toggles[i], [&log](Toggle& self, bool on) {
            log.push_back(self.name() + (on ? ":on" : ":off"));
        });
    }
    app.Step();

    // Rows depend on their order. The toggle that is on goes A, B, C, C, none, A, none, and
    // `expected` lists only the events that the row itself causes, in the order they fire.
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> expected;
        const char* on; // the toggle on afterwards, "" for none
    } steps[] = {
        {"click B", [&] { EXPECT_TRUE(ui.Toggle("Canvas/Tabs/B")); }, {"A:off", "B:on"}, "B"},
        {"C from code", [&] { toggles[2]->SetIsOn(true); }, {"B:off", "C:on"}, "C"},
        {"click the one on", [&] { EXPECT_TRUE(ui.Toggle("Canvas/Tabs/C")); }, {}, "C"},
        {"switch off allowed", [&] {
             // From here a click on the lit toggle may turn it off; the row before shows the same
             // click changing nothing while this is not allowed.
             group->SetAllowSwitchOff(true);
             EXPECT_TRUE(ui.Toggle("Canvas/Tabs/C"));
         }, {"C:off"}, ""},
        {"quietly on", [&] { toggles[0]->SetIsOnWithoutNotify(true); }, {}, "A"},
        {"all off", [&] {
             // Switching off is forbidden again first, which shows that `SetAllTogglesOff` clears
             // the group regardless of that setting, and still notifies.
             group->SetAllowSwitchOff(false);
             group->SetAllTogglesOff();
         }, {"A:off"}, ""},
    };
    for (const Step& s : steps) {
        log.clear();
        s.act();
        EXPECT_EQ(log, s.expected) << s.what;
        Toggle* on = group->FirstActiveToggle();
        // A null toggle becomes an empty string, which matches the "" that stands for none in the
        // table.
        EXPECT_EQ(on ? on->name() : std::string(), s.on) << s.what;
        EXPECT_LE(group->CountOn(), 1);
        // The check mark has to agree with the state after quiet changes too, and without a step
        // in between when the change came from code.
        for (Toggle* t : toggles)
            EXPECT_EQ(t->graphic()->rendererAlpha(), t->isOn() ? 1.0f : 0.0f) << s.what;
    }
}

TEST_F(WidgetTest, ColourStatesTintTheTargetGraphic)
{
    int clicks = 0;
    Button* b = MakeButton("Button", canvas, {0, 0}, &clicks);
    ColorBlock colours;
    colours.normalColor = Color::FromBytes(150, 150, 150);
    colours.pressedColor = Color::white();
    colours.disabledColor = Color(0.5f, 0.5f, 0.5f, 0.5f);
    b->SetColors(colours);
    Graphic* g = b->targetGraphic();
    app.Step();
    EXPECT_EQ(g->tint(), colours.normalColor);
    // Pixel (360, 640) is the middle of the 720x1280 screen, where a button at the canvas centre
    // lies.
    Input::QueuePointerDown(0, {360, 640});
    app.Step();
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(g->tint(), Color::white());
    Input::QueuePointerUp(0, {360, 640});
    app.Step();
    EXPECT_EQ(g->tint(), colours.normalColor);
    EXPECT_EQ(clicks, 1);
    b->SetInteractable(false);
    // Read without a step, so the disabled tint must be applied inside `SetInteractable` itself.
    EXPECT_EQ(g->tint(), colours.disabledColor);
    // The graphic's own alpha of 1 times the tint's 0.5 gives 0.5: the tint is multiplied in when
    // rendering and not written to the colour.
    EXPECT_EQ(g->renderedColor().a, 0.5f);
    EXPECT_EQ(g->color(), Color::white()) << "the graphic's own colour is untouched";
}

TEST_F(WidgetTest, SliderClampsRoundsAndReportsChanges)
{
    GameObject* s = Panel("Volume", canvas, {0, 0}, {200, 40});
    auto* slider = s->AddComponent<Slider>();
    GameObject* fill = Stretched("Fill", s);
    slider->SetFillRect(Rt(fill));
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    std::vector<float> heard;
    slider->onValueChanged().Bind(slider, [&heard](Slider&, float v) { heard.push_back(v); });
    // Rows run in order on one slider. 3.6 rounds to 4 and is heard; 4.2 also rounds to 4, which
    // is no change, so nothing is heard; 25 is clamped to 10; the quiet set to 2 is not heard; and
    // half of the range gives 5.
    struct Case {
        std::function<void()> act;
        float value;
        std::vector<float> heard;
    } cases[] = {
        {[&] { slider->SetValue(3.6f); }, 4, {4}},
        {[&] { slider->SetValue(4.2f); }, 4, {}},
        {[&] { slider->SetValue(25); }, 10, {10}},
        {[&] { slider->SetValueWithoutNotify(2); }, 2, {}},
        {[&] { slider->SetNormalizedValue(0.5f); }, 5, {5}},
    };
    for (const Case& c : cases) {
        heard.clear();
        c.act();
        EXPECT_EQ(slider->value(), c.value);
        EXPECT_EQ(heard, c.heard);
        // The fill grows by moving its right anchor to the normalized value, for example 0.4 when
        // the value is 4 of 10. This must hold after a quiet set as well.
        EXPECT_NEAR(Rt(fill)->anchorMax().x, c.value / 10.0f, 1e-6f);
    }
    app.Step();
    // Pressing at three quarters of the track, then dragging to its end.
    Input::QueuePointerDown(0, {410, 640});
    // The track is 200 wide around x 360, so it starts at 260 and the press at 410 gives (410 -
    // 260) / 200 = 0.75, or 7.5 of 10.
    app.Step();
    EXPECT_EQ(slider->value(), 8); // 7.5 rounds to even
    Input::QueuePointerUp(0, {410, 640});
    app.Step();
    // The drag starts at the slider's centre and its moves add up: 360 + 70 + 40 = 470, which is
    // past the track's end at 460, so the value stops at the maximum.
    EXPECT_TRUE(ui.Drag("Canvas/Volume", std::vector<Vector2>{{70, 0}, {40, 0}}));
    EXPECT_EQ(slider->value(), 10);
}

TEST_F(WidgetTest, BoundHandlersOfACopyCallTheCopy)
{
    GameObject* tpl = Node("Template", canvas, {0, 300}, {300, 100});
    Row* row = tpl->AddComponent<Row>();
    Button* select = MakeButton("Select", tpl, {-80, 0}, nullptr, {100, 80});
    select->onClick().Bind(row, &Row::OnClick_Select);
    Button* option = MakeButton("Option", tpl, {80, 0}, nullptr, {100, 80});
    option->onClick().Bind(row, &Row::OnChoose, 7);
    // A second handler on the same event, whose argument is the root of the tree being copied. One
    // click on Option must run both handlers.
    option->onClick().Bind(row, &Row::OnPick, tpl);
    int subscribed = 0;
    // `Subscribe` takes a bare callable with no target component, so a copy has nothing to point
    // it at, unlike the `Bind` calls above.
    Connection c = select->onClick().Subscribe([&] { ++subscribed; });

    // Must exist before `Instantiate`, or errors logged during the copying would not be counted.
    LogCapture log;
    GameObject* copy = Instantiate(tpl, canvas->transform());
    EXPECT_EQ(log.Count("", LogLevel::Error), 0) << "every widget copies";
    // The driver finds nodes by name, so the copy needs a name of its own. It is also moved to y
    // -300, well clear of the template at y 300, so that clicks reach the intended buttons.
    copy->SetName("Copy");
    static_cast<RectTransform*>(copy->transform())->SetAnchoredPosition({0, -300});
    Row* copiedRow = copy->GetComponent<Row>();
    app.Step();

    EXPECT_TRUE(ui.Click("Canvas/Copy/Select"));
    EXPECT_TRUE(ui.Click("Canvas/Copy/Option"));
    EXPECT_EQ(copiedRow->selected, 1);
    EXPECT_EQ(copiedRow->chosen, 7);
    EXPECT_EQ(copiedRow->picked, copy) << "an argument inside the copy points at the copy";
    // The clicks so far went to the copy only, so the template's row must still hold its starting
    // values.
    EXPECT_EQ(row->selected, 0);
    EXPECT_EQ(row->picked, nullptr);
    EXPECT_EQ(subscribed, 0) << "subscriptions stay with the original";
    EXPECT_TRUE(ui.Click("Canvas/Template/Select"));
    EXPECT_EQ(row->selected, 1);
    EXPECT_EQ(subscribed, 1);

    // A destroyed target is skipped; the button itself still works.
    Destroy(copiedRow);
    EXPECT_TRUE(ui.Click("Canvas/Copy/Select"));
}

TEST_F(WidgetTest, EveryWidgetSurvivesACopy)
{
    GameObject* tpl = Node("Template", canvas);
    // The fold over the comma operator runs left to right, so the parts are named Part0, Part1 and
    // so on in the order of the type list. Each type gets a node to itself, which keeps one widget
    // from affecting how another copies.
    auto addParts = [&]<class... T>() {
        int n = 0;
        (Node("Part" + std::to_string(n++), tpl)->AddComponent<T>(), ...);
    };
    // Coverage comes from this list alone: a new widget type is tested for copying only once it is
    // added here.
    addParts.operator()<Image, Text, Button, Toggle, ToggleGroup, Slider, ScrollRect, Mask, RectMask2D,
                        GridLayoutGroup, HorizontalLayoutGroup, VerticalLayoutGroup, LayoutElement,
                        ContentSizeFitter, DragTrigger, UiModelHolder, Canvas, CanvasScaler>();
    LogCapture log;
    GameObject* copy = Instantiate(tpl, canvas->transform());
    EXPECT_EQ(log.Count("", LogLevel::Error), 0) << "a widget that cannot be copied is dropped from clones";
    // Comparing component counts over the whole tree also catches a widget that was dropped
    // without an error in the log.
    EXPECT_EQ(copy->GetComponentsInChildren<Component>().size(), tpl->GetComponentsInChildren<Component>().size());
}

TEST_F(WidgetTest, FilledImagesShowTheRightPart)
{
    Image* img = Panel("Gauge", canvas, {0, 0}, {100, 40})->GetComponent<Image>();
    img->SetType(Image::Type::Filled);
    using P = std::vector<Vector2>;
    // Polygons are in local units around the centre, so the 100x40 image spans x -50 to 50 and y
    // -20 to 20. A quarter from the left ends at -50 + 25 = -25. Radial fills begin with the
    // centre point and then follow the outline from the origin side: a clockwise quarter from the
    // top covers the upper right corner. Amount 0 gives no points, and amount 1 gives the plain
    // rectangle without a centre point.
    struct Case {
        Image::FillMethod method;
        Image::FillOrigin origin;
        bool clockwise;
        float amount;
        P polygon;
    } cases[] = {
        {Image::FillMethod::Horizontal, Image::FillOrigin::Left, true, 0.25f, {{-50, -20}, {-50, 20}, {-25, 20}, {-25, -20}}},
        {Image::FillMethod::Horizontal, Image::FillOrigin::Right, true, 0.5f, {{0, -20}, {0, 20}, {50, 20}, {50, -20}}},
        {Image::FillMethod::Vertical, Image::FillOrigin::Top, true, 0.25f, {{-50, 10}, {-50, 20}, {50, 20}, {50, 10}}},
        {Image::FillMethod::Radial360, Image::FillOrigin::Top, true, 0.25f, {{0, 0}, {0, 20}, {50, 20}, {50, 0}}},
        {Image::FillMethod::Radial360, Image::FillOrigin::Bottom, false, 0.5f, {{0, 0}, {0, -20}, {50, -20}, {50, 20}, {0, 20}}},
        {Image::FillMethod::Radial360, Image::FillOrigin::Left, true, 0.0f, {}},
        {Image::FillMethod::Radial360, Image::FillOrigin::Left, true, 1.0f, {{-50, -20}, {-50, 20}, {50, 20}, {50, -20}}},
    };
    // Shared by all rows, so `FillPolygon` has to replace the contents: the empty row follows one
    // that left five points.
    P out;
    for (const Case& c : cases) {
        img->SetFillMethod(c.method);
        img->SetFillOrigin(c.origin);
        img->SetFillClockwise(c.clockwise);
        img->SetFillAmount(c.amount);
        img->FillPolygon(out);
        // Stops the test on a size mismatch, since the loop below indexes both polygons with the
        // same `i`.
        ASSERT_EQ(out.size(), c.polygon.size()) << static_cast<int>(c.method) << " " << c.amount;
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_NEAR(out[i].x, c.polygon[i].x, 1e-3f) << i;
            EXPECT_NEAR(out[i].y, c.polygon[i].y, 1e-3f) << i;
        }
    }
    img->SetFillAmount(1.7f);
    EXPECT_EQ(img->fillAmount(), 1.0f);
    // NaN fails every comparison, so an ordinary clamp would let it through; it has to end up as
    // 0.
    img->SetFillAmount(std::nanf(""));
    EXPECT_EQ(img->fillAmount(), 0.0f);
}

TEST_F(WidgetTest, ModelHolderTurnsItsModelAndLetsItGo)
{
    GameObject* slot = Node("Slot", canvas, {0, 0}, {300, 300});
    auto* holder = slot->AddComponent<UiModelHolder>();
    GameObject* shelf = GameObject::Create("Shelf");
    GameObject* model = GameObject::Create("Vehicle", shelf->transform());
    // Starts inactive and with a scale other than 1, to show that `SetModel` activates the model
    // and keeps its local scale through the change of parent.
    model->SetActive(false);
    model->transform()->SetLocalScale({80, 80, 80});
    holder->SetModel(model);
    EXPECT_TRUE(model->activeSelf());
    EXPECT_EQ(model->transform()->parent(), slot->transform());
    EXPECT_EQ(model->transform()->localScale(), Vector3(80, 80, 80));
    holder->RotateAboutUp(100);
    // Turns add up: 100 + 125 = 225 degrees.
    holder->RotateAboutUp(125);
    EXPECT_NEAR(holder->worldYaw(), 225.0f, 1e-3f);
    app.Step();
    std::vector<UiDrawItem> items;
    UiSystem::Get().BuildDrawList(items);
    // The slot has no graphic of its own, so the held model is the single thing to draw.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].model, holder);

    model->transform()->SetParent(shelf->transform(), false); // the run takes it back
    // Asked right after the change of parent with no step between, so the holder must notice the
    // loss by itself and report a yaw of 0.
    EXPECT_EQ(holder->model(), nullptr);
    EXPECT_EQ(holder->worldYaw(), 0.0f);
}

// A slider follows the pointer from the press, with no jump at the drag
// threshold: every move under it already sets the value.
TEST_F(WidgetTest, SliderFollowsThePointerFromThePress)
{
    GameObject* s = Panel("Volume", canvas, {0, 0}, {200, 40});
    auto* slider = s->AddComponent<Slider>();
    slider->SetFillRect(Rt(Stretched("Fill", s)));
    std::vector<float> heard;
    slider->onValueChanged().Bind(slider, [&heard](Slider&, float v) { heard.push_back(v); });
    app.Step();
    // The track runs from x 260 to 460.
    Input::QueuePointerDown(0, {360, 640});
    app.Step();
    // One step per move, so that each position yields its own value: 370 gives 110 / 200 = 0.55,
    // then 380 gives 0.6 and 400 gives 0.7.
    for (float x : {370.0f, 380.0f, 400.0f}) {
        Input::QueuePointerMove(0, {x, 640});
        app.Step();
    }
    Input::QueuePointerUp(0, {400, 640});
    app.Step();
    // Four values for one press and three moves: the release at the last position must not report
    // 0.7 again.
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 0.55f, 0.6f, 0.7f}));
    EXPECT_TRUE(ui.Drag("Canvas/Volume", std::vector<Vector2>{{-30, 0}}));
    // From the centre at 360 to 330 is (330 - 260) / 200 = 0.35.
    EXPECT_FLOAT_EQ(slider->value(), 0.35f);
}

// Spinning vehicles are checked by their world angles: of the model a holder
// shows, or of any 3D node by its path.
TEST_F(WidgetTest, TheDriverReadsWorldAnglesOfAHeldModelOrA3DNode)
{
    GameObject* slot = Node("Slot", canvas, {0, 0}, {300, 300});
    auto* holder = slot->AddComponent<UiModelHolder>();
    holder->SetModel(GameObject::Create("Vehicle"));
    // Read back below as 225, because yaw is reported in the range of a full positive turn: -135 +
    // 360.
    holder->RotateAboutUp(-135);
    Node("Empty", canvas, {0, 0}, {10, 10})->AddComponent<UiModelHolder>();
    GameObject* turner = GameObject::Create("Turner", canvas->transform());
    // 370 degrees reads back as 10 after one full turn is taken off.
    turner->transform()->SetEulerAngles({10, 370, 0});

    EXPECT_NEAR(*ui.WorldYaw("Canvas/Slot"), 225.0f, 1e-3f);
    // The held model is a child of the slot, so its own path gives the same angle as the holder's.
    EXPECT_NEAR(*ui.WorldYaw("Canvas/Slot/Vehicle"), 225.0f, 1e-3f);
    const Vector3 held = *ui.EulerAngles("Canvas/Slot");
    EXPECT_NEAR(held.x, 0.0f, 1e-3f);
    EXPECT_NEAR(held.y, 225.0f, 1e-3f);
    const Vector3 turned = *ui.EulerAngles("Canvas/Turner");
    EXPECT_NEAR(turned.x, 10.0f, 1e-3f);
    EXPECT_NEAR(turned.y, 10.0f, 1e-3f);
    EXPECT_NEAR(turned.z, 0.0f, 1e-3f);
    // Failed lookups carry a reason in place of a value, and the exact wording is part of what is
    // checked.
    EXPECT_EQ(ui.WorldYaw("Canvas/Empty").reason, "'Canvas/Empty' holds no model");
    EXPECT_EQ(ui.EulerAngles("Canvas/Gone").reason, "missing: 'Canvas' has no child 'Gone'");
}
