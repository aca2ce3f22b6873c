#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/startup/Boot.hpp"
#include "app/startup/TableLoaders.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "run/RunModule.hpp"
#include "run/scene/HeadlessRun.hpp"
#include "run/scene/MainScene.hpp"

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
    options.headless = true;
    options.fps = cl->fps;
    options.frames = cl->frames.value_or(300);
    options.seeded = cl->seed.has_value();
    options.seed = cl->seed.value_or(0);
    options.dataDir = cl->dataDir;
    if (!cl->headless)
        std::fprintf(stderr, "zibrun: the desktop window is not built yet; running headless\n");

    engine::Application app(options);
    zib::InstallRunHooks();
    zib::RegisterMainScene();
    // The shipped tables, in catalogue order, before the run's scene needs them.
    if (std::string tableError; !zib::HeadlessRun::LoadShippedTables(&tableError)) {
        std::fprintf(stderr, "zibrun: %s\n", tableError.c_str());
        return 1;
    }
    engine::SceneManager::LoadScene(zib::kMainSceneName);
    int code = app.Run();
    // However the loop ended, what the quit hooks flushed reaches the disk.
    if (!engine::KeyValueStore::Main().Save())
        std::fprintf(stderr, "zibrun: the last progress could not be saved (see the log)\n");
    std::printf("zibrun: %llu frames, %.2f s simulated\n",
                static_cast<unsigned long long>(engine::Time::frameCount()), engine::Time::unscaledTime());
    return code;
}
