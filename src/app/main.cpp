#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/startup/Boot.hpp"
#include "app/startup/StartupScenes.hpp"
#include "app/startup/TableLoaders.hpp"
#include "engine/app/Application.hpp"
#include "engine/app/DesktopBackend.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/LogFile.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "run/RunModule.hpp"
#include "ui/MainScreens.hpp"

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = zib::CommandLine::Parse(args, error);
    if (!cl) {
        std::fprintf(stderr, "zibrun: %s\n%s", error.c_str(), zib::CommandLine::Usage());
        return 2;
    }
    if (cl->help) {
        std::fputs(zib::CommandLine::Usage(), stdout);
        return 0;
    }

    if (cl->checkData) {
        // The loaders' table dumps are info lines; keep the check's output to what matters.
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
        zib::DataCheck::Report report = zib::CheckGameData();
        for (const std::string& note : report.notes)
            std::printf("zibrun: note: %s\n", note.c_str());
        if (!report.ok()) {
            std::fprintf(stderr, "zibrun: data check failed: %s\n", report.problem->ToString().c_str());
            return 1;
        }
        std::printf("zibrun: data check passed\n");
        return 0;
    }

    if (!zib::BootProcess(*cl))
        return 1;

    engine::AppOptions options;
    options.headless = cl->headless;
    options.fps = cl->fps;
    // Headless runs stop by themselves; the window runs until it is closed.
    options.frames = cl->frames.value_or(cl->headless ? 300 : -1);
    options.seeded = cl->seed.has_value();
    options.seed = cl->seed.value_or(0);
    options.dataDir = cl->dataDir;

    std::unique_ptr<engine::DesktopBackend> desktop;
    engine::DesktopBackend* window = nullptr;
    if (!cl->headless) {
        engine::DesktopOptions desktopOptions = engine::DesktopOptions::FromSettings();
        desktopOptions.capture = !cl->screenshot.empty();
        // A screenshot shows frame N at N / fps seconds of game time, however fast the machine draws.
        if (desktopOptions.capture)
            desktopOptions.fixedStep = 1.0 / (cl->fps > 0 ? cl->fps : 60);
        std::string error;
        desktop = engine::DesktopBackend::Create(desktopOptions, error);
        if (!desktop) {
            std::fprintf(stderr, "zibrun: %s (try --headless)\n", error.c_str());
            return 1;
        }
        window = desktop.get();
    }

    engine::Application app(options, std::move(desktop));
    zib::InstallRunHooks();
    zib::RegisterMainScene();
    zib::RegisterStartupScenes();
    // The game starts as a player's does: the permission check, then the loading scene's chain (logos,
    // consent, tables, models) into "Main".
    engine::SceneManager::LoadScene(zib::kPermissionSceneName);
    int code = app.Run();
    if (window && !cl->screenshot.empty()) {
        std::string error;
        if (!window->SaveLastFrame(cl->screenshot, error)) {
            std::fprintf(stderr, "zibrun: the screenshot was not written: %s\n", error.c_str());
            code = code ? code : 1;
        }
    }
    // However the loop ended, what the quit hooks flushed reaches the disk.
    if (!engine::KeyValueStore::Main().Save())
        std::fprintf(stderr, "zibrun: the last progress could not be saved (see the log)\n");
    std::printf("zibrun: %llu frames, %.2f s simulated\n",
                static_cast<unsigned long long>(engine::Time::frameCount()), engine::Time::unscaledTime());
    engine::LogFile::Close();
    return code;
}
