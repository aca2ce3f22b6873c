/*
 * Counts matching events toward a goal and raises OnCompleted when the goal is reached. Only an
 * ACTIVE task reacts to events or resets, and a new one starts INACTIVE, so UpdateState must
 * activate it first. The event and reset methods return a signed change, negative for a wipe.
 */
#include "library/usertask/UserTask.hpp"

namespace zib {

UserTask::UserTask(int32_t index, int64_t completeCount, int32_t eventTypeID,
                   std::optional<std::set<int32_t>> eventTargetItemIDList, PROGRESS_TYPE progressType,
                   int32_t resetEventTypeIDList)
    : m_index(index), m_completeCount(completeCount), m_eventTypeID(eventTypeID),
      m_eventTargetItemIDList(std::move(eventTargetItemIDList)), m_resetEventTypeIDList(resetEventTypeIDList),
      m_progressType(progressType)
{
}

bool UserTask::AcceptsItem(int32_t itemID) const
{
    return !m_eventTargetItemIDList || m_eventTargetItemIDList->count(itemID) > 0;
}

void UserTask::Complete()
{
    // The state changes before the event goes out, so listeners already see the task as complete.
    m_stateType = STATE_TYPE::COMPLETE;
    OnCompleted.Raise(*this);
}

int64_t UserTask::OnProgressEvent(int32_t eventTypeID, int32_t itemID, int64_t progressCount, int32_t resetEventType)
{
    if (m_stateType != STATE_TYPE::ACTIVE)
        return 0;
    // Kept in locals, so the change returned below does not depend on what a listener does to the
    // task during Complete.
    const int64_t before = m_progressCount;
    const int64_t goal = m_completeCount;

    if (eventTypeID != m_eventTypeID) {
        // An event of another type can only wipe: resetEventType must share a bit with the mask,
        // as 4 does with 6.
        if (resetEventType > 0 && before > 0 && (resetEventType & m_resetEventTypeIDList) > 0) {
            m_progressCount = 0;
            return -before;
        }
        return 0;
    }
    if (!AcceptsItem(itemID))
        return 0;

    switch (m_progressType) {
    case PROGRESS_TYPE::ADD_COUNT: {
        int64_t sum;
        // A sum past the 64-bit range is past any goal.
        if (__builtin_add_overflow(before, progressCount, &sum) || sum >= goal) {
            // The progress stops at the goal, and the change is what was really added: 8 of 10
            // plus 5 stores 10 and returns 2.
            m_progressCount = goal;
            Complete();
            return goal - before;
        }
        m_progressCount = sum;
        return progressCount;
    }
    case PROGRESS_TYPE::BREAK_RECORD:
        if (progressCount >= goal) {
            m_progressCount = goal;
            Complete();
            return progressCount;
        }
        m_progressCount = 0;
        if (goal <= 0)
            Complete();
        return 0;
    case PROGRESS_TYPE::EXACTLY_SAME_VALUE:
        if (progressCount == goal) {
            m_progressCount = progressCount;
            Complete();
            return progressCount;
        }
        m_progressCount = 0;
        if (goal <= 0)
            Complete();
        return 0;
    default:
        if (before >= goal)
            Complete();
        return 0;
    }
}

int64_t UserTask::OnResetEvent(int32_t resetEventType)
{
    if (m_stateType != STATE_TYPE::ACTIVE || resetEventType <= 0 || m_progressCount <= 0 ||
        (resetEventType & m_resetEventTypeIDList) <= 0)
        return 0;
    const int64_t wiped = m_progressCount;
    m_progressCount = 0;
    return -wiped;
}

// Unlike in AcceptsItem, a missing target list does not match here: the id must be listed for the
// progress to be wiped.
int64_t UserTask::ResetProgressByEventType(int32_t eventTypeID, int32_t itemID)
{
    if (m_stateType != STATE_TYPE::ACTIVE || m_progressCount <= 0 || eventTypeID != m_eventTypeID ||
        !m_eventTargetItemIDList || m_eventTargetItemIDList->count(itemID) == 0)
        return 0;
    const int64_t wiped = m_progressCount;
    m_progressCount = 0;
    return -wiped;
}

void UserTask::UpdateState(int64_t progressCount, STATE_TYPE stateType)
{
    m_progressCount = progressCount;
    m_stateType = stateType;
}

} // namespace zib
