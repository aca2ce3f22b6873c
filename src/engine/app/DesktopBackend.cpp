/*
 * Runs the game in an SDL window with an OpenGL 3.3 core context, and supplies the frame loop with
 * time, input and drawing. Create builds the window, context, renderers and audio in that order,
 * and the Impl destructor takes them down so that GL work ends before the context goes. Each
 * frame, NextFrameDelta paces the loop, PumpEvents turns SDL events into queued input and
 * refreshes the size, and Present draws, swaps and limits how far the driver may lag behind. The
 * sizes in Impl link input to drawing: both use the same pixel dimensions.
 */
#include "engine/app/DesktopBackend.hpp"

#include <SDL.h>
#include <epoxy/gl.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/OpenAlAudioDevice.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/gl/WorldRenderer.hpp"
#include "engine/ui/draw/UiRenderer.hpp"

namespace engine {

namespace {

// Touches beyond this many get no slot and are ignored until a finger lifts.
constexpr int kMaxFingers = 10;
// The longest a frame waits for the one before it to be drawn (a driver that hangs must not hang the game).
constexpr GLuint64 kFrameWaitNanoseconds = 1000000000ull;
// At 60 frames a second this is about ten seconds.
constexpr int kFramesPerTrim = 600;

// Lives for the whole process, so the offscreen notice is printed once even if several backends
// are made.
bool g_offscreenNoted = false;

// On false, out is left unset, so callers must test the result before reading it. The Android back
// key counts as Escape.
bool KeyFor(SDL_Keycode key, KeyCode& out)
{
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        out = KeyCode::Escape;
        return true;
    case SDLK_LEFT: out = KeyCode::LeftArrow; return true;
    case SDLK_RIGHT: out = KeyCode::RightArrow; return true;
    case SDLK_UP: out = KeyCode::UpArrow; return true;
    case SDLK_DOWN: out = KeyCode::DownArrow; return true;
    case SDLK_SPACE: out = KeyCode::Space; return true;
    case SDLK_RETURN: out = KeyCode::Return; return true;
    case SDLK_BACKSPACE: out = KeyCode::Backspace; return true;
    case SDLK_TAB: out = KeyCode::Tab; return true;
    case SDLK_p: out = KeyCode::P; return true;
    default: return false;
    }
}

// Range-checks the 64-bit value before narrowing it to int. A value out of range gives the
// fallback and is not clamped: a stored 50 yields the fallback, not 64.
int SettingSide(const char* key, int fallback)
{
    const int64_t v = Settings::GetInt(key, fallback);
    return v >= 64 && v <= 8192 ? static_cast<int>(v) : fallback;
}

} // namespace

// The struct's own initial values serve as the fallbacks, so a missing setting keeps the default.
DesktopOptions DesktopOptions::FromSettings()
{
    DesktopOptions o;
    o.width = SettingSide("window.width", o.width);
    o.height = SettingSide("window.height", o.height);
    o.resizable = Settings::GetBool("window.resizable", o.resizable);
    o.vsync = Settings::GetBool("window.vsync", o.vsync);
    return o;
}

// Owns all the window's resources. Any handle may still be null, because Create can give up
// halfway and the destructor then runs on what exists so far.
struct DesktopBackend::Impl {
    DesktopOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<WorldRenderer> world;
    std::unique_ptr<UiRenderer> ui;
    std::shared_ptr<AudioDevice> audio;
    // The device that was installed before ours, kept so that the destructor can put it back.
    std::shared_ptr<AudioDevice> previousAudio;
    bool audioInstalled = false;
    // Zero means no frame has been timed yet.
    uint64_t lastCounter = 0;
    // Stays at this value when SDL cannot tell the display's density.
    float dpi = 96.0f;
    // Drawable size in pixels. It differs from the window size below on high-density displays,
    // where SDL reports the window and the mouse in larger units.
    int width = 1;
    int height = 1;
    int windowWidth = 1;
    int windowHeight = 1;
    // SDL's finger ids to the game's: the first finger down is 0, like a phone.
    SDL_FingerID fingers[kMaxFingers] = {};
    bool fingerUsed[kMaxFingers] = {};
    ImageRGBA8 frame;
    // Scratch for the bottom-up rows from GL, kept between frames so that capturing does not
    // allocate each time.
    std::vector<uint8_t> rows;
    // The frame the driver may still be drawing. A software driver queues whole frames, each with its binned
    // geometry, for as long as the game hands them over: without a bound the heap grows by a hundred megabytes
    // (more the faster frames come). One frame in flight keeps the overlap and bounds what the driver holds.
    GLsync inFlight = nullptr;
    int framesSinceTrim = 0;

