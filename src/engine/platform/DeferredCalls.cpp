/*
 * Queues calls and runs them in the application's input phase once both their frame and their
 * unscaled time have come. Add subscribes to that phase when needed and stamps the item; RunDue
 * takes out what is due and runs it in queue order.
 */
#include "engine/platform/DeferredCalls.hpp"

#include <algorithm>

#include "engine/app/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

namespace engine {

DeferredCalls::DeferredCalls() : m_alive(std::make_shared<bool>(true)) {}

DeferredCalls::~DeferredCalls() { *m_alive = false; }

void DeferredCalls::AfterFrames(int frames, std::function<void()> fn)
{
    // At least one frame: queued in frame 100 with 0, the call is due in frame 101.
    Add(static_cast<uint64_t>(std::max(frames, 1)), 0.0, std::move(fn));
}

void DeferredCalls::AfterRealSeconds(double seconds, std::function<void()> fn)
{
    Add(1, seconds > 0.0 ? seconds : 0.0, std::move(fn));
}

void DeferredCalls::Clear() { m_items.clear(); }

void DeferredCalls::Add(uint64_t frames, double seconds, std::function<void()> fn)
{
    // Hook goes first because it may empty the queue, which would lose the new item.
    Hook();
    const TimeState& t = Runtime::Current().time;
    m_items.push_back({t.frameCount + frames, t.unscaledTime + seconds, std::move(fn)});
}

void DeferredCalls::Hook()
{
    if (m_hook.IsConnected())
        return;
    Application* app = Application::Current();
    if (!app) {
        Log::Warning("a service result waits: no application is running to deliver it");
        return;
    }
    // What was queued for an application that has ended belongs to a world that is gone.
    if (m_wasHooked)
        m_items.clear();
    m_hook = app->Phase(FramePhase::Input).Subscribe([this] { RunDue(); });
    m_wasHooked = true;
}

void DeferredCalls::RunDue()
{
    if (m_items.empty())
        return;
    const TimeState& t = Runtime::Current().time;
    // The small margin keeps rounding in the clock sums from holding a call back one more frame.
    auto due = [&t](const Item& item) { return t.frameCount >= item.dueFrame && t.unscaledTime + 1e-9 >= item.dueTime; };
    if (std::none_of(m_items.begin(), m_items.end(), due))
        return;
    // Calls queued while these run wait for a later frame.
    std::vector<Item> running = std::move(m_running);
    running.clear();
    auto split = std::stable_partition(m_items.begin(), m_items.end(), [&](const Item& item) { return !due(item); });
    std::move(split, m_items.end(), std::back_inserter(running));
    // The due items have left m_items from here on, so a Clear made inside a call does not stop
    // the rest of this batch.
    m_items.erase(split, m_items.end());
    // A call may destroy this object. The shared flag outlives it and tells the loop that the
    // members must not be touched any more.
    std::shared_ptr<bool> alive = m_alive;
    for (Item& item : running) {
        item.fn();
        if (!*alive)
            return;
    }
    running.clear();
    m_running = std::move(running);
}

} // namespace engine
