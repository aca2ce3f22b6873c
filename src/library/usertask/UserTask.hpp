#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Event.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// A counted goal: an event type to see a number of times, optional target
// ids, a way of counting, and a mask of the reset events that wipe it.
// Achievement tiers and missions are built from it.
class UserTask {
public:
    // NULL is a macro in C++, so that value is spelled NULL_.
    enum class PROGRESS_TYPE : int32_t { NULL_ = 0, ADD_COUNT = 1, BREAK_RECORD = 2, EXACTLY_SAME_VALUE = 3 };
    enum class STATE_TYPE : int32_t { NULL_ = 0, INACTIVE = 1, ACTIVE = 2, COMPLETE = 3 };

    // An empty optional accepts every id.
    UserTask(int32_t index, int64_t completeCount, int32_t eventTypeID,
             std::optional<std::set<int32_t>> eventTargetItemIDList, PROGRESS_TYPE progressType,
             int32_t resetEventTypeIDList);
    virtual ~UserTask() = default;
    UserTask(const UserTask&) = default;
    UserTask& operator=(const UserTask&) = default;

    // The change this event made to the progress. A task can become complete
    // with a change of 0 (an exact goal of 0, a record goal of 0 or less), so
    // owners that act on completion listen to OnCompleted instead of reading
    // the change.
    virtual int64_t OnProgressEvent(int32_t eventTypeID, int32_t itemID, int64_t progressCount, int32_t resetEventType);
    // Minus the progress wiped, or 0.
    int64_t OnResetEvent(int32_t resetEventType);
    int64_t ResetProgressByEventType(int32_t eventTypeID, int32_t itemID);
    // Sets progress and state as given, unchecked (activation, restoring a save).
    void UpdateState(int64_t progressCount, STATE_TYPE stateType);

    int32_t Index() const { return m_index; }
    int64_t CompleteCount() const { return m_completeCount; }
    int32_t EventTypeID() const { return m_eventTypeID; }
    int64_t ProgressCount() const { return m_progressCount; }
    STATE_TYPE State() const { return m_stateType; }
    bool IsComplete() const { return m_stateType == STATE_TYPE::COMPLETE; }
    const std::optional<std::set<int32_t>>& EventTargetItemIDList() const { return m_eventTargetItemIDList; }
    int32_t ResetEventTypeIDList() const { return m_resetEventTypeIDList; }
    PROGRESS_TYPE ProgressType() const { return m_progressType; }
    const std::string& DisplayString() const { return m_displayString; }
    void SetDisplayString(std::string text) { m_displayString = std::move(text); }

    // Raised by OnProgressEvent each time it moves the task to COMPLETE, with
    // the task; not by UpdateState, whose callers know what they set.
    Event<UserTask&> OnCompleted;

private:
    bool AcceptsItem(int32_t itemID) const;
    void Complete();

    int32_t m_index;
    int64_t m_completeCount;
    int32_t m_eventTypeID;
    std::optional<std::set<int32_t>> m_eventTargetItemIDList;
    int32_t m_resetEventTypeIDList;
    PROGRESS_TYPE m_progressType;
    int64_t m_progressCount = 0;
    STATE_TYPE m_stateType = STATE_TYPE::INACTIVE;
    std::string m_displayString;
};

} // namespace zib
