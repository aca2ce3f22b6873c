#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Component;
struct RoutineTask;

// A resumable routine: a C++20 coroutine that returns Routine and waits with
// co_await NextFrame(), EndOfFrame(), FixedStep(), Seconds(t) (game time),
// RealSeconds(t) (unscaled time), Until(pred), While(pred), or another Routine
// (which runs inside this one until it finishes). A routine belongs to the
// component that started it (Component::StartRoutine).
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        // Game code does not throw; a throwing routine is a bug worth stopping at.
        void unhandled_exception() const noexcept { std::terminate(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept
    {
        if (this != &o) {
            if (m_handle)
                m_handle.destroy();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine()
    {
        if (m_handle)
            m_handle.destroy();
    }

    bool valid() const { return static_cast<bool>(m_handle); }
    Handle Release() { return std::exchange(m_handle, {}); }

    // Awaiting a routine runs it nested: it starts at once and the awaiting
    // routine goes on when it has finished.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle m_handle;
};

// Identifies a started routine; stays valid (and reads as not running) after it ends.
struct RoutineHandle {
    RoutineTask* task = nullptr;
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

enum class WaitKind : uint8_t { None, NextFrame, EndOfFrame, FixedStep, Seconds, RealSeconds, Until, While };

// A predicate without allocation: the callable lives in the awaiter, which lives
// in the coroutine frame for as long as the wait lasts.
struct WaitPredicate {
    const void* context = nullptr;
    bool (*call)(const void*) = nullptr;
    bool operator()() const { return call(context); }
};

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, double amount, WaitPredicate pred);
}

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::NextFrame, 0.0, {}); }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::EndOfFrame, 0.0, {}); }
    void await_resume() const noexcept {}
};

struct FixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::FixedStep, 0.0, {}); }
    void await_resume() const noexcept {}
};

// Waits until game time has advanced by `seconds` (never, while the time scale is 0).
struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::Seconds, seconds, {}); }
    void await_resume() const noexcept {}
};

// Waits on unscaled time, which runs on while the game is paused.
struct RealSeconds {
    float seconds;
    explicit RealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::RealSeconds, seconds, {}); }
    void await_resume() const noexcept {}
};

// Goes on at once if the predicate already holds, else checks it every frame
// after Update.
template <class F>
struct Until {
    F pred;
    explicit Until(F f) : pred(std::move(f)) {}
    bool await_ready() { return static_cast<bool>(pred()); }
    void await_suspend(Routine::Handle h) const
    {
        detail::SetWait(h, WaitKind::Until, 0.0,
                        {&pred, [](const void* p) { return static_cast<bool>((*static_cast<const F*>(p))()); }});
    }
    void await_resume() const noexcept {}
};

// Goes on once the predicate stops holding (at once if it does not hold now).
template <class F>
struct While {
    F pred;
    explicit While(F f) : pred(std::move(f)) {}
    bool await_ready() { return !static_cast<bool>(pred()); }
    void await_suspend(Routine::Handle h) const
    {
        detail::SetWait(h, WaitKind::While, 0.0,
                        {&pred, [](const void* p) { return static_cast<bool>((*static_cast<const F*>(p))()); }});
    }
    void await_resume() const noexcept {}
};

} // namespace engine
