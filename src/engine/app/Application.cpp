/*
 * Drives the game loop: each Step takes a time delta from the backend, advances the clocks,
 * gathers input, and runs the runtime's update phases with the hooks between them. Construction
 * makes this object the current application and installs its runtime; destruction puts the earlier
 * pair back, so nested applications must end in reverse order. Other threads hand work in through
 * a mutex-guarded queue that Step drains. Run, Step(int) and StepSeconds are loops over the same
 * single frame and stop once quit is requested.
 */
#include "engine/app/Application.hpp"

#include <algorithm>

#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"

namespace engine {

namespace {
Application* g_app = nullptr;
}

Application::Application(AppOptions options, std::unique_ptr<Backend> backend)
    : m_options(std::move(options)), m_backend(std::move(backend))
{
    if (!m_backend)
        m_backend = std::make_unique<HeadlessBackend>(m_options.fps);
    m_previous = g_app;
    g_app = this;
    m_previousRuntime = &Runtime::Current();
    Runtime::Install(&m_runtime);
    Input::Reset();
    if (m_options.seeded)
        Random::SetSeed(m_options.seed);
}

Application::~Application()
{
    // Quit hooks run first, while the components still exist and this application is still the
    // current one.
    Shutdown();
    m_runtime.DestroyEverything();
    Input::Reset();
    g_app = m_previous;
    Runtime::Install(m_previousRuntime == &m_runtime ? nullptr : m_previousRuntime);
}

Application* Application::Current() { return g_app; }

void Application::Post(std::function<void()> fn)
{
    std::lock_guard<std::mutex> lock(m_postMutex);
    m_posted.push_back(std::move(fn));
}

void Application::DrainPosted()
{
    {
        std::lock_guard<std::mutex> lock(m_postMutex);
        if (m_posted.empty())
            return;
        // Swapping lets the callbacks run without the lock, so one that calls Post does not
        // deadlock.
        m_draining.swap(m_posted);
    }
    // Work posted while draining waits for the next frame.
    for (auto& fn : m_draining)
        fn();
    m_draining.clear();
}

void Application::Step()
{
    TimeState& t = m_runtime.time;
    double dt = m_backend->NextFrameDelta();
    // Written as a negation so that NaN, which fails every comparison, also becomes zero.
    if (!(dt >= 0.0))
        dt = 0.0;
    if (t.clampNextUnscaled) {
        dt = std::min(dt, static_cast<double>(t.maximumDeltaTime));
        t.clampNextUnscaled = false;
    }
    ++t.frameCount;
    t.unscaledDeltaTime = static_cast<float>(dt);
    t.unscaledTime += dt;
    // Only scaled time is capped. With a maximum of 0.1 and a scale of 2, a 0.5 s hitch adds 0.2
    // to time but 0.5 to unscaledTime.
    double scaled = std::min(dt, static_cast<double>(t.maximumDeltaTime)) * t.timeScale;
    t.deltaTime = static_cast<float>(scaled);
    t.time += scaled;

    // Input. The window's events are queued first so they take effect in
    // this frame, not the next.
    if (!m_backend->PumpEvents())
        m_windowClosed = true;
    Input::BeginFrame();
    DrainPosted();
    Phase(FramePhase::Input).Raise();

    // Fixed steps on the scaled-time accumulator.
    m_runtime.RunStarts();
    t.fixedAccumulator += scaled;
    const double fixed = t.fixedDeltaTime;
    // A frame may run no fixed step or several: from an empty accumulator, 0.05 s at a 0.02 step
    // runs two and carries 0.01 over. The tolerance keeps rounding error from delaying a step that
    // is due.
    while (t.fixedAccumulator + 1e-9 >= fixed) {
        t.fixedAccumulator -= fixed;
        t.fixedTime += fixed;
        t.inFixedStep = true;
        m_runtime.RunFixedUpdate();
        m_runtime.routines.RunFixedStep();
        t.inFixedStep = false;
    }

    m_runtime.RunStarts();
    m_runtime.RunUpdate();
    m_runtime.routines.RunFramePhase();
    m_runtime.RunLateUpdate();
    Phase(FramePhase::Layout).Raise();
    m_runtime.routines.RunEndOfFrame();
    Phase(FramePhase::EndOfFrame).Raise();
    Phase(FramePhase::Render).Raise();
    m_backend->Present();
    m_runtime.EndFrame();
}

void Application::Step(int frames)
{
    for (int i = 0; i < frames && !m_quitRequested; ++i)
        Step();
}

void Application::StepSeconds(double seconds)
{
    // The slack absorbs rounding: sixty additions of 1/60 may end just below 1.0 and would
    // otherwise cost an extra frame.
    double end = m_runtime.time.unscaledTime + seconds - 1e-9;
    while (m_runtime.time.unscaledTime < end && !m_quitRequested)
        Step();
}

int Application::Run()
{
    int64_t frame = 0;
    while (!m_quitRequested && !m_windowClosed && (m_options.frames < 0 || frame < m_options.frames)) {
        Step();
        ++frame;
    }
    Shutdown();
    return m_exitCode;
}

void Application::RequestQuit(int exitCode)
{
    m_quitRequested = true;
    m_exitCode = exitCode;
}

void Application::Shutdown()
{
    if (m_shutDown)
        return;
    // Set before the hooks run, so a hook that calls Shutdown again returns at once.
    m_shutDown = true;
    m_quitting.Raise();
    m_runtime.BroadcastQuit();
}

void Application::SetPaused(bool paused)
{
    if (m_paused == paused)
        return;
    m_paused = paused;
    m_runtime.BroadcastPause(paused);
    // The first frame back must not see the whole time spent away.
    if (!paused)
        m_runtime.time.clampNextUnscaled = true;
}

} // namespace engine
