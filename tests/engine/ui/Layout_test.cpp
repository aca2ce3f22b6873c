/*
 * Lays out rows, columns and grids under a canvas and compares where the children land with
 * positions worked out by hand. Changes are picked up by the layout at the next step, so a test
 * sets up, steps, then measures through Inset, which gives distances from the parent's top-left
 * corner. Tests with a table of cases build a fresh group per case under the fixture's canvas and
 * destroy it afterwards. Others check when a layout runs: after a relevant change, not on idle
 * frames, and before end-of-frame routines.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/VerticalLayoutGroup.hpp"

using namespace engine;

namespace {

// A child's top-left corner measured from its parent's top-left corner, y down:
// the coordinates layout groups work in.
Vector2 Inset(RectTransform* child)
{
    // The local position runs from pivot to pivot and each rect is measured from its own pivot, so
    // their sum gives the child's edges in the parent's space. In a 400x400 parent, with both
    // pivots centred, a 100x50 child at (-140, 145) has its left edge at -190 and its top at 170:
    // an inset of (10, 30). Scale is not taken into account.
    RectTransform* parent = child->parentRect();
    Rect pr = parent->rect();
    Rect cr = child->rect();
    Vector3 lp = child->localPosition();
    return {lp.x + cr.xMin() - pr.xMin(), pr.yMax() - (lp.y + cr.yMax())};
}

void ExpectInsets(const std::vector<RectTransform*>& children, const std::vector<Vector2>& expected)
{
    // A failed ASSERT leaves this helper, not the calling test. It keeps the loop from indexing
    // past the shorter list.
    ASSERT_EQ(children.size(), expected.size());
    for (size_t i = 0; i < children.size(); ++i) {
        Vector2 got = Inset(children[i]);
        EXPECT_NEAR(got.x, expected[i].x, 1e-3f) << "child " << i;
        EXPECT_NEAR(got.y, expected[i].y, 1e-3f) << "child " << i;
    }
}

class LayoutTest : public uitest::UiScene {
protected:
    // Made while the fixture is constructed, so it is enabled before any canvas a test adds; the
    // test of equal sort orders relies on that.
    GameObject* canvas = MakeCanvas("Canvas");

    // `count` children of `size`; the one at `inactiveAt` is hidden.
    std::vector<RectTransform*> Children(GameObject* parent, int count, Vector2 size, int inactiveAt,
                                         RectTransform** inactive)
    {
        std::vector<RectTransform*> active;
        for (int i = 0; i < count; ++i) {
            GameObject* c = Panel("Child" + std::to_string(i), parent, {}, size);
            // The hidden child goes out through the pointer and not into the result, so result
            // indices match the expected positions. With -1 no child is hidden and the pointer's
            // target is not written.
            if (i == inactiveAt) {
                c->SetActive(false);
                *inactive = Rt(c);
            } else {
                active.push_back(Rt(c));
            }
        }
        return active;
    }
};

struct GridCase {
    const char* name;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    GridLayoutGroup::Constraint constraint;
    int count;
    TextAnchor alignment;
    std::vector<Vector2> insets;
};

} // namespace

// A 400x400 grid, padding left 10, right 20, top 30, bottom 40, cells of
// 100x50 with spacing (5, 8): pitch 105 across, 58 down. Five active children
// and a hidden one between them.
TEST_F(LayoutTest, GridPlacesActiveChildrenFromItsStartCorner)
{
    using G = GridLayoutGroup;
    // Padding leaves 370 units across: three cells with gaps take 310, four would need 415, so
    // flexible rows hold three. LowerRight fills the same 3 by 2 block from its other end, while
    // the alignment keeps that block at the upper left. The centred block is 205 by 166 in a space
    // of 370 by 330, so it starts at 10 + 165 / 2 = 92.5 and 30 + 164 / 2 = 112.
    const GridCase cases[] = {
        {"upper left, rows of 3", G::Corner::UpperLeft, G::Axis::Horizontal, G::Constraint::Flexible, 0,
         TextAnchor::UpperLeft, {{10, 30}, {115, 30}, {220, 30}, {10, 88}, {115, 88}}},
        {"lower right", G::Corner::LowerRight, G::Axis::Horizontal, G::Constraint::Flexible, 0,
         TextAnchor::UpperLeft, {{220, 88}, {115, 88}, {10, 88}, {220, 30}, {115, 30}}},
        {"columns first, 2 rows", G::Corner::UpperLeft, G::Axis::Vertical, G::Constraint::FixedRowCount, 2,
         TextAnchor::UpperLeft, {{10, 30}, {10, 88}, {115, 30}, {115, 88}, {220, 30}}},
        {"2 columns, centred", G::Corner::UpperLeft, G::Axis::Horizontal, G::Constraint::FixedColumnCount, 2,
         TextAnchor::MiddleCenter, {{92.5f, 112}, {197.5f, 112}, {92.5f, 170}, {197.5f, 170}, {92.5f, 228}}},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* gridNode = Node(std::string("Grid ") + c.name, canvas, {}, {400, 400});
        auto* grid = gridNode->AddComponent<GridLayoutGroup>();
        grid->SetPadding({10, 20, 30, 40});
        grid->SetCellSize({100, 50});
        grid->SetSpacing({5, 8});
        grid->SetStartCorner(c.corner);
        grid->SetStartAxis(c.axis);
        grid->SetConstraint(c.constraint, c.count > 0 ? c.count : 1);
        grid->SetChildAlignment(c.alignment);
        RectTransform* hidden = nullptr;
        auto children = Children(gridNode, 6, {30, 30}, 2, &hidden);
        // The position and size differ from what a cell would give, so a layout that touched the
        // hidden child would show.
        hidden->SetAnchoredPosition({-77, 5});
        app.Step();
        ExpectInsets(children, c.insets);
        for (RectTransform* child : children)
            EXPECT_EQ(child->size(), Vector2(100, 50));
        EXPECT_EQ(hidden->anchoredPosition(), Vector2(-77, 5)) << "a hidden child is left alone";
        EXPECT_EQ(hidden->size(), Vector2(30, 30));
        Destroy(gridNode);
    }
}

TEST_F(LayoutTest, FitterSizesAGridToItsRows)
{
    GameObject* holder = Node("Holder", canvas, {}, {400, 10});
    auto* grid = holder->AddComponent<GridLayoutGroup>();
    grid->SetPadding({10, 20, 30, 40});
    grid->SetCellSize({100, 50});
    grid->SetSpacing({5, 8});
    holder->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    RectTransform* hidden = nullptr;
    Children(holder, 8, {10, 10}, 7, &hidden);
    app.Step();
    // Three columns fit in 400: seven children take three rows.
    EXPECT_NEAR(Rt(holder)->height(), 70 + 3 * 58 - 8, 1e-4f);
    // With this child shown and one more added there are nine, which still fit three rows; the
    // tenth opens a fourth.
    hidden->gameObject()->SetActive(true);
    Panel("Child8", holder);
    app.Step();
    EXPECT_NEAR(Rt(holder)->height(), 70 + 3 * 58 - 8, 1e-4f);
    Panel("Child9", holder);
    app.Step();
    EXPECT_NEAR(Rt(holder)->height(), 70 + 4 * 58 - 8, 1e-4f);
}

// A 600x100 row, padding left 10, right 20, top 5, bottom 15, spacing 10;
// children 100, 50, (hidden), (ignoring layout) and 120 wide, 40 high.
TEST_F(LayoutTest, HorizontalGroupSkipsHiddenAndIgnoredChildren)
{
    // The three placed children and two gaps take 290 of the 570 units inside the padding. Centred
    // they start at 10 + 280 / 2 = 150, right-aligned at 10 + 280 = 290. A child takes 40 of the
    // 80 units of inner height, hence y 5 + 20 = 25 in the middle and 5 + 40 = 45 at the bottom.
    struct Case {
        const char* name;
        TextAnchor alignment;
        bool controlWidth, expandWidth;
        std::vector<float> x, widths;
        float y;
    } cases[] = {
        {"packed left", TextAnchor::MiddleLeft, false, false, {10, 120, 180}, {100, 50, 120}, 25},
        {"packed centre", TextAnchor::MiddleCenter, false, false, {150, 260, 320}, {100, 50, 120}, 25},
        {"bottom right", TextAnchor::LowerRight, false, false, {290, 400, 460}, {100, 50, 120}, 45},
        // Sizes controlled and expanded: each takes a third of the 550 units left over.
        {"expanded", TextAnchor::UpperLeft, true, true, {10, 203.3333f, 396.6667f}, {183.3333f, 183.3333f, 183.3333f}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* row = Node(std::string("Row ") + c.name, canvas, {}, {600, 100});
        auto* h = row->AddComponent<HorizontalLayoutGroup>();
        h->SetPadding({10, 20, 5, 15});
        h->SetSpacing(10);
        h->SetChildAlignment(c.alignment);
        h->SetChildControlSize(c.controlWidth, false);
        h->SetChildForceExpand(c.expandWidth, false);
        std::vector<RectTransform*> placed;
        placed.push_back(Rt(Panel("A", row, {}, {100, 40})));
        placed.push_back(Rt(Panel("B", row, {}, {50, 40})));
        // Neither this child nor the ignored one may leave a gap or add spacing: packed left, C
        // follows B at 120 + 50 + 10 = 180.
        Panel("Hidden", row, {}, {70, 40})->SetActive(false);
        GameObject* ignored = Panel("Ignored", row, {33, 44}, {80, 40});
        ignored->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
        placed.push_back(Rt(Panel("C", row, {}, {120, 40})));
        app.Step();
        for (size_t i = 0; i < placed.size(); ++i) {
            EXPECT_NEAR(Inset(placed[i]).x, c.x[i], 1e-3f) << i;
            EXPECT_NEAR(Inset(placed[i]).y, c.y, 1e-3f) << i;
            EXPECT_NEAR(placed[i]->width(), c.widths[i], 1e-3f) << i;
        }
        EXPECT_EQ(Rt(ignored)->anchoredPosition(), Vector2(33, 44));
        Destroy(row);
    }
}

TEST_F(LayoutTest, VerticalGroupStacksInOrderOrReversed)
{
    GameObject* column = Node("Column", canvas, {}, {200, 600});
    auto* v = column->AddComponent<VerticalLayoutGroup>();
    v->SetPadding({0, 0, 10, 0});
    v->SetSpacing(5);
    std::vector<RectTransform*> items;
    for (int i = 0; i < 3; ++i) {
        // The heights are 50, 60 and 70, so a wrong order shows in the offsets. Reversed, the last
        // item starts at 10 and the others follow at 10 + 70 + 5 = 85 and 85 + 60 + 5 = 150.
        items.push_back(Rt(Panel("Item" + std::to_string(i), column, {}, {200, 50.0f + 10.0f * i})));
        if (i == 0)
            Panel("Hidden", column, {}, {200, 500})->SetActive(false);
    }
    app.Step();
    ExpectInsets(items, {{0, 10}, {0, 65}, {0, 130}});
    v->SetReverseArrangement(true);
    app.Step();
    ExpectInsets(items, {{0, 150}, {0, 85}, {0, 10}});
    // Moving a child to the front changes the order at the next layout.
    v->SetReverseArrangement(false);
    items[2]->SetAsFirstSibling();
    app.Step();
    // The vector keeps the order of creation, so the child now in front is still its last entry.
    ExpectInsets(items, {{0, 85}, {0, 140}, {0, 10}});
}

TEST_F(LayoutTest, VerticalGroupWithFitterTakesPreferredSizesFromLayoutElements)
{
    GameObject* list = Node("List", canvas, {}, {300, 10});
    auto* v = list->AddComponent<VerticalLayoutGroup>();
    v->SetPadding({5, 5, 20, 30});
    v->SetSpacing(4);
    // Controlling the height lets the group apply each preferred height, and the fitter adds up
    // the same values: 20 + 70 + 4 + 40 + 30 = 164, then 224 once B asks for 100.
    v->SetChildControlSize(true, true);
    v->SetChildForceExpand(true, false);
    list->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    GameObject* a = Panel("A", list);
    // A width of -1 states no preference; the width comes from the expansion to 300 - 5 - 5 = 290.
    a->AddComponent<LayoutElement>()->SetPreferredSize(-1, 70);
    GameObject* b = Panel("B", list);
    auto* be = b->AddComponent<LayoutElement>();
    be->SetPreferredSize(-1, 40);
    app.Step();
    EXPECT_NEAR(Rt(list)->height(), 20 + 70 + 4 + 40 + 30, 1e-4f);
    EXPECT_NEAR(Rt(a)->width(), 290, 1e-4f) << "an expanded width fills the inner width";
    be->SetPreferredSize(-1, 100);
    app.Step();
    EXPECT_NEAR(Rt(list)->height(), 20 + 70 + 4 + 100 + 30, 1e-4f);
}

TEST_F(LayoutTest, DisabledGroupLeavesChildrenWhereTheyAre)
{
    GameObject* row = Node("Row", canvas, {}, {600, 100});
    auto* grid = row->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 100});
    std::vector<RectTransform*> items;
    for (int i = 0; i < 3; ++i)
        items.push_back(Rt(Panel("Item" + std::to_string(i), row)));
    app.Step();
    ExpectInsets(items, {{0, 0}, {100, 0}, {200, 0}});
    // While the group is off, a moved child and a new sibling order must both survive a frame
    // untouched. Once it is on again, the next step applies the new order: item 2, then 0, then 1.
    grid->SetEnabled(false);
    items[0]->SetAnchoredPositionX(999);
    items[2]->SetAsFirstSibling();
    app.Step();
    EXPECT_EQ(items[0]->anchoredPosition().x, 999.0f);
    EXPECT_NEAR(Inset(items[2]).x, 200.0f, 1e-4f);
    grid->SetEnabled(true);
    app.Step();
    ExpectInsets(items, {{100, 0}, {200, 0}, {0, 0}});
}

TEST_F(LayoutTest, AnUnchangedScreenIsNotLaidOutAgain)
{
    GameObject* row = Node("Row", canvas, {}, {600, 100});
    row->AddComponent<HorizontalLayoutGroup>()->SetSpacing(3);
    RectTransform* a = Rt(Panel("A", row));
    Panel("B", row);
    app.Step();
    UiSystem& ui = UiSystem::Get();
    uint64_t rebuilds = ui.layoutRebuildCount();
    app.Step(5);
    EXPECT_EQ(ui.layoutRebuildCount(), rebuilds);
    // The group leaves widths to its children, so the new width stands and B moves to 150 + 3 =
    // 153.
    a->SetSizeDelta({150, 100});
    app.Step();
    EXPECT_EQ(ui.layoutRebuildCount(), rebuilds + 1);
    EXPECT_NEAR(Inset(Rt(row->transform()->Find("B")->gameObject())).x, 153.0f, 1e-4f);
    // The layout moved B itself; these idle frames show that its own writes do not call for
    // another layout.
    app.Step(3);
    EXPECT_EQ(ui.layoutRebuildCount(), rebuilds + 1);
    a->SetLocalScale({0.8f, 0.8f, 1}); // a carousel scaling its items is not a layout change
    app.Step();
    EXPECT_EQ(ui.layoutRebuildCount(), rebuilds + 1);
    a->SetAnchoredPositionX(500); // a child moved by code is put back
    app.Step();
    EXPECT_EQ(ui.layoutRebuildCount(), rebuilds + 2);
    // The 0.8 scale is still set, but Inset measures unscaled rectangles, so the expected inset is
    // 0.
    EXPECT_NEAR(Inset(a).x, 0.0f, 1e-4f);
    // This screen has the same proportions as 720x1280, and the rebuild is expected all the same.
    Screen::Set(1080, 1920, 480);
    app.Step();
    EXPECT_EQ(ui.layoutRebuildCount(), rebuilds + 3) << "a new screen size lays the canvas out again";
}

TEST_F(LayoutTest, LayoutIsDoneBeforeEndOfFrameRoutines)
{
    GameObject* row = Node("Row", canvas, {}, {600, 100});
    row->AddComponent<HorizontalLayoutGroup>();
    Panel("A", row);
    app.Step();
    float seen = -1.0f;
    // B is added after the last step, so it is placed in the very frame whose end the routine
    // waits for.
    RectTransform* b = Rt(Panel("B", row));
    // The captures live in the lambda object, not in the coroutine's frame, so this variable must
    // stay in scope until the routine has finished. Starting the routine from a temporary lambda
    // would leave its references dangling.
    auto probe = [&]() -> Routine {
        co_await EndOfFrame();
        seen = Inset(b).x;
    };
    row->GetComponent<HorizontalLayoutGroup>()->StartRoutine(probe());
    app.Step();
    EXPECT_EQ(seen, 100.0f);
}

// Cells that take no room (or less than none) along an axis all fit on one
// line; an absurd fixed count is just more than the children. Neither may
// overflow (the sanitizers watch the counts).
TEST_F(LayoutTest, GridWithCellsOfNoRoomLaysOutSafely)
{
    using G = GridLayoutGroup;
    // The pitch is cell plus spacing: 0 in the first case, so it cannot be a divisor, and 10 - 20
    // = -10 in the second, which puts the children at 0, -10 and -20. The huge count is the
    // largest 32-bit int, so rounding up a division by first adding count - 1 to the three
    // children would overflow.
    struct Case {
        const char* name;
        Vector2 cell, spacing;
        G::Constraint constraint;
        int count;
        std::vector<Vector2> insets;
    } cases[] = {
        {"zero cells", {0, 0}, {0, 0}, G::Constraint::Flexible, 1, {{0, 0}, {0, 0}, {0, 0}}},
        {"spacing eats the cell", {10, 10}, {-20, -20}, G::Constraint::Flexible, 1, {{0, 0}, {-10, 0}, {-20, 0}}},
        {"huge column count", {10, 10}, {0, 0}, G::Constraint::FixedColumnCount, 2147483647,
         {{0, 0}, {10, 0}, {20, 0}}},
        {"huge row count", {10, 10}, {0, 0}, G::Constraint::FixedRowCount, 2147483647, {{0, 0}, {0, 10}, {0, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* gridNode = Node(std::string("Grid ") + c.name, canvas, {}, {100, 100});
        auto* grid = gridNode->AddComponent<G>();
        grid->SetCellSize(c.cell);
        grid->SetSpacing(c.spacing);
        grid->SetConstraint(c.constraint, c.count);
        if (c.constraint == G::Constraint::FixedRowCount)
            grid->SetStartAxis(G::Axis::Vertical);
        RectTransform* none = nullptr;
        auto children = Children(gridNode, 3, {30, 30}, -1, &none);
        app.Step();
        ExpectInsets(children, c.insets);
        Destroy(gridNode);
    }
}

// Two canvases of the same sort order: the one enabled later is on top, also
// when it had been enabled before.
TEST_F(LayoutTest, OfTwoCanvasesOfEqualOrderTheOneEnabledLaterIsOnTop)
{
    GameObject* second = MakeCanvas("Second");
    Stretched("Cover", canvas)->AddComponent<Image>();
    Stretched("Sheet", second)->AddComponent<Image>();
    app.Step();
    EXPECT_EQ(UiSystem::Get().RaycastTopmost({360, 640})->name(), "Sheet");
    // Switching the component off and on moves this canvas to the top at once: no frame runs
    // before the raycast.
    canvas->GetComponent<Canvas>()->SetEnabled(false);
    canvas->GetComponent<Canvas>()->SetEnabled(true);
    EXPECT_EQ(UiSystem::Get().RaycastTopmost({360, 640})->name(), "Cover");
    // Hiding and showing the whole object counts as enabling its canvas again, just as the
    // component's own switch does.
    second->SetActive(false);
    second->SetActive(true);
    EXPECT_EQ(UiSystem::Get().RaycastTopmost({360, 640})->name(), "Sheet");
}
