// The desktop window on a real X server (Xvfb, started here) with input made
// by the X server's test extension, the way a player's mouse and keyboard
// reach the game.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/Application.hpp"
#include "engine/app/DesktopBackend.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

// After the engine's headers: Xlib's macros (None, Status, ...) would clash with them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace engine;

// Mesa's software GL driver and D-Bus (which SDL opens) keep a few bytes each
// until the process ends; the leak check leaves them out. The tests keep the
// driver loaded so its allocations carry its name.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:swrast_dri.so\nleak:libdbus-1.so\n";
}

namespace {

constexpr const char* kTitle = "zibrun window test";

bool OnPath(const char* program)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        const std::string file = dirs.substr(start, end - start) + "/" + program;
        if (access(file.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// Records what Input shows each frame: pointer 0's phases and places, and keys.
class InputLog : public Component {
public:
    struct Entry {
        TouchPhase phase;
        Vector2 position;
    };
    std::vector<Entry> pointer;
    bool leftDown = false;
    bool spaceDown = false;
    std::vector<bool> pauses;
    int quits = 0;

    void Update() override
    {
        for (const Touch& t : Input::touches())
            if (t.fingerId == 0)
                pointer.push_back({t.phase, t.position});
        leftDown = leftDown || Input::GetKeyDown(engine::KeyCode::LeftArrow);
        spaceDown = spaceDown || Input::GetKeyDown(engine::KeyCode::Space);
    }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void OnApplicationQuit() override { ++quits; }
};

class RealWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!OnPath("Xvfb"))
            GTEST_SKIP() << "Xvfb is not installed (tools/setup.sh installs xvfb); the real-window test needs it";
        // Mesa's driver stays loaded so its own small leaks carry its name.
        dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_NODELETE);
        StartXvfb();
        ASSERT_FALSE(m_display.empty()) << "Xvfb did not start";
        setenv("DISPLAY", m_display.c_str(), 1);
        unsetenv("SDL_VIDEODRIVER");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        m_x = XOpenDisplay(m_display.c_str());
        ASSERT_NE(m_x, nullptr);
        int event = 0, error = 0, major = 0, minor = 0;
        ASSERT_TRUE(XTestQueryExtension(m_x, &event, &error, &major, &minor)) << "Xvfb has no XTEST";

        DesktopOptions o;
        o.title = kTitle;
        o.audio = false;
        std::string why;
        auto backend = DesktopBackend::Create(o, why);
        ASSERT_TRUE(backend) << why;
        m_window = backend.get();
        EXPECT_STREQ(m_window->videoDriver(), "x11");
        AppOptions options;
        options.headless = false;
        m_app = std::make_unique<Application>(options, std::move(backend));
        {
            BuildScope scope;
            m_log = GameObject::Create("Log")->AddComponent<InputLog>();
        }
        StepUntil([] { return false; }, 10); // the window maps and settles
        m_window->WindowPosition(m_left, m_top);
    }

    void TearDown() override
    {
        m_app.reset();
        if (m_x)
            XCloseDisplay(m_x);
        if (m_xvfb > 0) {
            kill(m_xvfb, SIGTERM);
            waitpid(m_xvfb, nullptr, 0);
        }
    }

    void StartXvfb()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        m_xvfb = fork();
        if (m_xvfb == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            // -displayfd: Xvfb picks a free display number and writes it here.
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x1100x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        pollfd p{fds[0], POLLIN, 0};
        char buf[32] = {};
        if (poll(&p, 1, 15000) > 0) {
            ssize_t n = read(fds[0], buf, sizeof buf - 1);
            if (n > 0) {
                std::string number(buf, static_cast<size_t>(n));
                while (!number.empty() && (number.back() == '\n' || number.back() == ' '))
                    number.pop_back();
                m_display = ":" + number;
            }
        }
        close(fds[0]);
    }

    // Frames until the condition holds (at most `frames`); true if it did.
    bool StepUntil(const std::function<bool()>& done, int frames = 120)
    {
        for (int i = 0; i < frames; ++i) {
            m_app->Step();
            if (done())
                return true;
        }
        return false;
    }

    // A point of the window (pixels from its top left) on the X screen.
    void MoveTo(int x, int y)
    {
        XTestFakeMotionEvent(m_x, -1, m_left + x, m_top + y, CurrentTime);
        XFlush(m_x);
    }
    void PressMouse(bool down)
    {
        XTestFakeButtonEvent(m_x, 1, down ? True : False, CurrentTime);
        XFlush(m_x);
    }
    void Key(KeySym sym, bool down)
    {
        XTestFakeKeyEvent(m_x, XKeysymToKeycode(m_x, sym), down ? True : False, CurrentTime);
        XFlush(m_x);
    }

    ::Window FindWindow(::Window under)
    {
        char* name = nullptr;
        if (XFetchName(m_x, under, &name) && name) {
            const bool match = std::strcmp(name, kTitle) == 0;
            XFree(name);
            if (match)
                return under;
        }
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        ::Window found = 0;
        if (XQueryTree(m_x, under, &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && !found; ++i)
                found = FindWindow(children[i]);
            if (children)
                XFree(children);
        }
        return found;
    }

    std::string m_display;
    pid_t m_xvfb = -1;
    Display* m_x = nullptr;
    DesktopBackend* m_window = nullptr;
    std::unique_ptr<Application> m_app;
    InputLog* m_log = nullptr;
    int m_left = 0;
    int m_top = 0;
};

} // namespace