    ~Impl()
    {
        // Deleting the fence needs the context, so it comes before the context is destroyed.
        if (inFlight && context)
            glDeleteSync(inFlight);
        // The earlier device is put back before our reference to this one is dropped.
        if (audioInstalled)
            AudioDevice::Install(previousAudio);
        audio.reset();
        // The UI renderer was built on a reference to the world renderer, so it goes first. Both
        // go while the context still exists, since GL objects can be released only with a live
        // context.
        ui.reset();
        world.reset();
        if (context)
            SDL_GL_DeleteContext(context);
        if (window)
            SDL_DestroyWindow(window);
        // SDL's video stays up until the process ends: quitting it unloads
        // the GL driver, and a later window in the same process (tests) would
        // load it again for nothing.
    }

    void UpdateSize()
    {
        SDL_GL_GetDrawableSize(window, &width, &height);
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
        // Keeps the drawable at 1 by 1 or more, so that later code does not work with an empty
        // size.
        if (width < 1)
            width = 1;
        if (height < 1)
            height = 1;
        Screen::Set(width, height, dpi);
    }

    // Window coordinates (y down) to screen pixels (y up), on high-density
    // displays too.
    Vector2 ToScreen(float x, float y) const
    {
        // With a 1000 by 600 window on a 2000 by 1200 drawable both scales are 2, so the point
        // (100, 50) becomes (200, 1100). The guards avoid a division by zero.
        const float sx = static_cast<float>(width) / static_cast<float>(windowWidth > 0 ? windowWidth : 1);
        const float sy = static_cast<float>(height) / static_cast<float>(windowHeight > 0 ? windowHeight : 1);
        return {x * sx, static_cast<float>(height) - y * sy};
    }

    // Finds the slot of an SDL finger, or with create set takes the lowest free one. If fingers 0
    // and 1 are down and 0 lifts, the next touch becomes 0 while the other stays 1. Returns -1 for
    // an unknown finger or when all slots are taken.
    int Finger(SDL_FingerID id, bool create)
    {
        for (int i = 0; i < kMaxFingers; ++i)
            if (fingerUsed[i] && fingers[i] == id)
                return i;
        if (!create)
            return -1;
        for (int i = 0; i < kMaxFingers; ++i)
            if (!fingerUsed[i]) {
                fingerUsed[i] = true;
                fingers[i] = id;
                return i;
            }
        return -1;
    }

    void Pause(bool paused)
    {
        // The backend can exist without a running application, in which case there is nothing to
        // pause.
        if (Application* app = Application::Current())
            app->SetPaused(paused);
    }
};

DesktopBackend::DesktopBackend() : m(std::make_unique<Impl>()) {}
DesktopBackend::~DesktopBackend() = default;

// Returns null with the reason in error on failure. The early returns need no cleanup of their
// own: the local pointer destroys the half-built backend through Impl's destructor.
std::unique_ptr<DesktopBackend> DesktopBackend::Create(const DesktopOptions& options, std::string& error)
{
    std::unique_ptr<DesktopBackend> backend(new DesktopBackend());
    Impl& m = *backend->m;
    m.options = options;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // Warns when SDL fell back to offscreen drawing by itself. Someone who asked for it through
    // SDL_VIDEODRIVER gets no message.
    if (driver && std::strcmp(driver, "offscreen") == 0 && !(asked && std::strstr(asked, "offscreen")) &&
        !g_offscreenNoted) {
        g_offscreenNoted = true;
        std::fprintf(stderr, "zibrun: no display found; the game draws offscreen and nothing will show "
                             "(set DISPLAY or WAYLAND_DISPLAY, or run with --headless)\n");
    }

    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    m.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width, options.height, flags);
    if (!m.window) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    m.context = SDL_GL_CreateContext(m.window);
    if (!m.context) {
        error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    // The swap interval, the version query and the renderers' setup all act on the current
    // context, so this comes first.
    SDL_GL_MakeCurrent(m.window, m.context);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    // epoxy reports the version as ten times the major number plus the minor, so 33 means 3.3.
    if (epoxy_gl_version() < 33) {
        error = "the OpenGL driver offers version " + std::to_string(epoxy_gl_version()) + ", 3.3 is needed";
        return nullptr;
    }
    float ddpi = 0.0f;
    // Asks about the first display. This must precede UpdateSize, which passes the density on to
    // Screen.
    if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f)
        m.dpi = ddpi;

    m.world = std::make_unique<WorldRenderer>();
    if (!m.world->Init(error)) {
        // Init leaves its reason in the same string, which is kept behind the prefix.
        error = "the 3D shaders do not build: " + error;
        return nullptr;
    }
    m.ui = std::make_unique<UiRenderer>(*m.world);
    if (!m.ui->Init(error)) {
        error = "the UI shaders do not build: " + error;
        return nullptr;
    }
    // Gives Screen real dimensions before the first event pump.
    m.UpdateSize();

    if (options.audio) {
        m.audio = OpenAlAudioDevice::Open();
        // A missing audio device is not an error: the game runs on with the device already
        // installed.
        if (m.audio) {
            // The listener's volume and pause carry over to the new device.
            const AudioDevice& before = AudioDevice::Current();
            // Copied before Install, while Current still returns the old device.
            m.audio->SetListener(before.listenerVolume(), before.listenerPaused());
            m.previousAudio = AudioDevice::Install(m.audio);
            m.audioInstalled = true;
        }
    }
    return backend;
}

