/*
 * Drives coroutines through the phases of a frame. Start runs a routine up to its first wait; the
 * awaiter then calls SetWait, which records on the task what it waits for and which frame to
 * resume. Each phase walks the active list and resumes the tasks whose wait is over, and Finish
 * destroys the frames of those that ended or were stopped. Ended tasks keep their place in the
 * list until Compact moves them to the free list, so records are not reused in the middle of a
 * walk.
 */
#include "engine/core/RoutineScheduler.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

namespace engine {

// ------------------------------------------------------------ Routine plumbing

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept
{
    // Runs when a routine's body has ended. A nested routine hands control straight to the one
    // awaiting it, and leaf moves back out with it.
    promise_type& p = h.promise();
    if (p.continuation) {
        if (p.task)
            p.task->leaf = p.continuation;
        return p.continuation;
    }
    // Only marked here: Resume is still on the stack and calls Finish once control returns to it.
    if (p.task)
        p.task->finished = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept
{
    // The child joins its parent's task, so waits inside it are recorded there. Returning its
    // handle starts it at once, while the awaited Routine object keeps owning the frame.
    promise_type& child = m_handle.promise();
    child.task = parent.promise().task;
    child.continuation = parent;
    if (child.task)
        child.task->leaf = m_handle;
    return m_handle;
}

void detail::SetWait(Routine::Handle h, WaitKind kind, double amount, WaitPredicate pred)
{
    Runtime::Current().routines.SetWait(h, kind, amount, pred);
}

// ------------------------------------------------------------------ scheduler

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine, std::string_view name)
{
    if (!routine.valid())
        return {};
    RoutineTask* task;
    // Records are held by unique_ptr and reused, so the raw pointer in an old RoutineHandle stays
    // valid while the scheduler lives.
    if (!m_free.empty()) {
        task = m_free.back();
        m_free.pop_back();
    } else {
        m_storage.push_back(std::make_unique<RoutineTask>());
        task = m_storage.back().get();
    }
    *task = RoutineTask{};
    task->root = routine.Release();
    task->leaf = task->root;
    task->root.promise().task = task;
    task->owner = owner;
    task->name.assign(name);
    task->id = m_nextId++;
    task->live = true;
    if (owner)
        ++owner->m_routineCount;
    m_active.push_back(task);
    // Taken before Resume, because a routine that ends without waiting is finished there and its
    // task id reset to 0.
    RoutineHandle handle{task, task->id};
    Resume(task);
    return handle;
}

void RoutineScheduler::ChangeWait(RoutineTask* task, WaitKind kind)
{
    // None is not counted. A task going from NextFrame to Seconds lowers one count and raises the
    // other.
    if (task->wait != WaitKind::None)
        --m_waiting[static_cast<int>(task->wait)];
    task->wait = kind;
    if (kind != WaitKind::None)
        ++m_waiting[static_cast<int>(kind)];
}

size_t RoutineScheduler::Waiting(unsigned kinds) const
{
    size_t n = 0;
    // Bit k of kinds stands for the WaitKind with value k, so NextFrame (1) is mask 2.
    for (int k = 0; k < kWaitKinds; ++k)
        if (kinds & (1u << k))
            n += m_waiting[k];
    return n;
}

void RoutineScheduler::Resume(RoutineTask* task)
{
    // While this is set, the stop calls just leave a request, since a coroutine's frame must not
    // be destroyed while it executes.
    task->running = true;
    // Must come before resume(): the body may begin its next wait inside that call, and clearing
    // afterwards would wipe it.
    ChangeWait(task, WaitKind::None);
    task->leaf.resume();
    task->running = false;
    if (task->root && task->root.done())
        task->finished = true;
    // A stop requested by the routine during its own run takes effect here, at its next
    // suspension.
    if (task->finished || task->stopRequested)
        Finish(task);
}

void RoutineScheduler::Finish(RoutineTask* task)
{
    if (!task->live)
        return;
    // Cleared first, so a destructor in the frame that stops this same task finds it already ended
    // and does not destroy the frame twice.
    task->live = false;
    ++m_endedSinceCompact;
    Component* owner = task->owner;
    task->owner = nullptr;
    // Live ids start at 1, so handles to this run no longer match.
    task->id = 0;
    ChangeWait(task, WaitKind::None);
    task->pred = {};
    if (owner && owner->m_routineCount > 0)
        --owner->m_routineCount;
    // Destroying the outermost frame tears down the nested ones it holds.
    Routine::Handle root = task->root;
    task->root = {};
    task->leaf = {};
    if (root)
        root.destroy();
}

void RoutineScheduler::Stop(RoutineHandle handle)
{
    RoutineTask* task = handle.task;
    // The id guards against reuse: a handle with id 3 does nothing to a record that now runs
    // routine 9.
    if (!task || task->id != handle.id || !task->live)
        return;
    if (task->running)
        task->stopRequested = true;
    else
        Finish(task);
}

void RoutineScheduler::StopNamed(Component* owner, std::string_view name)
{
    // Walked by index, which stays usable if a destructor run by Finish starts a routine and the
    // list grows.
    for (size_t i = 0; i < m_active.size(); ++i) {
        RoutineTask* t = m_active[i];
        if (t->live && t->owner == owner && t->name == name) {
            if (t->running)
                t->stopRequested = true;
            else
                Finish(t);
        }
    }
}

void RoutineScheduler::StopAll(Component* owner)
{
    // Start and Finish keep this count, so an owner with no routines skips the walk.
    if (!owner || owner->m_routineCount == 0)
        return;
    for (size_t i = 0; i < m_active.size(); ++i) {
        RoutineTask* t = m_active[i];
        if (t->live && t->owner == owner) {
            if (t->running)
                t->stopRequested = true;
            else
                Finish(t);
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const
{
    // A routine asked to stop reads as not running at once, even before its frame is gone.
    return handle.task && handle.task->id == handle.id && handle.task->live && !handle.task->stopRequested;
}

void RoutineScheduler::SetWait(Routine::Handle h, WaitKind kind, double amount, WaitPredicate pred)
{
    RoutineTask* task = h.promise().task;
    if (!task) {
        Log::Error("A routine waited without being started by a component; it will never resume");
        return;
    }
    const TimeState& t = Runtime::Current().time;
    // h may be a nested routine; the next Resume must enter that innermost frame, not the root.
    task->leaf = h;
    ChangeWait(task, kind);
    task->stampFrame = t.frameCount;
    task->stampSerial = m_serial;
    task->pred = pred;
    // Timed waits store an end time: Seconds(2.5) begun at time 10 ends at 12.5.
    if (kind == WaitKind::Seconds)
        task->target = t.time + amount;
    else if (kind == WaitKind::RealSeconds)
        task->target = t.unscaledTime + amount;
}

template <class Ready>
void RoutineScheduler::ResumeWhere(unsigned kinds, Ready ready)
{
    size_t remaining = Waiting(kinds);
    if (remaining == 0)
        return;
    // A wait begun at serial 7 is eligible in the phase that raises the serial to 8. One begun
    // during that phase is stamped 8 and skipped.
    m_phaseSerial = NextSerial();
    // Routines started during this walk are appended; the serial check keeps
    // a wait begun in this phase (theirs or a resumed one's) for a later one.
    for (size_t i = 0; i < m_active.size() && remaining > 0; ++i) {
        RoutineTask* t = m_active[i];
        if (!t->live || t->running || !(kinds & (1u << static_cast<unsigned>(t->wait))) ||
            t->stampSerial >= m_phaseSerial)
            continue;
        // Counted whether or not the task is ready. If a waiting task is stopped during the walk,
        // the count stays above zero and the walk simply runs to the end of the list.
        --remaining;
        if (ready(*t))
            Resume(t);
    }
}

void RoutineScheduler::RunFixedStep()
{
    ResumeWhere(Bit(WaitKind::FixedStep), [](const RoutineTask&) { return true; });
}

void RoutineScheduler::RunFramePhase()
{
    const TimeState& time = Runtime::Current().time;
    constexpr unsigned kinds = Bit(WaitKind::NextFrame) | Bit(WaitKind::Seconds) | Bit(WaitKind::RealSeconds) |
                               Bit(WaitKind::Until) | Bit(WaitKind::While);
    ResumeWhere(kinds, [&time](const RoutineTask& t) {
        switch (t.wait) {
        // A wait begun in frame 10 resumes in frame 11 at the earliest. Until and While have no
        // such test and may go on in the frame they began.
        case WaitKind::NextFrame: return time.frameCount > t.stampFrame;
        case WaitKind::Seconds: return time.frameCount > t.stampFrame && TimeReached(time.time, t.target);
        case WaitKind::RealSeconds: return time.frameCount > t.stampFrame && TimeReached(time.unscaledTime, t.target);
        case WaitKind::Until: return t.pred();
        case WaitKind::While: return !t.pred();
        default: return false;
        }
    });
}

void RoutineScheduler::RunEndOfFrame()
{
    ResumeWhere(Bit(WaitKind::EndOfFrame), [](const RoutineTask&) { return true; });
}

void RoutineScheduler::Compact()
{
    if (m_endedSinceCompact == 0)
        return;
    m_endedSinceCompact = 0;
    size_t out = 0;
    for (size_t i = 0; i < m_active.size(); ++i) {
        RoutineTask* t = m_active[i];
        // Live tasks slide down in order: A, ended B, C becomes A, C, and B is free for Start.
        if (t->live)
            m_active[out++] = t;
        else
            m_free.push_back(t);
    }
    m_active.resize(out);
}

void RoutineScheduler::StopEverything()
{
    // The size is read again on each pass, so routines started by a frame's destructor are ended
    // too. A running task is passed over, as its frame is still executing.
    for (size_t i = 0; i < m_active.size(); ++i)
        if (m_active[i]->live && !m_active[i]->running)
            Finish(m_active[i]);
    Compact();
}

size_t RoutineScheduler::ActiveCount() const
{
    size_t n = 0;
    // The list can still hold ended tasks until Compact, so its size would count too many.
    for (const RoutineTask* t : m_active)
        if (t->live)
            ++n;
    return n;
}

} // namespace engine
