/*
 * Tests how the interface adapts to the screen's shape and density, and how a button click sounds.
 * The first test calls static functions and an unattached ScreenSupporter directly; the next two
 * set a screen size, then let components fit themselves inside an Application. Screen size is
 * shared by the whole process, so the tests that change it put 720x1280 back at the end. The last
 * test plays the main scene through its harness.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"
#include "support/MainSceneHarness.hpp"
#include "ui/frame/BackgroundSize.hpp"
#include "ui/frame/EventSystemController.hpp"
#include "ui/frame/ScreenSupporter.hpp"

using namespace zib;

namespace {

struct RatioCase {
    float ratio;
    const char* set;
    float background;
};

} // namespace

TEST(ScreenFitting, TheScreensShapePicksTheFittingSetAndTheBackgroundScale)
{
    ScreenSupporter sets;
    // The set and the background scale change at different ratios: 1.3 and 1.5 share a set but
    // scale by 1.4 and 1.1, while 1.5 and 1.6 share a scale but not a set.
    const RatioCase cases[] = {{1.3f, "ipad", 1.4f},  {1.5f, "ipad", 1.1f},  {1.6f, "none", 1.1f}, {1.85f, "1.85", 1.0f},
                               {1.9f, "1.85", 1.0f}, {2.0f, "2.0", 1.19f}, {2.2f, "2.0", 1.19f}};
    for (const RatioCase& c : cases) {
        SCOPED_TRACE(c.ratio);
        // The lists are empty here, so only the address of the returned one tells which was
        // chosen.
        const auto* chosen = sets.SetsFor(c.ratio);
        const char* name = chosen == &sets.ipad_             ? "ipad"
                           : chosen == &sets.ratioHigher2_   ? "2.0"
                           : chosen == &sets.ratioHigher1_85_ ? "1.85"
                                                              : "none";
        EXPECT_STREQ(name, c.set);
        EXPECT_FLOAT_EQ(BackgroundSize::BackgroundScale(c.ratio), c.background);
    }
    // The same physical distance is a tap on every density.
    EXPECT_EQ(EventSystemController::ThresholdPixels(0.5f, 96.0f), 18);
    // The figures fit half a centimetre cut down to whole pixels: 0.5 / 2.54 * 160 is 31.5, giving
    // 31, and 440 gives 86.6, so 86.
    EXPECT_EQ(EventSystemController::ThresholdPixels(0.5f, 160.0f), 31);
    EXPECT_EQ(EventSystemController::ThresholdPixels(0.5f, 440.0f), 86);
}

TEST(ScreenFitting, ASetMovesAndScalesItsTargetsOnceItRuns)
{
    engine::Screen::Set(768, 1024, 264.0f); // a tablet: 1.33
    {
        engine::Application app;
        GameObject* a = GameObject::Create("A");
        GameObject* b = GameObject::Create("B");
        b->transform()->SetLocalPosition({5, 6, 7});
        auto* fit = GameObject::Create("Fit")->AddComponent<ScreenSupporter>();
        // With no per-axis scale, the single 0.8 goes to all three axes.
        fit->ipad_.push_back({a->transform(), false, {1, 2, 3}, 0.8f, {}});
        // The per-axis pair wins over 0.5 and leaves z at 1; the flag makes the 9s count for
        // nothing.
        fit->ipad_.push_back({b->transform(), true, {9, 9, 9}, 0.5f, {0.7f, 0.6f}});
        app.Step(2);
        EXPECT_EQ(a->transform()->localScale(), engine::Vector3(0.8f, 0.8f, 0.8f));
        EXPECT_EQ(a->transform()->localPosition(), engine::Vector3(1, 2, 3));
        EXPECT_EQ(b->transform()->localScale(), engine::Vector3(0.7f, 0.6f, 1.0f));
        EXPECT_EQ(b->transform()->localPosition(), engine::Vector3(5, 6, 7)) << "dont_change_pos_";
    }
    engine::Screen::Set(720, 1280, 320.0f);
}

TEST(ScreenFitting, CanvasesFollowTheWidthOnPhonesAndTheHeightOnTablets)
{
    struct Case {
        int w, h;
        float match;
        float topBarY;
    };
    // Height over width is 1.78, 1.33 and 2.17; only the last, the tall phone, lowers the bar,
    // from -20 to -70.
    for (const Case& c : {Case{720, 1280, 0.0f, -20.0f}, Case{1536, 2048, 1.0f, -20.0f}, Case{720, 1560, 0.0f, -70.0f}}) {
        SCOPED_TRACE(c.h);
        engine::Screen::Set(c.w, c.h, 320.0f);
        engine::Application app;
        GameObject* canvas = GameObject::Create<engine::RectTransform>("Canvas");
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        GameObject* bar = GameObject::Create<engine::RectTransform>("Bar", canvas->transform());
        auto* barRect = engine::RectTransform::Of(bar->transform());
        barRect->SetAnchoredPosition({0, -20});
        {
            // No frame is stepped before the checks, so the fitting must be done by the time this
            // scope closes, with both fields already assigned.
            engine::BuildScope scope;
            auto* fit = canvas->AddComponent<BackgroundSize>();
            fit->m_cavasScaler = scaler;
            fit->m_topPos = barRect;
        }
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), c.match);
        EXPECT_FLOAT_EQ(barRect->anchoredPosition().y, c.topBarY);
    }
    engine::Screen::Set(720, 1280, 320.0f);
}

TEST(ScreenFitting, AButtonClicksWithItsSoundAndAGreyOneStaysSilent)
{
    testsupport::MainSceneHarness h;
    // Sounds are compared with this starting count, so earlier plays don't matter.
    const int before = h.SoundsPlayed("Button");
    ASSERT_TRUE(h.ui.PressBack()); // the quit question over the lobby
    h.Advance(0.3);
    ASSERT_TRUE(h.ui.Click("PopupUI/Dialogs/ConfirmPopup/Panel/Exit/Cancel"));
    EXPECT_EQ(h.SoundsPlayed("Button"), before + 1);

    auto* start = h.ui.Find("LobbyUI/Lobby/Main/Start")->GetComponent<engine::Button>();
    start->SetInteractable(false);
    EXPECT_FALSE(h.ui.Click("LobbyUI/Lobby/Main/Start"));
    EXPECT_EQ(h.SoundsPlayed("Button"), before + 1);
}