// Gives an empty string when no video driver is running, so callers need no null check.
const char* DesktopBackend::videoDriver() const
{
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "";
}

int DesktopBackend::drawableWidth() const { return m->width; }
int DesktopBackend::drawableHeight() const { return m->height; }
void DesktopBackend::WindowPosition(int& x, int& y) const { SDL_GetWindowPosition(m->window, &x, &y); }
// Holds pixels only after a Present with capture on; until then it is empty.
const ImageRGBA8& DesktopBackend::lastFrame() const { return m->frame; }
const WorldRenderStats& DesktopBackend::worldStats() const { return m->world->stats(); }
const UiRenderStats& DesktopBackend::uiStats() const { return m->ui->stats(); }
const GlyphAtlas& DesktopBackend::glyphAtlas() const { return m->ui->atlas(); }

double DesktopBackend::NextFrameDelta()
{
    // A fixed step skips both the clock and the wait, so frames run as fast as they can with the
    // same delta each time.
    if (m->options.fixedStep > 0.0)
        return m->options.fixedStep;
    const uint64_t freq = SDL_GetPerformanceFrequency();
    uint64_t now = SDL_GetPerformanceCounter();
    // There is no earlier frame to measure from, so the first call reports a nominal sixtieth of a
    // second without waiting.
    if (m->lastCounter == 0) {
        m->lastCounter = now;
        return 1.0 / 60.0;
    }
    int target = Time::targetFrameRate();
    if (target <= 0)
        target = 60;
    // Counted from the previous frame's time. With a counter of 1,000,000 ticks a second and a
    // target of 50, the deadline is 20,000 ticks later.
    const uint64_t deadline = m->lastCounter + freq / static_cast<uint64_t>(target);
    if (now < deadline) {
        // Sleep while more than two milliseconds remain (the scheduler may
        // oversleep by about one), then spin for the rest.
        const double remainingMs = static_cast<double>(deadline - now) * 1000.0 / static_cast<double>(freq);
        // With 10 ms left it sleeps 8 and spins for the rest; with 2 ms or less it just spins.
        if (remainingMs > 2.0)
            SDL_Delay(static_cast<Uint32>(remainingMs - 2.0));
        while ((now = SDL_GetPerformanceCounter()) < deadline) {
        }
    }
    // Measures the time that really passed, not the target, so a slow frame of 25 ms reports
    // 0.025. The next deadline starts from this moment, and lost time is not made up by shorter
    // frames.
    const double delta = static_cast<double>(now - m->lastCounter) / static_cast<double>(freq);
    m->lastCounter = now;
    return delta;
}

