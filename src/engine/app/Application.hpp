#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Runtime.hpp"

namespace engine {

struct AppOptions {
    bool headless = true;
    int64_t frames = -1;      // stop after this many frames; -1 runs until quit
    int fps = 60;             // headless frame rate (simulated seconds per frame = 1/fps)
    bool seeded = false;
    uint64_t seed = 0;
    std::string dataDir;      // empty: the XDG default
};

// Where frames come from: the headless backend steps simulated time, the
// desktop backend (later) pumps a window and waits for the frame rate.
class Backend {
public:
    virtual ~Backend() = default;
    // Unscaled seconds since the previous frame.
    virtual double NextFrameDelta() = 0;
    // Reads window and device events into Input; false when the window closed.
    virtual bool PumpEvents() { return true; }
    virtual void Present() {}
    virtual const char* Name() const = 0;
};

class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(int fps) : m_delta(fps > 0 ? 1.0 / fps : 1.0 / 60.0) {}
    double NextFrameDelta() override { return m_delta; }
    void SetDelta(double seconds) { m_delta = seconds; }
    const char* Name() const override { return "headless"; }

private:
    double m_delta;
};

// Hooks the frame loop offers to engine modules (UI layout, HTTP polling,
// the renderer), in frame order.
enum class FramePhase { Input, Layout, Render, EndOfFrame, Count };

// The running game: owns the runtime and drives its frame.
// Frame order: input (events, main-thread queue, Input hooks), fixed steps
// (FixedUpdate, then FixedStep routines, on an accumulator of scaled time),
// Start of new components, Update, routines, LateUpdate, layout, end-of-frame
// routines, render, then deferred destroys and scene loads.
class Application {
public:
    explicit Application(AppOptions options = {}, std::unique_ptr<Backend> backend = nullptr);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* Current();

    Runtime& runtime() { return m_runtime; }
    Backend& backend() { return *m_backend; }
    const AppOptions& options() const { return m_options; }

    // One frame.
    void Step();
    void Step(int frames);
    // Frames until at least `seconds` of unscaled time have passed.
    void StepSeconds(double seconds);
    // Runs frames until quit is asked, the frame limit or the window closes.
    // Returns the exit code.
    int Run();

    // The frame ends, then the loop stops (after the quit hooks and OnApplicationQuit).
    void RequestQuit(int exitCode = 0);
    bool QuitRequested() const { return m_quitRequested; }
    // Runs the quit hooks and OnApplicationQuit once (also from the destructor).
    void Shutdown();
    // Raised once when the application quits, before OnApplicationQuit.
    Event<>& quitting() { return m_quitting; }

    // Going to the background and back: OnApplicationPause to every component.
    void SetPaused(bool paused);
    bool IsPaused() const { return m_paused; }

    // Runs a function on the main thread at the next frame's input phase (safe
    // from any thread). Service results arrive this way, never inside the call.
    void Post(std::function<void()> fn);
    Event<>& Phase(FramePhase phase) { return m_phases[static_cast<size_t>(phase)]; }

private:
    void DrainPosted();

    AppOptions m_options;
    Runtime m_runtime;
    std::unique_ptr<Backend> m_backend;
    Application* m_previous = nullptr;
    Runtime* m_previousRuntime = nullptr;
    Event<> m_phases[static_cast<size_t>(FramePhase::Count)];
    Event<> m_quitting;
    std::mutex m_postMutex;
    std::vector<std::function<void()>> m_posted;
    std::vector<std::function<void()>> m_draining;
    bool m_quitRequested = false;
    bool m_shutDown = false;
    bool m_paused = false;
    bool m_windowClosed = false;
    int m_exitCode = 0;
};

} // namespace engine
