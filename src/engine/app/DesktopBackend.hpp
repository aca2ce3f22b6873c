#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/app/Application.hpp"
#include "engine/resources/ImageCodec.hpp"

namespace engine {

class GlyphAtlas;
struct UiRenderStats;
struct WorldRenderStats;

struct DesktopOptions {
    // A portrait phone screen by default.
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool vsync = false;
    std::string title = "zibrun";
    // Keep a copy of every frame drawn, for screenshots and image tests.
    bool capture = false;
    // Open the sound device (a machine without one plays silently).
    bool audio = true;
    // Seconds each frame steps the game, without waiting for the frame rate (0: the measured time, paced).
    // Screenshots and image tests use it, so what a frame shows does not depend on how fast it was drawn.
    double fixedStep = 0.0;

    // The window settings: window.width, window.height, window.resizable,
    // window.vsync (sizes outside 64..8192 keep the defaults).
    static DesktopOptions FromSettings();
};

// The desktop backend: an SDL2 window with an OpenGL 3.3 core context. Each
// frame it waits for Time::targetFrameRate (a precise wait: sleep, then spin
// for the last stretch; -1 means 60), turns window events into Input
// (the mouse and touches into pointers, arrows and space into moves, Escape
// and the phone's back key into Escape), tells the application when the
// window loses and regains focus (OnApplicationPause), and at present draws
// the 3D scene and then the UI. With no display SDL draws offscreen; that is
// said once on stderr unless SDL_VIDEODRIVER asked for it.
class DesktopBackend final : public Backend {
public:
    // None, with the reason in `error`, when no window or GL 3.3 context can be made.
    static std::unique_ptr<DesktopBackend> Create(const DesktopOptions& options, std::string& error);
    ~DesktopBackend() override;
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    double NextFrameDelta() override;
    bool PumpEvents() override;
    void Present() override;
    const char* Name() const override { return "desktop"; }

    // SDL's video driver ("x11", "wayland", "offscreen", ...).
    const char* videoDriver() const;
    int drawableWidth() const;
    int drawableHeight() const;
    // Where the window's client area is on the desktop, in window pixels.
    void WindowPosition(int& x, int& y) const;

    // The last frame presented, rows top to bottom (needs options.capture).
    const ImageRGBA8& lastFrame() const;
    // Writes the last frame as PNG; false with the reason when there is none
    // or the file cannot be written.
    bool SaveLastFrame(const std::string& path, std::string& error) const;

    // Draws the scene and the UI into the back buffer without presenting it
    // (benchmarks measure the drawing alone). Present does this too.
    void Render();
    // Waits for the GPU to finish what was sent (benchmarks).
    void Finish();
    const WorldRenderStats& worldStats() const;
    const UiRenderStats& uiStats() const;
    const GlyphAtlas& glyphAtlas() const;

private:
    DesktopBackend();
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace engine
