/*
 * Checks how anchors, pivots, offsets and parents turn into screen rectangles, and how values
 * written by code read back. The parameterized test sets up a screen and an application for each
 * shape, while the fixture tests share a 720x1280 scene. Many checks read straight after a write
 * with no frame between, but the screen places of copied and reparented nodes are measured after a
 * step, which runs the layout pass. Screen rectangles are measured from the bottom left, y up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestScene.hpp"

using namespace engine;
using uitest::UiScene;

namespace {

struct ScreenShape {
    const char* name;
    int width, height;
    // Expected screen rectangles (x0, y0, x1, y1) of the three probes.
    Rect topRight, bottomCentre, inset;
};

void ExpectRect(const Rect& actual, const Rect& expected, const char* what)
{
    EXPECT_NEAR(actual.xMin(), expected.xMin(), 1e-3f) << what;
    EXPECT_NEAR(actual.yMin(), expected.yMin(), 1e-3f) << what;
    EXPECT_NEAR(actual.xMax(), expected.xMax(), 1e-3f) << what;
    EXPECT_NEAR(actual.yMax(), expected.yMax(), 1e-3f) << what;
}

// GoogleTest finds this function through the argument's namespace, so it must stay beside
// ScreenShape. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const ScreenShape& s, std::ostream* os) { *os << s.name; }

class AnchorLayout : public ::testing::TestWithParam<ScreenShape> {};

} // namespace

// Canvases match the reference width (720 units): the scale is width / 720.
TEST_P(AnchorLayout, AnchorsAndPivotsFollowTheScreen)
{
    const ScreenShape& s = GetParam();
    // Set before the application exists and undone after it is gone, since locals are destroyed in
    // reverse order.
    uitest::ScreenScope screen(s.width, s.height, 320.0f);
    Application app;
    GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<Canvas>();
    auto make = [&](const char* name) {
        return static_cast<RectTransform*>(GameObject::Create<RectTransform>(name, canvas->transform())->transform());
    };
    RectTransform* topRight = make("TopRight");
    topRight->SetAnchors({1, 1}, {1, 1});
    topRight->SetPivot({1, 1});
    topRight->SetSizeDelta({200, 100});
    topRight->SetAnchoredPosition({-20, -30});
    RectTransform* bottom = make("Bottom");
    bottom->SetAnchors({0.5f, 0}, {0.5f, 0});
    bottom->SetPivot({0.5f, 0});
    bottom->SetSizeDelta({300, 60});
    bottom->SetAnchoredPositionY(40);
    RectTransform* inset = make("Inset");
    // With anchors at opposite corners the offsets are distances from the parent's edges, so the
    // size follows the screen. The two probes above have their anchors in one point and keep their
    // size in canvas units.
    inset->SetAnchors({0, 0}, {1, 1});
    inset->SetOffsetMin({10, 20});
    inset->SetOffsetMax({-10, -20});
    app.Step();

    ExpectRect(topRight->ScreenRect(), s.topRight, "top right");
    ExpectRect(bottom->ScreenRect(), s.bottomCentre, "bottom centre");
    ExpectRect(inset->ScreenRect(), s.inset, "inset");
    // These values are in canvas units, so the same numbers hold on each screen whatever its
    // scale.
    EXPECT_NEAR(topRight->anchoredPosition().x, -20.0f, 1e-4f);
    EXPECT_NEAR(inset->offsetMin().y, 20.0f, 1e-3f);
    EXPECT_NEAR(inset->offsetMax().x, -10.0f, 1e-3f);
}

constexpr float kTablet = 1536.0f / 720.0f;
// In reference units the top-right probe ends at 720 - 20 = 700 and 1280 - 30 = 1250. The tall
// phone has a scale of 1.5, so there it ends at 1080 - 30 = 1050 and 2340 - 45 = 2295: edges
// follow the real screen, while offsets and sizes follow its width.
const ScreenShape kShapes[] = {
    {"Reference", 720, 1280, Rect::MinMax(500, 1150, 700, 1250), Rect::MinMax(210, 40, 510, 100),
     Rect::MinMax(10, 20, 710, 1260)},
    {"TallPhone", 1080, 2340, Rect::MinMax(750, 2145, 1050, 2295), Rect::MinMax(315, 60, 765, 150),
     Rect::MinMax(15, 30, 1065, 2310)},
    {"Tablet", 1536, 2048,
     Rect::MinMax(1536 - 220 * kTablet, 2048 - 130 * kTablet, 1536 - 20 * kTablet, 2048 - 30 * kTablet),
     Rect::MinMax(768 - 150 * kTablet, 40 * kTablet, 768 + 150 * kTablet, 100 * kTablet),
     Rect::MinMax(10 * kTablet, 20 * kTablet, 1536 - 10 * kTablet, 2048 - 20 * kTablet)},
};

// The shape names become part of the test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Screens, AnchorLayout, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<ScreenShape>& i) { return std::string(i.param.name); });

TEST(CanvasScalerTest, BlendsWidthAndHeightInLogSpace)
{
    Application app;
    CanvasScaler* scaler = GameObject::Create<RectTransform>("Canvas")->AddComponent<CanvasScaler>();
    // The scale is (width / 720) to the power 1 - match, times (height / 1280) to the power match.
    // For 1440x640 at 0.5 that is the root of 2 times the root of 0.5, which is 1; a plain average
    // would give 1.25.
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    } cases[] = {
        {{1440, 1280}, 0.0f, 2.0f},             // twice as wide, width wins
        {{1440, 1280}, 1.0f, 1.0f},             // height wins
        {{1440, 1280}, 0.5f, std::sqrt(2.0f)},  // halfway in log space
        {{1440, 640}, 0.5f, 1.0f},              // twice as wide, half as high
        {{360, 640}, 0.3f, 0.5f},               // half of both
    };
    for (const Case& c : cases) {
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler->ComputeScaleFactor(c.screen), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
    }
    // A match of 7 is clamped to 1, whereas a reference size with a zero side is dropped whole and
    // the default stays.
    scaler->SetMatchWidthOrHeight(7.0f);
    EXPECT_EQ(scaler->matchWidthOrHeight(), 1.0f);
    scaler->SetReferenceResolution({0, 100}); // refused
    EXPECT_EQ(scaler->referenceResolution(), CanvasScaler::kReferenceResolution);
}

class RectTransformTest : public UiScene {};

TEST_F(RectTransformTest, ChildrenKeepTheirAnchoredPositionsWhenTheParentChanges)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* panel = Node("Panel", canvas, {0, 0}, {400, 200});
    RectTransform* corner = Rt(Node("Corner", panel, {}, {50, 50}));
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetAnchoredPosition({-5, -5});
    RectTransform* fill = Rt(Stretched("Fill", panel));
    RectTransform* grandChild = Rt(Node("Dot", fill->gameObject(), {}, {10, 10}));
    grandChild->SetAnchors({0, 0}, {0, 0});
    grandChild->SetAnchoredPosition({7, 9});

    // No frame is stepped from here on, so sizes and rectangles must be current as soon as they
    // are read.
    Rt(panel)->SetSizeDelta({600, 300});
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-5, -5));
    EXPECT_EQ(fill->size(), Vector2(600, 300));
    // The panel is centred on the 720x1280 canvas: its top right is at (660, 790).
    Rect r = corner->ScreenRect();
    EXPECT_NEAR(r.xMax(), 655.0f, 1e-3f);
    EXPECT_NEAR(r.yMax(), 785.0f, 1e-3f);
    EXPECT_NEAR(grandChild->ScreenRect().xMin(), 60.0f + 7.0f - 5.0f, 1e-3f); // centred pivot

    // Moving the pivot keeps the anchored position: the rectangle moves around it.
    Rt(panel)->SetPivot({0, 0});
    // The panel's bottom-left corner now lies on the canvas centre, so it spans x 360 to 960 and
    // the corner node ends 5 short of that.
    EXPECT_NEAR(Rt(panel)->ScreenRect().xMin(), 360.0f, 1e-3f);
    EXPECT_NEAR(corner->ScreenRect().xMax(), 955.0f, 1e-3f);
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsKeepsTheOtherAxis)
{
    GameObject* canvas = MakeCanvas("Canvas");
    RectTransform* bar = Rt(Stretched("Bar", canvas));
    bar->SetAnchors({0, 0.5f}, {1, 0.5f});
    bar->SetSizeDelta({-40, 80});
    // With anchors at both sides, the size delta is the difference from the parent's 720: -40
    // meant a width of 680, and 300 is stored as -420.
    bar->SetWidth(300);
    EXPECT_EQ(bar->size(), Vector2(300, 80));
    EXPECT_EQ(bar->sizeDelta().x, 300.0f - 720.0f);
    bar->SetHeight(23 * 4 + 42); // the score box's rule
    EXPECT_EQ(bar->size(), Vector2(300, 134));
}

TEST_F(RectTransformTest, LocalPositionWrittenByCodeReadsBackAsAnchoredPosition)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* holder = Node("Holder", canvas, {}, {500, 900});
    RectTransform* list = Rt(Node("List", holder, {}, {500, 2000}));
    list->SetAnchors({0.5f, 1}, {0.5f, 1});
    list->SetPivot({0.5f, 1});
    list->SetAnchoredPosition({0, 0});
    list->SetLocalPosition({0, -120, 0});
    // The anchor point is the holder's top edge, 450 above its centre.
    EXPECT_EQ(list->anchoredPosition(), Vector2(0, -570));
    list->SetAnchoredPositionY(-100);
    EXPECT_EQ(list->localPosition().y, 350.0f);
}

TEST_F(RectTransformTest, CopyUnderALargerParentIsPlacedByTheNextLayoutPass)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* small = Node("Small", canvas, {-200, 0}, {100, 100});
    GameObject* big = Node("Big", canvas, {200, 0}, {300, 300});
    GameObject* tpl = Stretched("Template", small);
    RectTransform* badge = Rt(Node("Badge", tpl, {}, {20, 20}));
    badge->SetAnchors({1, 1}, {1, 1});
    badge->SetAnchoredPosition({0, 0});

    GameObject* copy = Instantiate(tpl, big->transform());
    // The cast keeps a null pointer null, so the assertion below still catches a missing child.
    RectTransform* copiedBadge = static_cast<RectTransform*>(copy->transform()->Find("Badge"));
    ASSERT_NE(copiedBadge, nullptr);
    app.Step();
    // Big's top right corner is at (360 + 350, 640 + 150).
    Vector3 c = copiedBadge->TransformPoint({0, 0, 0});
    EXPECT_NEAR(c.x, 710.0f, 1e-3f);
    EXPECT_NEAR(c.y, 790.0f, 1e-3f);
    EXPECT_EQ(copiedBadge->anchoredPosition(), Vector2(0, 0));
}

TEST_F(RectTransformTest, RotatedAndScaledNodesHitTestInTheirOwnPlane)
{
    GameObject* canvas = MakeCanvas("Canvas");
    RectTransform* bar = Rt(Node("Bar", canvas, {0, 0}, {200, 20}));
    bar->SetLocalEulerAngles({0, 0, 90});
    bar->SetLocalScale({2, 1, 1});
    // Upright now: 20 wide, 400 high, centred on (360, 640).
    EXPECT_TRUE(bar->ContainsScreenPoint({360, 830}));
    EXPECT_FALSE(bar->ContainsScreenPoint({400, 640}));
    Vector2 local;
    // 100 pixels up the screen run along the turned bar's x axis, and its scale of 2 halves them
    // to 50.
    ASSERT_TRUE(bar->ScreenPointToLocalPoint({360, 740}, local));
    EXPECT_NEAR(local.x, 50.0f, 1e-3f);
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);
    // Edge-on: a quarter turn about y leaves no plane to hit.
    bar->SetLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(bar->ScreenPointToLocalPoint({360, 640}, local));
}

// A row pinned top-left at (10, -10) in a 200-wide list, moved or copied into a
// 400-wide one: it keeps its anchors, pivot, anchored position and size delta
// (read at once, and placed for the new parent by the layout pass); a move
// that keeps the world position takes the anchored position it lands on.
TEST_F(RectTransformTest, AMoveKeepingLocalValuesKeepsTheAnchors)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* narrow = Node("Narrow", canvas, {-200, 0}, {200, 200});
    GameObject* wide = Node("Wide", canvas, {200, 0}, {400, 400});
    auto makeRow = [&](const char* name) {
        RectTransform* row = Rt(Node(name, narrow, {}, {50, 20}));
        row->SetAnchors({0, 1}, {0, 1});
        row->SetPivot({0, 1});
        row->SetAnchoredPosition({10, -10});
        // The dot hangs on the row's right edge, so it shows whether children follow the row to
        // its new parent: 370 + 50 = 420.
        Rt(Node("Dot", row->gameObject(), {}, {4, 4}))->SetAnchors({1, 0}, {1, 0});
        return row;
    };
    RectTransform* tpl = makeRow("Template");
    RectTransform* moved = makeRow("Moved");
    RectTransform* kept = makeRow("Kept");
    app.Step();

    RectTransform* copy = Rt(Instantiate(tpl->gameObject(), wide->transform()));
    moved->SetParent(wide->transform(), false);
    const Vector3 keptWorld = kept->position();
    kept->SetParent(wide->transform(), true);
    for (RectTransform* rt : {copy, moved}) {
        EXPECT_EQ(rt->anchoredPosition(), Vector2(10, -10)) << rt->gameObject()->name();
        EXPECT_EQ(rt->anchorMin(), Vector2(0, 1));
        EXPECT_EQ(rt->pivot(), Vector2(0, 1));
        EXPECT_EQ(rt->sizeDelta(), Vector2(50, 20));
    }
    // Wide's top-left corner is at (360, 840); the narrow one's at (60, 740).
    EXPECT_EQ(kept->anchoredPosition(), Vector2(60 + 10 - 360, 740 - 10 - 840));
    app.Step();
    for (RectTransform* rt : {copy, moved}) {
        Rect r = rt->ScreenRect();
        EXPECT_NEAR(r.xMin(), 370.0f, 1e-3f) << rt->gameObject()->name();
        EXPECT_NEAR(r.yMax(), 830.0f, 1e-3f);
        EXPECT_EQ(rt->anchoredPosition(), Vector2(10, -10));
        // Its child stays pinned to its own corner.
        EXPECT_NEAR(Rt(rt->gameObject()->transform()->GetChild(0)->gameObject())->ScreenRect().center().x,
                    420.0f, 1e-3f);
    }
    // The layout pass must leave this row where it was, since its anchored position already
    // accounts for the new parent.
    EXPECT_NEAR(kept->position().x, keptWorld.x, 1e-3f);
    EXPECT_NEAR(kept->position().y, keptWorld.y, 1e-3f);
}
