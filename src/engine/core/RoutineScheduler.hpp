#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.hpp"

namespace engine {

class Component;

// One started routine: its outermost frame, the innermost frame now waiting,
// and what it waits for.
struct RoutineTask {
    Routine::Handle root;
    std::coroutine_handle<> leaf;
    Component* owner = nullptr;
    std::string name;
    uint64_t id = 0;
    WaitKind wait = WaitKind::None;
    uint64_t stampFrame = 0;  // frame in which the wait began
    uint64_t stampSerial = 0; // phase serial at which the wait began
    double target = 0.0;      // time at which a timed wait ends
    WaitPredicate pred;
    bool live = false;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

// Runs every routine of the application. Tasks are recycled, so resuming any
// number of routines frame after frame allocates nothing.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component* owner, Routine routine, std::string_view name);
    void Stop(RoutineHandle handle);
    void StopNamed(Component* owner, std::string_view name);
    void StopAll(Component* owner);
    bool IsRunning(RoutineHandle handle) const;

    // Phases of the frame (see Application).
    void RunFixedStep();
    void RunFramePhase();
    void RunEndOfFrame();
    // Drops finished tasks from the active list; call once a frame, outside any phase.
    void Compact();
    // Ends every routine (application shutdown).
    void StopEverything();

    size_t ActiveCount() const;
    uint64_t NextSerial() { return ++m_serial; }
    uint64_t Serial() const { return m_serial; }

    void SetWait(Routine::Handle h, WaitKind kind, double amount, WaitPredicate pred);

private:
    static constexpr int kWaitKinds = static_cast<int>(WaitKind::While) + 1;
    static constexpr unsigned Bit(WaitKind k) { return 1u << static_cast<unsigned>(k); }

    void Resume(RoutineTask* task);
    void Finish(RoutineTask* task);
    // The one place a task's wait changes, so the counts per kind stay true.
    void ChangeWait(RoutineTask* task, WaitKind kind);
    size_t Waiting(unsigned kinds) const;
    // Resumes the tasks waiting on one of `kinds` for which `ready` holds; a
    // phase nobody waits on costs nothing, and the walk ends once it has seen
    // every task that waited when it began.
    template <class Ready>
    void ResumeWhere(unsigned kinds, Ready ready);

    std::vector<std::unique_ptr<RoutineTask>> m_storage;
    std::vector<RoutineTask*> m_active;
    std::vector<RoutineTask*> m_free;
    uint64_t m_nextId = 1;
    uint64_t m_serial = 1;
    uint64_t m_phaseSerial = 0;
    size_t m_waiting[kWaitKinds] = {};
    size_t m_endedSinceCompact = 0;
};

} // namespace engine
