/*
 * Checks the small helpers against values worked out by hand: number parsing, list splitting,
 * chance, gliding values, object trees and Bezier curves. Parsers and list splitting report bad
 * input as an empty optional, not as a default number. Tests that create objects or step frames
 * build an Application first. ScriptedRandom replaces the shared random source, so the test that
 * installs it has to take it out again, while Recorder makes the order of destruction visible.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "library/util/GameObjectTool.hpp"
#include "library/util/NumberText.hpp"
#include "library/util/StringUtil.hpp"
#include "library/util/Util.hpp"

using namespace zib;

namespace {

// Hands out the draws it is given, in order.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<uint32_t> draws) : m_draws(std::move(draws)) {}
    // Starts over after the last draw. The list must not be empty, or the modulo would divide by
    // zero.
    uint32_t NextU32() override { return m_draws[m_next++ % m_draws.size()]; }

private:
    std::vector<uint32_t> m_draws;
    size_t m_next = 0;
};

class Recorder : public Component {
public:
    // Borrowed from the test: it has to be set before the object is destroyed and must outlive it.
    std::vector<std::string>* order = nullptr;
    void OnDestroy() override { order->push_back(gameObject()->name()); }
};

} // namespace

TEST(NumberText, ParsesLikeTheData)
{
    // Spaces around the number and one leading sign are accepted; spaces inside it or a second
    // sign are not.
    EXPECT_EQ(NumberText::ParseInt32(" -12 "), -12);
    EXPECT_EQ(NumberText::ParseInt32("+7"), 7);
    EXPECT_EQ(NumberText::ParseInt32("2147483647"), 2147483647);
    // The smallest value needs care, since its magnitude is one more than the largest positive
    // int32_t.
    EXPECT_EQ(NumberText::ParseInt32("-2147483648"), INT32_MIN);
    EXPECT_EQ(NumberText::ParseInt64("-9223372036854775808"), INT64_MIN);
    for (const char* bad : {"", " ", "2147483648", "1.0", "1e3", "--1", "+-1", "12a", "0x10", "1 2"})
        EXPECT_FALSE(NumberText::ParseInt32(bad).has_value()) << bad;
    EXPECT_EQ(NumberText::ParseFloat("1.5"), 1.5f);
    EXPECT_EQ(NumberText::ParseFloat(" 2.25 "), 2.25f);
    EXPECT_EQ(NumberText::ParseDouble("-3e2"), -300.0);
    EXPECT_EQ(NumberText::ParseFloat(".5"), 0.5f);
    // Too large a number, such as 1e999, is refused instead of becoming infinity, and the words
    // nan and inf are refused too.
    for (const char* bad : {"1,5", "nan", "inf", "", "1.5.2", "0x1p3", "1e999"})
        EXPECT_FALSE(NumberText::ParseFloat(bad).has_value()) << bad;
}

TEST(StringUtil, IntListDropsEmptyPiecesAndRefusesBadOnes)
{
    EXPECT_EQ(StringUtil::ConvertStrListToIntArray("1,,2,3"), (std::vector<int32_t>{1, 2, 3}));
    // The second argument is a set of separator characters, not one separator string: ";" and "|"
    // both split.
    EXPECT_EQ(StringUtil::ConvertStrListToIntArray("4;5|-6", ";|"), (std::vector<int32_t>{4, 5, -6}));
    // An empty text is a valid list with no entries, unlike the bad one below.
    EXPECT_EQ(StringUtil::ConvertStrListToIntArray(""), (std::vector<int32_t>{}));
    LogCapture log;
    // One bad piece refuses the whole list, so a caller can't end up with a shortened one. The log
    // names the piece and the text it came from.
    EXPECT_FALSE(StringUtil::ConvertStrListToIntArray("1,x,3").has_value());
    EXPECT_TRUE(log.Contains("\"x\" in \"1,x,3\""));
}

TEST(Util, CheckProbabilityOnBoundaryDraws)
{
    struct Case {
        float percentage;
        int draw;
        bool wins;
    };
    // A win means the draw, 0 to 99, is below the percentage. So 0.5 wins on 0 but not on 1, which
    // makes it a full 1 in 100, and 0 can't win.
    const Case cases[] = {{0.0f, 0, false}, {0.5f, 0, true}, {0.5f, 1, false}, {50.0f, 49, true},
                          {50.0f, 50, false}, {100.0f, 99, true}, {250.0f, 99, true}};
    for (const Case& c : cases) {
        // The engine maps a draw r onto (r * 100) >> 32; aim at the middle of d's band.
        const uint32_t raw = static_cast<uint32_t>(((static_cast<uint64_t>(c.draw) << 32) + (1ull << 31)) / 100);
        // For draw 50, raw is 50.5 * 2^32 / 100, which maps back to 50.5 and is cut to 50. Aiming
        // at the lower edge instead could slip to 49 through the rounding of the division.
        Random::Install(std::make_shared<ScriptedRandom>(std::vector<uint32_t>{raw}));
        EXPECT_EQ(Util::CheckProbability(c.percentage), c.wins) << c.percentage << " at " << c.draw;
    }
    // The source is shared, so without this later tests would draw the last scripted number.
    Random::Install(nullptr);
}

// A duration of 0 divided by zero: NaN, or a transition that never arrived.
TEST(Util, TransistorGlidesAndLandsAtOnceWithoutDuration)
{
    AppOptions o;
    o.fps = 4; // 0.25 s frames, exact in binary
    Application app(o);
    Util::Transistor t;
    EXPECT_FALSE(t.IsTransitioning());
    t.Move(10.0f, 1.0f, Util::Transistor::Mode::X2);
    app.Step(2);
    // Two frames are 0.5 s of the 1 s glide, and X2 squares that share: 0.5 * 0.5 * 10 = 2.5.
    // Update() was not called in between, so the value follows the time passed and not the number
    // of calls.
    EXPECT_FLOAT_EQ(t.Update(), 2.5f);
    // 1.25 s in total, past the end: the value stops at the target.
    app.Step(3);
    EXPECT_FLOAT_EQ(t.Update(), 10.0f);
    EXPECT_FALSE(t.IsTransitioning());

    for (float duration : {0.0f, -1.0f}) {
        Util::Transistor now;
        now.Move(7.0f, duration, Util::Transistor::Mode::LINEAR);
        // Asked before Update(): without a positive duration, Move itself already settles the
        // value.
        EXPECT_FALSE(now.IsTransitioning());
        float v = now.Update();
        EXPECT_FALSE(std::isnan(v));
        EXPECT_EQ(v, 7.0f);
    }
}

TEST(Util, ObjectsAndScenes)
{
    Application app;
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root->transform());
    GameObject* grand = GameObject::Create("Grand", child->transform());
    child->SetActive(false);
    // Grand is active itself but sits below an inactive child, and still has to be found. The
    // search includes the transform it starts from and respects case.
    EXPECT_EQ(Util::FindChildIncludingDeactivated(root->transform(), "Grand"), grand->transform());
    EXPECT_EQ(Util::FindChildIncludingDeactivated(root->transform(), "Root"), root->transform());
    EXPECT_EQ(Util::FindChildIncludingDeactivated(root->transform(), "grand"), nullptr);
    EXPECT_EQ(GameObjectTool::FindFirstSelfInactiveChild(root->transform()), child);

    SceneManager::RegisterScene("Loading", [](Scene&) {});
    SceneManager::LoadScene("Loading");
    // The scene is checked after a frame has run. Unlike the child search, the scene comparison
    // ignores case.
    app.Step();
    EXPECT_TRUE(Util::CheckCurrentScene("loading"));
    EXPECT_FALSE(Util::CheckCurrentScene("Main"));
}

TEST(GameObjectTool, RemoveAllChildDestroysLastFirstAndCopiesAttachClean)
{
    Application app;
    std::vector<std::string> order;
    GameObject* parent = GameObject::Create("Parent");
    for (const char* n : {"a", "b", "c"})
        GameObject::Create(n, parent->transform())->AddComponent<Recorder>()->order = &order;
    GameObjectTool::RemoveAllChild(parent->transform());
    // The children leave the parent at once, while the order of their OnDestroy calls is read
    // after a frame.
    EXPECT_EQ(parent->transform()->childCount(), 0);
    app.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "a"}));

    GameObject* source = GameObject::Create("Item");
    // Values other than the defaults, so that a copy which merely kept them would fail the checks
    // for zero and one below.
    source->transform()->SetLocalPosition({1, 2, 3});
    source->transform()->SetLocalScale({2, 2, 2});
    GameObject* copy = GameObjectTool::CreateAndAttach(source, parent->transform(), false);
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(copy->transform()->localScale(), Vector3::one());
    // An active copy beside the inactive one, so DisableAllChild has something to switch off.
    GameObjectTool::CreateAndAttach(source, parent->transform(), true);
    GameObjectTool::DisableAllChild(parent->transform());
    for (int i = 0; i < parent->transform()->childCount(); ++i)
        EXPECT_FALSE(parent->transform()->GetChild(i)->gameObject()->activeSelf());
}

TEST(Util, BezierPoints)
{
    Application app;
    std::vector<Transform*> points;
    const Vector3 at[] = {{0, 0, 0}, {0, 3, 0}, {3, 3, 0}, {3, 0, 0}};
    for (const Vector3& p : at) {
        GameObject* go = GameObject::Create("p");
        go->transform()->SetPosition(p);
        points.push_back(go->transform());
    }
    EXPECT_EQ(Util::CalculateBezierCurve(points, 0.0f), at[0]);
    EXPECT_EQ(Util::CalculateBezierCurve(points, 1.0f), at[3]);
    // At 0.5 the four weights are 1/8, 3/8, 3/8 and 1/8, so x is 3 * 3/8 + 3 * 1/8 = 1.5 and y is
    // 3 * 3/8 * 2 = 2.25.
    Vector3 mid = Util::CalculateBezierCurve(points, 0.5f);
    EXPECT_FLOAT_EQ(mid.x, 1.5f);
    EXPECT_FLOAT_EQ(mid.y, 2.25f);
    // The weights here are 1/4, 1/2 and 1/4: x is 2 * 1/2 + 4 * 1/4 = 2 and y is 2 * 1/2 = 1.
    Vector3 q = Util::CalculateQuadraticBezierCurve(0.5f, {0, 0, 0}, {2, 2, 0}, {4, 0, 0});
    EXPECT_FLOAT_EQ(q.x, 2.0f);
    EXPECT_FLOAT_EQ(q.y, 1.0f);

    LogCapture log;
    // With two points there is no cubic curve to compute. The call logs that and returns the first
    // point.
    points.resize(2);
    EXPECT_EQ(Util::CalculateBezierCurve(points, 0.5f), at[0]);
    EXPECT_TRUE(log.Contains("four control points"));
}
