#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.hpp"

namespace engine {

// Calls a service makes later on the main thread: its results never arrive
// inside the call that asked for them. The calls run in the input phase of a
// later frame of the running application, in the order they were queued.
// A service owns its queue, so destroying the service drops what it still owed
// instead of calling into freed memory.
class DeferredCalls {
public:
    DeferredCalls();
    ~DeferredCalls();
    DeferredCalls(const DeferredCalls&) = delete;
    DeferredCalls& operator=(const DeferredCalls&) = delete;

    // Runs in the input phase `frames` frames from now (at least 1: the next frame).
    void AfterFrames(int frames, std::function<void()> fn);
    // Runs in the first frame at which `seconds` of unscaled time have passed (and
    // never before the next frame).
    void AfterRealSeconds(double seconds, std::function<void()> fn);

    void Clear();
    bool Empty() const { return m_items.empty(); }

private:
    struct Item {
        uint64_t dueFrame;
        double dueTime;
        std::function<void()> fn;
    };

    void Add(uint64_t frames, double seconds, std::function<void()> fn);
    void Hook();
    void RunDue();

    std::vector<Item> m_items;
    std::vector<Item> m_running;
    Connection m_hook;
    bool m_wasHooked = false;
    // Read after each call: a call may destroy the service that owns this queue.
    std::shared_ptr<bool> m_alive;
};

} // namespace engine