TEST_F(RealWindow, MouseDragKeysClickFocusResizeAndClose)
{
    const int height = m_window->drawableHeight();

    // A drag: pressed, moved in steps, released; Input sees one pointer go
    // down, move and come up, 150 px right and 100 px up (y grows upward).
    MoveTo(200, 600);
    StepUntil([] { return false; }, 2);
    PressMouse(true);
    ASSERT_TRUE(StepUntil([&] { return !m_log->pointer.empty(); }));
    for (int i = 1; i <= 5; ++i) {
        MoveTo(200 + 30 * i, 600 - 20 * i);
        StepUntil([] { return false; }, 1);
    }
    PressMouse(false);
    ASSERT_TRUE(StepUntil([&] { return m_log->pointer.back().phase == TouchPhase::Ended; }));
    const InputLog::Entry first = m_log->pointer.front();
    const InputLog::Entry last = m_log->pointer.back();
    EXPECT_EQ(first.phase, TouchPhase::Began);
    EXPECT_NEAR(first.position.x, 200.0f, 1.0f);
    EXPECT_NEAR(first.position.y, static_cast<float>(height - 600), 1.0f);
    EXPECT_NEAR(last.position.x - first.position.x, 150.0f, 1.0f);
    EXPECT_NEAR(last.position.y - first.position.y, 100.0f, 1.0f);
    int moves = 0;
    for (const auto& e : m_log->pointer)
        moves += e.phase == TouchPhase::Moved ? 1 : 0;
    EXPECT_GE(moves, 2);

    // Keys: the arrows and space are the moves.
    Key(XK_Left, true);
    Key(XK_Left, false);
    Key(XK_space, true);
    Key(XK_space, false);
    EXPECT_TRUE(StepUntil([&] { return m_log->leftDown && m_log->spaceDown; }));

    // A click reaches a button through the UI's hit test.
    int clicks = 0;
    {
        BuildScope scope;
        GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* go = GameObject::Create<RectTransform>("Button", canvas->transform());
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition({300, static_cast<float>(height - 300)});
        rt->SetSizeDelta({120, 80});
        go->AddComponent<Image>();
        go->AddComponent<Button>()->onClick().Bind(go->GetComponent<Button>(), [&clicks](Button&) { ++clicks; });
    }
    StepUntil([] { return false; }, 2);
    MoveTo(360, 260);
    StepUntil([] { return false; }, 2);
    PressMouse(true);
    StepUntil([] { return false; }, 3);
    PressMouse(false);
    EXPECT_TRUE(StepUntil([&] { return clicks == 1; })) << "the click did not reach the button";

    // Another window taking the focus pauses the game; focus back resumes it.
    ::Window ours = FindWindow(DefaultRootWindow(m_x));
    ASSERT_NE(ours, 0u) << "the game's X window was not found";
    ::Window other = XCreateSimpleWindow(m_x, DefaultRootWindow(m_x), 0, 0, 50, 50, 0, 0, 0);
    XMapWindow(m_x, other);
    XSync(m_x, False);
    XSetInputFocus(m_x, other, RevertToParent, CurrentTime);
    XFlush(m_x);
    EXPECT_TRUE(StepUntil([&] { return !m_log->pauses.empty() && m_log->pauses.back(); })) << "no pause on focus loss";
    XSetInputFocus(m_x, ours, RevertToParent, CurrentTime);
    XFlush(m_x);
    EXPECT_TRUE(StepUntil([&] { return !m_log->pauses.empty() && !m_log->pauses.back(); })) << "no resume";
    EXPECT_FALSE(m_app->IsPaused());

    // A resized window is the new screen in the next frames (canvases follow it).
    XResizeWindow(m_x, ours, 600, 900);
    XFlush(m_x);
    EXPECT_TRUE(StepUntil([] { return engine::Screen::width() == 600 && engine::Screen::height() == 900; }))
        << engine::Screen::width() << "x" << engine::Screen::height();

    // Closing the window (the window manager's close message) ends the run
    // through the quit hooks.
    bool quitting = false;
    auto connection = m_app->quitting().Subscribe([&quitting] { quitting = true; });
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = ours;
    close.xclient.message_type = XInternAtom(m_x, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(m_x, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_x, ours, False, NoEventMask, &close);
    XFlush(m_x);
    int frames = 0;
    auto counter = m_app->Phase(FramePhase::EndOfFrame).Subscribe([&frames] { ++frames; });
    EXPECT_EQ(m_app->Run(), 0);
    EXPECT_LT(frames, 300);
    EXPECT_TRUE(quitting);
    EXPECT_EQ(m_log->quits, 1);
}
