/*
 * Checks how the text of a pattern cell is taken apart and turned into decisions: which bus cars
 * it stands for, which template a car uses, how far apart cars still link, and whether a raft
 * drives. The tests pass in plain values alone, with no track or pool set up.
 */
#include <gtest/gtest.h>

#include <string>

#include "run/placement/PatternCell.hpp"

using namespace zib;

// The key is what precedes the first underscore, or the whole cell without one. Tokens count empty
// pieces too: in "B__c" index 1 is empty, so "c" stays at 2. An index past the end gives an empty
// string.
TEST(PatternCell, KeyAndTokens)
{
    EXPECT_EQ(PatternCell::Key("B_Jc"), "B");
    EXPECT_EQ(PatternCell::Key("Coin"), "Coin");
    EXPECT_EQ(PatternCell::Key(""), "");
    EXPECT_EQ(PatternCell::Key("_x"), "");
    EXPECT_EQ(PatternCell::Token("B_Jc", 0), "B");
    EXPECT_EQ(PatternCell::Token("B_Jc", 1), "Jc");
    EXPECT_EQ(PatternCell::Token("B_Jc", 2), "");
    EXPECT_EQ(PatternCell::Token("LB_c_x", 2), "x");
    EXPECT_EQ(PatternCell::Token("B__c", 2), "c");
}

TEST(PatternCell, BusCells)
{
    struct Case {
        const char* key;
        int cars;
        float speed;
        bool shifting;
        bool standing;
        const char* front;  // template without a predecessor
        const char* behind; // template behind a "Bus.Old" predecessor
    };
    const Case cases[] = {
        {"B", 2, 1.0f, false, false, "Bus.Old", "Bus.Old"},
        {"B2", 2, 2.0f, false, false, "Bus.Old", "Bus.Old"},
        {"SB", 2, 1.0f, true, false, "BusHead", "Bus"},
        {"BS", 1, 0.0f, false, true, "BusStatic", "Bus.Old"},
    };
    for (const Case& c : cases) {
        PatternCell::BusCellPlan plan = PatternCell::PlanBus(c.key);
        EXPECT_TRUE(plan.valid) << c.key;
        EXPECT_TRUE(PatternCell::IsBusKey(c.key));
        EXPECT_EQ(plan.carCount, c.cars) << c.key;
        EXPECT_EQ(plan.speedMultiplier, c.speed) << c.key;
        EXPECT_EQ(plan.shifting, c.shifting) << c.key;
        EXPECT_EQ(plan.standing, c.standing) << c.key;
        EXPECT_EQ(PatternCell::BusTemplateName(c.key, false, ""), c.front) << c.key;
        // Behind a car, BS takes over the predecessor's type, while SB becomes "Bus" even behind a
        // "Bus.Old".
        EXPECT_EQ(PatternCell::BusTemplateName(c.key, true, "Bus.Old"), c.behind) << c.key;
    }
    EXPECT_FALSE(PatternCell::PlanBus("R").valid);
    EXPECT_FALSE(PatternCell::IsBusKey("Bus"));
    // A standing car behind a predecessor of no known type falls back.
    EXPECT_EQ(PatternCell::BusTemplateName("BS", true, ""), "BusStatic");
}

TEST(PatternCell, LinkReach)
{
    // Moving cars link within 0.7 car lengths (7.35), standing ones within 1.5 (15.75).
    EXPECT_TRUE(PatternCell::InLinkReach(100.0f, 100.0f, false));
    // 7.3 and 7.4 straddle the moving limit, 15.7 and 15.8 the standing one, and stay clear of
    // rounding at the limit itself.
    EXPECT_TRUE(PatternCell::InLinkReach(107.3f, 100.0f, false));
    EXPECT_FALSE(PatternCell::InLinkReach(107.4f, 100.0f, false));
    EXPECT_TRUE(PatternCell::InLinkReach(115.7f, 100.0f, true));
    EXPECT_FALSE(PatternCell::InLinkReach(115.8f, 100.0f, true));
}

TEST(PatternCell, RaftsAndTracksideKinds)
{
    EXPECT_TRUE(PatternCell::IsRaftKey("R"));
    EXPECT_TRUE(PatternCell::IsRaftKey("r"));
    EXPECT_FALSE(PatternCell::IsRaftKey("R2"));
    EXPECT_EQ(PatternCell::RaftSpeedMultiplier("R"), 1.0f);
    EXPECT_EQ(PatternCell::RaftSpeedMultiplier("r"), 0.0f);
    // Takes the whole cell, not its key: the suffix alone turns a driving raft into a still one.
    EXPECT_EQ(PatternCell::RaftSpeedMultiplier("R_x"), 0.0f);
    using T = ZibInGameObjectType;
    for (T t : {T::SignL, T::SignR, T::Sewer, T::SewerUp})
        EXPECT_TRUE(PatternCell::CheckMultiType(t));
    for (T t : {T::None, T::FL, T::Coin, T::Airplane_Drop})
        EXPECT_FALSE(PatternCell::CheckMultiType(t));
}
