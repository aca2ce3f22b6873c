#include <gtest/gtest.h>

#include <string>

#include "UiTestScene.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/Text.hpp"

using namespace engine;

namespace {

// Hides its own node when pressed: the click that follows has nowhere to go.
class HideOnPress : public Component, public IPointerDownHandler {
public:
    void OnPointerDown(const PointerEventData&) override { gameObject()->SetActive(false); }
};

class BackCounter : public Component {
public:
    int presses = 0;
    void Update() override { presses += EventSystem::BackKeyDownThisFrame() ? 1 : 0; }
};

class UiDriverTest : public uitest::UiScene {
protected:
    int plays = 0;

    UiDriverTest()
    {
        GameObject* main = MakeCanvas("Main");
        GameObject* menu = Stretched("Menu", main);
        MakeButton("Play", menu, {0, 200}, &plays);
        MakeButton("Settings", menu, {0, 0}, nullptr)->SetInteractable(false);
        MakeButton("Covered", menu, {0, -200}, nullptr);
        MakeButton("Vanish", menu, {0, -400}, nullptr)->gameObject()->AddComponent<HideOnPress>();
        GameObject* hidden = Stretched("Hidden", main);
        MakeButton("Inner", hidden, {0, 0}, nullptr);
        hidden->SetActive(false);
        Panel("Label", main, {-250, 500});
        MakeButton("Far", main, {2000, 0}, nullptr);
        GameObject* view = Node("View", main, {100, 500}, {100, 100});
        view->AddComponent<RectMask2D>();
        MakeButton("Clipped", view, {150, 0}, nullptr, {50, 50});
        GameObject* off = MakeCanvas("Off", 5);
        MakeButton("B", off, {0, 0}, nullptr);
        off->GetComponent<Canvas>()->SetEnabled(false);
        GameObject* popup = MakeCanvas("Popup", 10);
        Panel("Dialog", popup, {0, -200}, {300, 100});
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
        {"click", "Main/View/Clipped",
         "'Main/View/Clipped' takes no hit at (610, 1140) (clipped by a mask, or no raycast target)"},
        {"click", "Main/Menu/Vanish",
         "the click on 'Main/Menu/Vanish' was not delivered: 'Main/Menu/Vanish' was hidden or destroyed before "
         "the release"},
        {"toggle", "Main/Menu/Play", "'Main/Menu/Play' is not a toggle"},
        {"drag", "Main/Menu/Play", "'Main/Menu/Play' has nothing that takes a drag"},
    };
    for (const Case& c : cases) {
        std::string action = c.action;
        UiCheck r = action == "click"    ? ui.Click(c.path)
                    : action == "toggle" ? ui.Toggle(c.path)
                                         : ui.Drag(c.path, std::vector<Vector2>{{100, 0}});
        EXPECT_FALSE(r) << c.path;
        EXPECT_EQ(r.reason, c.reason);
    }
    EXPECT_EQ(plays, 0);
    UiCheck ok = ui.Click("Main/Menu/Play");
    EXPECT_TRUE(ok) << ok;
    EXPECT_EQ(plays, 1);
}

TEST_F(UiDriverTest, ReadsWidgetsByPath)
{
    GameObject* main = GameObject::Find("Main");
    GameObject* label = main->transform()->Find("Label")->gameObject();
    Destroy(label->GetComponent<Image>());
    auto* text = label->AddComponent<Text>();
    text->SetText("<color=#FFD800>HA</color>PPY");
    text->SetColor(Color::FromBytes(255, 255, 255, 100));
    Image* gauge = main->transform()->Find("Menu/Play")->gameObject()->GetComponent<Image>();
    gauge->SetType(Image::Type::Filled);
    gauge->SetFillAmount(0.4f);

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
    EXPECT_EQ(counter->presses, 2);
    EXPECT_TRUE(ui.TapAt({360, 840}));
    EXPECT_EQ(plays, 1);
}
