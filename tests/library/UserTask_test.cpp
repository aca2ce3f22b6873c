/*
 * Feeds events straight into UserTask and checks the returned change, the stored progress and the
 * completion signal. Active builds a task with no progress and switches it to ACTIVE, since a task
 * in another state ignores events and resets. An event carries its type, a target, a count and a
 * reset type. The return value is the change it made, so wiping a progress of 5 returns -5.
 */
#include <gtest/gtest.h>

#include <vector>

#include "library/usertask/UserTask.hpp"

using namespace zib;
using PT = UserTask::PROGRESS_TYPE;
using ST = UserTask::STATE_TYPE;

namespace {

// The event type the tasks here listen to; kOther is simply a different one.
constexpr int32_t kEvent = 4;
constexpr int32_t kOther = 9;

// Without a target set, events count whatever their target is. A mask of 0 shares no bit with a
// reset type, so nothing is wiped that way.
UserTask Active(PT type, int64_t goal, std::optional<std::set<int32_t>> targets = std::nullopt, int32_t mask = 0)
{
    UserTask t(0, goal, kEvent, std::move(targets), type, mask);
    t.UpdateState(0, ST::ACTIVE);
    return t;
}

} // namespace

TEST(UserTask, ProgressTypesCountAsTheRulesSay)
{
    struct Case {
        const char* what;
        PT type;
        int64_t goal;
        std::vector<int64_t> counts;
        std::vector<int64_t> results;
        std::vector<int64_t> progress;
        bool complete;
    };
    // In the first row, 4 + 4 leaves room for 2, so the third event returns 2 and the fourth 0. In
    // the second, 700 beats the goal of 500: the call returns the full 700, while the stored
    // progress stops at 500.
    const Case cases[] = {
        {"add up, capped at the goal", PT::ADD_COUNT, 10, {4, 4, 4, 4}, {4, 4, 2, 0}, {4, 8, 10, 10}, true},
        {"a record below the goal wipes", PT::BREAK_RECORD, 500, {300, 700}, {0, 700}, {0, 500}, true},
        {"an exact miss wipes", PT::EXACTLY_SAME_VALUE, 100, {101, 100}, {0, 100}, {0, 100}, true},
        {"a miss keeps the task open", PT::EXACTLY_SAME_VALUE, 100, {99}, {0}, {0}, false},
        {"no counting type", PT::NULL_, 5, {7}, {0}, {0}, false},
    };
    for (const Case& c : cases) {
        UserTask t = Active(c.type, c.goal);
        for (size_t i = 0; i < c.counts.size(); ++i) {
            EXPECT_EQ(t.OnProgressEvent(kEvent, 0, c.counts[i], 0), c.results[i]) << c.what << " #" << i;
            EXPECT_EQ(t.ProgressCount(), c.progress[i]) << c.what << " #" << i;
        }
        EXPECT_EQ(t.IsComplete(), c.complete) << c.what;
    }
}

TEST(UserTask, TargetsResetsAndStatesGateEverything)
{
    // A target miss ignores the event entirely, its reset type too.
    UserTask t = Active(PT::ADD_COUNT, 100, std::set<int32_t>{16}, 2);
    t.OnProgressEvent(kEvent, 16, 5, 0);
    // Reset type 3 shares bit 2 with the mask and would wipe, but target 17 is not in the set, so
    // the 5 stays.
    EXPECT_EQ(t.OnProgressEvent(kEvent, 17, 5, 3), 0);
    EXPECT_EQ(t.ProgressCount(), 5);

    // Reset mask 2: another event type with reset type 3 wipes, with 1 it doesn't.
    EXPECT_EQ(t.OnProgressEvent(kOther, 0, 1, 1), 0);
    // A wipe needs a common bit: 3 & 2 is 2, while 1 & 2 is 0.
    EXPECT_EQ(t.OnProgressEvent(kOther, 0, 1, 3), -5);
    EXPECT_EQ(t.OnProgressEvent(kOther, 0, 1, 3), 0) << "nothing left to wipe";

    t.OnProgressEvent(kEvent, 16, 5, 0);
    EXPECT_EQ(t.OnResetEvent(1), 0);
    EXPECT_EQ(t.OnResetEvent(2), -5);
    t.OnProgressEvent(kEvent, 16, 5, 0);
    // Both the event type and the target have to match before the progress is wiped.
    EXPECT_EQ(t.ResetProgressByEventType(kEvent, 17), 0);
    EXPECT_EQ(t.ResetProgressByEventType(kEvent, 16), -5);

    UserTask open = Active(PT::ADD_COUNT, 100);
    open.OnProgressEvent(kEvent, 1, 5, 0);
    EXPECT_EQ(open.ResetProgressByEventType(kEvent, 1), 0) << "no target set: never reset this way";

    for (ST state : {ST::INACTIVE, ST::COMPLETE}) {
        UserTask idle(0, 10, kEvent, std::nullopt, PT::ADD_COUNT, 2);
        // UpdateState sets progress and state as given, without comparing them: 3 of 10 can be
        // COMPLETE. Starting at 3 lets the test see a wrongful wipe as well as wrongful counting.
        idle.UpdateState(3, state);
        EXPECT_EQ(idle.OnProgressEvent(kEvent, 0, 5, 0), 0);
        EXPECT_EQ(idle.OnResetEvent(2), 0);
        EXPECT_EQ(idle.ResetProgressByEventType(kEvent, 0), 0);
        EXPECT_EQ(idle.ProgressCount(), 3);
        EXPECT_EQ(idle.State(), state);
    }
}

// Owners acted only on a non-zero change, so these completions went unheard.
TEST(UserTask, CompletionIsHeardAlsoWhenTheChangeIsZero)
{
    struct Case {
        const char* what;
        PT type;
        int64_t goal;
        int64_t count;
        int64_t result;
    };
    // Completion depends on the progress after the event, not on the change. In the third row -5
    // misses the goal of -1 and leaves 0, which is above -1, so the task completes with a change
    // of 0.
    const Case cases[] = {
        {"exact goal 0 met by 0", PT::EXACTLY_SAME_VALUE, 0, 0, 0},
        {"exact miss of a goal below 1", PT::EXACTLY_SAME_VALUE, 0, 3, 0},
        {"record miss of a goal below 1", PT::BREAK_RECORD, -1, -5, 0},
        {"no counting type, goal reached", PT::NULL_, 0, 1, 0},
        {"counted to the goal", PT::ADD_COUNT, 3, 3, 3},
    };
    for (const Case& c : cases) {
        UserTask t = Active(c.type, c.goal);
        int heard = 0;
        Connection conn = t.OnCompleted.Subscribe([&](UserTask& task) {
            ++heard;
            // Checked inside the handler, because the state has to be COMPLETE before the signal
            // goes out.
            EXPECT_TRUE(task.IsComplete());
        });
        EXPECT_EQ(t.OnProgressEvent(kEvent, 0, c.count, 0), c.result) << c.what;
        EXPECT_EQ(heard, 1) << c.what;
        t.OnProgressEvent(kEvent, 0, c.count, 0);
        EXPECT_EQ(heard, 1) << c.what << ": a complete task is not completed again";
    }
}
