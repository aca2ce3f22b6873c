/*
 * Tests how tunnel gates and trackside trigger animations pick an animator state and when they
 * start it as the player's arrival time falls. The tests build objects whose animator states are
 * told apart by name, call the update with chosen times and read back the current state. For the
 * gates, Init has to run before UpdateGates, because it chooses which gate operates. Both
 * components start their animation once; the tests show this by playing Idle over it and updating
 * again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "run/obstacle/TriggerAnimation.hpp"
#include "run/obstacle/TunnelGatesControler.hpp"

using namespace zib;
using namespace engine;

namespace {

// The first name becomes the default state, so each list here begins with Idle. The states get
// nothing but a name, which is enough to see which one plays.
std::shared_ptr<const AnimatorController> Controller(const std::vector<std::string>& states)
{
    auto c = std::make_shared<AnimatorController>();
    for (const std::string& s : states) {
        AnimatorState state;
        state.name = s;
        c->AddState(state);
    }
    c->SetDefaultState(0);
    return c;
}

const std::vector<std::string> kGateStates{"Idle",      "Door_opened", "Door_closed", "Door_open",
                                           "Door_close", "SmileFace",   "NormalFace"};

// Holds plain pointers: assigning a new set in a test drops these handles without destroying the
// earlier tunnel.
struct Gates {
    GameObject* root = nullptr;
    TunnelGatesControler* gates = nullptr;
    std::vector<Animator*> animators;
};

// The mode is set here, before the test calls Init. With closing the operating gate plays
// Door_close, otherwise Door_open.
Gates MakeGates(int count, bool closing)
{
    Gates g;
    g.root = GameObject::Create("Tunnel");
    g.gates = g.root->AddComponent<TunnelGatesControler>();
    g.gates->opeationMode = closing;
    for (int i = 0; i < count; ++i) {
        GameObject* gate = GameObject::Create("Gate", g.root->transform());
        Animator* a = gate->AddComponent<Animator>(Controller(kGateStates));
        g.animators.push_back(a);
        g.gates->m_gateAnimators.emplace_back(a);
    }
    return g;
}

} // namespace

TEST(TunnelGates, OneGateStillAnimates)
{
    Application app;
    Gates g = MakeGates(1, false);
    g.gates->Init({0.0f, 0.0f, 500.0f});
    EXPECT_EQ(g.gates->openGateIndex, 0);
    EXPECT_EQ(g.gates->operatingGateIndex, 0);
    // At 500 the level is 0 and the gate reacts from 1 s on: 2.0 s is too early, 0.9 s starts it.
    g.gates->UpdateGates(2.0f);
    EXPECT_FALSE(g.gates->operating);
    g.gates->UpdateGates(0.9f);
    EXPECT_TRUE(g.gates->operating);
    EXPECT_EQ(g.animators[0]->GetCurrentStateName(), "Door_open");
}

TEST(TunnelGates, OpeningModeFromTwoThousandStartsClosedAndReactsLate)
{
    Application app;
    Gates g = MakeGates(3, false);
    g.gates->Init({0.0f, 0.0f, 1500.0f});
    int open = g.gates->openGateIndex;
    ASSERT_GE(open, 0);
    EXPECT_EQ(g.animators[static_cast<size_t>(open)]->GetCurrentStateName(), "Door_opened");

    g = MakeGates(3, false);
    // 2500 is level 2, where all doors start closed although an open gate is still chosen. At
    // 1500, level 1, that gate already stood open.
    g.gates->Init({0.0f, 0.0f, 2500.0f});
    for (Animator* a : g.animators)
        EXPECT_EQ(a->GetCurrentStateName(), "Door_closed");
    EXPECT_NE(g.gates->operatingGateIndex, g.gates->openGateIndex);

    g = MakeGates(2, true);
    g.gates->Init({0.0f, 0.0f, 4200.0f});
    EXPECT_EQ(g.gates->level, 4);
    // 0.7 s would be inside the 1 s window of the lower levels, so this tells the two reaction
    // times apart.
    g.gates->UpdateGates(0.7f);
    EXPECT_FALSE(g.gates->operating) << "from level 4 on the gate waits until half a second";
    g.gates->UpdateGates(0.4f);
    EXPECT_EQ(g.animators[static_cast<size_t>(g.gates->operatingGateIndex)]->GetCurrentStateName(), "Door_close");
    // Once only.
    g.animators[static_cast<size_t>(g.gates->operatingGateIndex)]->Play("Idle");
    g.gates->UpdateGates(0.1f);
    EXPECT_EQ(g.animators[static_cast<size_t>(g.gates->operatingGateIndex)]->GetCurrentStateName(), "Idle");
}

TEST(TunnelGates, NoGatesNoTrouble)
{
    Application app;
    Gates g = MakeGates(0, false);
    g.gates->Init({0.0f, 0.0f, 100.0f});
    // Time 0 is inside the reaction window, yet with no gate to operate the update must not index
    // the empty list or report that it operates.
    g.gates->UpdateGates(0.0f);
    EXPECT_FALSE(g.gates->operating);
}

TEST(TriggerAnimation, PlaysItsStateOnceBeforeThePlayerArrives)
{
    Application app;
    GameObject* fence = GameObject::Create("FL(Clone)");
    Animator* a = fence->AddComponent<Animator>(Controller({"Idle", "TriggerAt1_0_L", "TriggerAt2_5_L"}));
    TriggerAnimation* t = fence->AddComponent<TriggerAnimation>();
    // The choice is already made when the component has been added, so the animator with its
    // states has to be on the object first.
    EXPECT_EQ(t->m_animName, "TriggerAt2_5_L");
    EXPECT_EQ(t->m_value, 2.5f);
    t->Step(true, 3.0f, 1.0f);
    EXPECT_EQ(a->GetCurrentStateName(), "Idle");
    t->Step(false, 2.0f, 1.0f);
    EXPECT_EQ(a->GetCurrentStateName(), "Idle") << "only while the runner runs";
    t->Step(true, 2.0f, 2.0f);
    EXPECT_EQ(a->GetCurrentStateName(), "TriggerAt2_5_L");
    // The last argument of Step sets the playback speed through the same rule as TriggerSpeed: 2
    // gives 1.4.
    EXPECT_FLOAT_EQ(a->speed(), 1.4f);
    a->Play("Idle");
    t->Step(true, 1.0f, 2.0f);
    EXPECT_EQ(a->GetCurrentStateName(), "Idle");
    // Shown again: ready to play again.
    fence->SetActive(false);
    fence->SetActive(true);
    EXPECT_FALSE(t->isPlay);
}

TEST(TriggerAnimation, SignsAndSewers)
{
    Application app;
    GameObject* sign = GameObject::Create("SignL(Clone)");
    Animator* a = sign->AddComponent<Animator>(
        Controller({"Idle", "Idle_Right", "Down_Right", "Idle_Left", "Down_Left", "Up"}));
    TriggerAnimation* t = sign->AddComponent<TriggerAnimation>();
    // A left sign uses the right-hand states: it rests in Idle_Right and drops with Down_Right.
    t->SetInfo(ZibInGameObjectType::SignL);
    EXPECT_EQ(a->GetCurrentStateName(), "Idle_Right");
    t->Step(true, 1.9f, 1.0f);
    EXPECT_EQ(a->GetCurrentStateName(), "Down_Right");

    GameObject* sewer = GameObject::Create("Sewer(Clone)");
    sewer->AddComponent<Animator>(Controller({"Idle", "Up"}));
    TriggerAnimation* s = sewer->AddComponent<TriggerAnimation>();
    s->SetInfo(ZibInGameObjectType::SewerUp);
    EXPECT_EQ(s->m_animName, "Up");
    EXPECT_EQ(s->m_value, 1.5f);
    // The same component is set up a second time: the value 1.5 of SewerUp must not stay behind
    // for a plain Sewer.
    s->SetInfo(ZibInGameObjectType::Sewer);
    EXPECT_EQ(s->m_value, -1.0f);
}