// Empties SDL's queue even after a close request, so input that arrived with it is still
// delivered.
bool DesktopBackend::PumpEvents()
{
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                open = false;
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                m->Pause(true);
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                m->Pause(false);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            m->Pause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            m->Pause(false);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyCode key;
            // Key repeats are dropped, so holding a key queues one press. The && order matters:
            // key has a value only once KeyFor returns true.
            if (e.key.repeat == 0 && KeyFor(e.key.keysym.sym, key))
                Input::QueueKey(key, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as fingers below; SDL's mouse copies of them are skipped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                break;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                Input::QueuePointerDown(0, m->ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            else
                Input::QueuePointerUp(0, m->ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            // Moves count only while the left button is held, so hovering queues nothing. The
            // mouse uses pointer 0, the same number as the first finger.
            if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
                Input::QueuePointerMove(0, m->ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Just a finger-down may claim a slot. Moves and lifts of a finger without one, such
            // as an eleventh touch, are dropped.
            const int finger = m->Finger(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (finger < 0)
                break;
            // SDL gives touch positions as fractions of the window, so they are scaled to window
            // units first: 0.5 across a 1000 unit window is 500.
            const Vector2 p = m->ToScreen(e.tfinger.x * static_cast<float>(m->windowWidth),
                                          e.tfinger.y * static_cast<float>(m->windowHeight));
            if (e.type == SDL_FINGERDOWN) {
                Input::QueuePointerDown(finger, p);
            } else if (e.type == SDL_FINGERMOTION) {
                Input::QueuePointerMove(finger, p);
            } else {
                Input::QueuePointerUp(finger, p);
                // The slot is freed after the lift has been queued under its number, and the next
                // touch may then reuse it.
                m->fingerUsed[finger] = false;
            }
            break;
        }
        default:
            break;
        }
    }
    // The size is read on every pump, so a resize needs no event case of its own and the coming
    // frame is drawn at the new size.
    m->UpdateSize();
    return open;
}

void DesktopBackend::Render()
{
    // The world is drawn first so that the UI lies on top of it.
    m->world->DrawScene(m->width, m->height);
    m->ui->Draw(m->width, m->height);
}

// Blocks until the GL has completed all commands issued so far.
void DesktopBackend::Finish() { glFinish(); }

void DesktopBackend::Present()
{
    Render();
    // The read must happen before the swap, after which the back buffer's contents are undefined.
    if (m->options.capture) {
        ImageRGBA8& f = m->frame;
        const auto w = static_cast<size_t>(m->width);
        const auto h = static_cast<size_t>(m->height);
        f.width = m->width;
        f.height = m->height;
        f.pixels.resize(w * h * 4);
        // Receives the rows in GL's order and is then copied flipped: in a picture three rows
        // high, the top row comes from GL row 2.
        m->rows.resize(w * h * 4);
        // Rows are packed without padding, because the copy below counts on exactly w * 4 bytes
        // per row.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, m->width, m->height, GL_RGBA, GL_UNSIGNED_BYTE, m->rows.data());
        // GL reads bottom row first; pictures are stored top row first.
        for (size_t y = 0; y < h; ++y)
            std::memcpy(&f.pixels[y * w * 4], &m->rows[(h - 1 - y) * w * 4], w * 4);
        // Alpha left by blending would make the saved picture partly transparent, so every fourth
        // byte is set to opaque.
        for (size_t i = 3; i < f.pixels.size(); i += 4)
            f.pixels[i] = 255;
    }
    SDL_GL_SwapWindow(m->window);
    // Wait for the frame before this one, then mark this one.
    if (m->inFlight) {
        // The flush bit makes sure the fence reaches the driver, as waiting on an unflushed one
        // might not end before the timeout. The result is not used: after a timeout the game
        // carries on and the fence is deleted all the same.
        glClientWaitSync(m->inFlight, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitNanoseconds);
        glDeleteSync(m->inFlight);
    }
    // Placed after the swap, so it is signalled once all commands of this frame are done. The next
    // Present waits on it.
    m->inFlight = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // The driver's per-frame scratch is freed inside the heap, where the allocator keeps it; given back every
    // few seconds, the window's resident size follows what the frames hold now, not the busiest frame so far.
    if (++m->framesSinceTrim >= kFramesPerTrim) {
        m->framesSinceTrim = 0;
        // A glibc call that hands free heap memory back to the system. It takes time, hence the
        // count instead of a call every frame.
        malloc_trim(0);
    }
}

bool DesktopBackend::SaveLastFrame(const std::string& path, std::string& error) const
{
    // Also the result when frames were shown but capture was off.
    if (m->frame.pixels.empty()) {
        error = "no frame was drawn";
        return false;
    }
    auto png = ImageCodec::EncodePng(m->frame);
    if (!png) {
        error = "the frame could not be encoded";
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
    // Closing flushes the buffered bytes, so the test below also notices a failure at the very
    // end, such as a full disk.
    out.close();
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace engine
