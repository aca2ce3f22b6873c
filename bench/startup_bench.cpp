// The player's wait: from the start of the process to the first frame of "Main" (the lobby), headless, with
// every table loaded and every model preloaded on the way. Each iteration starts zibrun as a new process and
// stops it once it logs that "Main" has run its first frame. A fresh data folder is a first launch (the store
// made and wiped); a kept one is every launch after.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kMarker = "\"Main\" is in and has run its first frame";

// Seconds from the spawn to the marker line on the game's stderr (--verbose); negative when it never came.
double TimeToMain(const std::string& dataDir)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return -1.0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<std::string> args{ZIB_ZIBRUN_PATH, "--headless", "--verbose", "--frames", "2000", "--seed", "7",
                                  "--data-dir", dataDir};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return -1.0;
    }
    double seconds = -1.0;
    std::string pending;
    char buffer[1 << 14];
    for (ssize_t n; seconds < 0 && (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        pending.append(buffer, static_cast<size_t>(n));
        if (pending.find(kMarker) != std::string::npos)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Only the tail can still hold the start of the marker.
        if (pending.size() > 4096)
            pending.erase(0, pending.size() - 256);
    }
    kill(pid, SIGKILL);
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return seconds;
}

void Run(benchmark::State& state, bool firstLaunch)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zibrun-startup-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    if (!firstLaunch && TimeToMain(dir.string()) < 0) {
        state.SkipWithError("zibrun did not reach Main");
        return;
    }
    for (auto _ : state) {
        if (firstLaunch)
            std::filesystem::remove_all(dir);
        const double seconds = TimeToMain(dir.string());
        if (seconds < 0) {
            state.SkipWithError("zibrun did not reach Main");
            break;
        }
        state.SetIterationTime(seconds);
    }
    std::filesystem::remove_all(dir);
}

} // namespace

static void BM_ProcessStartToFirstMainFrame_FirstLaunch(benchmark::State& state) { Run(state, true); }
static void BM_ProcessStartToFirstMainFrame_LaterLaunch(benchmark::State& state) { Run(state, false); }

BENCHMARK(BM_ProcessStartToFirstMainFrame_FirstLaunch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ProcessStartToFirstMainFrame_LaterLaunch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
