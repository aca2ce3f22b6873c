// Resident memory of the game in its window against a minimal GL program that draws the same triangles on the
// same driver, side by side, each in a process of its own (offscreen 540 x 960, llvmpipe on the build machines).
//
// The game: the shipped "Main" scene with its screens as zibrun plays it, the lobby's start button starting the
// first stage and the result's play button starting it again after every death (or, with argument 1, one endless
// challenge run with an invincible runner), fixed 1/60 s frames, for ZIB_MEMORY_MINUTES of game time (10 by default), its resident size sampled
// every simulated minute. At 10 s it writes down every triangle it would draw (world positions and colours) and
// its camera. The minimal program: an SDL window with a GL 3.3 context, those triangles in one static vertex
// buffer, one shader (position and colour), drawn every frame for a minute with one frame in flight.
//
// Counters: game_peak_mb, game_first_minute_mb, game_last_minute_mb (flat means the last sample is the first),
// minimal_peak_mb and game_over_minimal (the target is 1.5 at most).
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/GlobalObjects.hpp"
#include "app/startup/PhraseSetup.hpp"
#include "app/startup/TableLoaders.hpp"
#include "data/progress/MyInfo.hpp"
#include "engine/app/Application.hpp"
#include "engine/app/DesktopBackend.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderWorld.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/render/gl/WorldRenderer.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "run/RunModule.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/scene/HeadlessRun.hpp"
#include "run/scene/MainScene.hpp"
#include "ui/MainScreens.hpp"
#include "ui/ingame/Result.hpp"
#include "ui/lobby/LobbyUIManager.hpp"
#include "run/track/DynamicPlatform.hpp"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kFramesPerMinute = 60 * 60;
constexpr int kDumpFrame = 600;

double ResidentMb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == field) {
            double kb = 0.0;
            status >> kb;
            return kb / 1024.0;
        }
        status.ignore(4096, '\n');
    }
    return 0.0;
}

int Minutes()
{
    const char* env = std::getenv("ZIB_MEMORY_MINUTES");
    const int m = env ? std::atoi(env) : 10;
    return m > 0 ? m : 10;
}

std::string DumpPath() { return "/tmp/zib_memory_bench_triangles." + std::to_string(::getpid()); }

// Runs `body` in a child process; what it writes to its pipe (doubles) comes back.
template <class Body>
std::vector<double> InChild(Body body)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::vector<double> out = body();
        const ssize_t n = ::write(fds[1], out.data(), out.size() * sizeof(double));
        (void)n;
        ::close(fds[1]);
        std::_Exit(0);
    }
    ::close(fds[1]);
    std::vector<double> got;
    double v = 0.0;
    while (::read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v))
        got.push_back(v);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return got;
}

// Every triangle the world renderer would draw this frame, in world space, with its colour (tint times vertex
// colour), and the camera's view-projection: x, y, z, r, g, b per vertex.
void DumpFrame(const std::string& path)
{
    std::vector<float> out;
    const engine::Camera* camera = nullptr;
    if (engine::GameObject* go = engine::GameObject::Find("MainCamera"))
        camera = go->GetComponent<engine::Camera>();
    if (!camera)
        return;
    const engine::Matrix4x4 vp = camera->projectionMatrix() * camera->worldToCameraMatrix();
    out.insert(out.end(), vp.m, vp.m + 16);
    for (engine::Renderer* r : engine::RenderWorld::Current().renderers()) {
        if (!r->isActiveAndEnabled() || engine::WorldRenderer::IsUnderUi(*r))
            continue;
        engine::Mesh baked;
        const engine::Mesh* mesh = nullptr;
        if (auto* mr = dynamic_cast<engine::MeshRenderer*>(r)) {
            const auto* filter = mr->GetComponent<engine::MeshFilter>();
            mesh = filter && filter->sharedMesh() ? filter->sharedMesh().get() : nullptr;
        } else if (auto* sr = dynamic_cast<engine::SkinnedMeshRenderer*>(r)) {
            if (sr->BakeMesh(baked))
                mesh = &baked;
        }
        if (!mesh)
            continue;
        const engine::Matrix4x4& model = r->transform()->localToWorldMatrix();
        const engine::Color tint = r->sharedMaterial() ? r->sharedMaterial()->color() : engine::Color::white();
        const auto& vertices = mesh->vertices();
        const auto& colors = mesh->colors();
        for (int s = 0; s < mesh->subMeshCount(); ++s)
            for (uint32_t index : mesh->triangles(s)) {
                const engine::Vector3 p = model.MultiplyPoint3x4(vertices[index]);
                const engine::Color c = colors.size() == vertices.size() ? colors[index] : engine::Color::white();
                out.insert(out.end(), {p.x, p.y, p.z, c.r * tint.r, c.g * tint.g, c.b * tint.b});
            }
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size() * sizeof(float)));
}

// The game's child: peak, then one resident sample per simulated minute. `challenge`: the endless challenge run
// with an invincible runner, through every difficulty class up to the top speed, instead of the stage loop.
std::vector<double> GameChild(int minutes, bool challenge, const std::string& dump)
{
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    engine::Paths::SetAssetsDir(ZIB_ASSETS_FOR_BENCH);
    engine::KeyValueStore::ResetMainToMemory();
    engine::Random::SetSeed(19);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::DesktopOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.audio = false;
    options.fixedStep = 1.0 / 60.0;
    std::string error;
    auto backend = engine::DesktopBackend::Create(options, error);
    if (!backend)
        return {};
    engine::Application app(engine::AppOptions{}, std::move(backend));
    // As zibrun starts: the run's hooks, the phrases, every table, the kept objects, then "Main".
    zib::InstallRunHooks();
    zib::RegisterTableLoaders();
    if (!zib::SetUpPhrases() || !zib::HeadlessRun::LoadShippedTables(&error))
        return {};
    zib::MyInfo::Instance().FinishTutorial();
    zib::EnsureGlobalObjects();
    zib::RegisterMainScene();
    engine::SceneManager::LoadScene(zib::kMainSceneName);
    app.Step(); // the scene is built at the end of the first frame
    app.Step(); // and the lobby opens in the second
    zib::LobbyUIManager* lobby = zib::LobbyUIManager::Instance();
    if (!lobby)
        return {};
    if (challenge)
        if (zib::DynamicPlatform* track = zib::DynamicPlatform::Instance())
            track->is_challengeMode = true;
    lobby->OnClick_StartGame();
    if (challenge)
        if (engine::GameObject* go = engine::GameObject::Find("Runner"))
            if (auto* runner = go->GetComponent<zib::ZibRunnerController>())
                runner->SetInvicible(1e9f, false, false);
    std::vector<double> samples;
    for (int frame = 3; frame <= minutes * kFramesPerMinute; ++frame) {
        app.Step();
        // The result screen after a death: play again.
        if (engine::GameObject* result = engine::GameObject::Find("Result"); result && result->activeInHierarchy())
            if (auto* screen = result->GetComponent<zib::Result>())
                screen->OnClick_Play();
        if (frame == kDumpFrame)
            DumpFrame(dump);
        if (frame % kFramesPerMinute == 0)
            samples.push_back(ResidentMb("VmRSS:"));
    }
    samples.insert(samples.begin(), ResidentMb("VmHWM:"));
    return samples;
}

GLuint Shader(GLenum kind, const char* source)
{
    const GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

// The minimal program's child: its peak resident size after a minute of frames.
std::vector<double> MinimalChild(const std::string& dump)
{
    std::ifstream file(dump, std::ios::binary);
    std::vector<char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<float> floats(data.size() / sizeof(float));
    std::memcpy(floats.data(), data.data(), floats.size() * sizeof(float));
    if (floats.size() < 16)
        return {};
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return {};
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("minimal", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context)
        return {};
    const GLuint program = glCreateProgram();
    glAttachShader(program, Shader(GL_VERTEX_SHADER, "#version 330 core\n"
                                                     "layout(location = 0) in vec3 aPosition;\n"
                                                     "layout(location = 1) in vec3 aColor;\n"
                                                     "uniform mat4 uViewProjection;\n"
                                                     "out vec3 vColor;\n"
                                                     "void main() { vColor = aColor; gl_Position = uViewProjection * vec4(aPosition, 1.0); }\n"));
    glAttachShader(program, Shader(GL_FRAGMENT_SHADER, "#version 330 core\n"
                                                       "in vec3 vColor;\n"
                                                       "out vec4 fragColor;\n"
                                                       "void main() { fragColor = vec4(vColor, 1.0); }\n"));
    glLinkProgram(program);
    glUseProgram(program);
    glUniformMatrix4fv(glGetUniformLocation(program, "uViewProjection"), 1, GL_FALSE, floats.data());
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>((floats.size() - 16) * sizeof(float)), floats.data() + 16,
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glEnable(GL_DEPTH_TEST);
    const GLsizei vertices = static_cast<GLsizei>((floats.size() - 16) / 6);
    GLsync inFlight = nullptr;
    for (int frame = 0; frame < kFramesPerMinute; ++frame) {
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0.56f, 0.83f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLES, 0, vertices);
        SDL_GL_SwapWindow(window);
        // One frame in flight, as the game's window keeps it: the driver would queue frames without end.
        if (inFlight) {
            glClientWaitSync(inFlight, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
            glDeleteSync(inFlight);
        }
        inFlight = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    }
    glFinish();
    return {ResidentMb("VmHWM:"), static_cast<double>(vertices / 3)};
}

// Arg 0: the stage loop with its restarts; 1: one long challenge run.
void BM_DesktopResidentMemory(benchmark::State& state)
{
    const int minutes = Minutes();
    const bool challenge = state.range(0) == 1;
    const std::string dump = DumpPath();
    for (auto _ : state) {
        const std::vector<double> game = InChild([&] { return GameChild(minutes, challenge, dump); });
        if (game.size() < 2) {
            state.SkipWithError("the game did not run in its window");
            return;
        }
        const std::vector<double> minimal = InChild([&] { return MinimalChild(dump); });
        std::remove(dump.c_str());
        if (minimal.size() < 2) {
            state.SkipWithError("the minimal program did not run");
            return;
        }
        state.counters["minutes"] = minutes;
        state.counters["game_peak_mb"] = game[0];
        state.counters["game_first_minute_mb"] = game[1];
        state.counters["game_last_minute_mb"] = game.back();
        state.counters["game_max_sample_mb"] = *std::max_element(game.begin() + 1, game.end());
        state.counters["minimal_peak_mb"] = minimal[0];
        state.counters["triangles"] = minimal[1];
        state.counters["game_over_minimal"] = game[0] / minimal[0];
    }
}

BENCHMARK(BM_DesktopResidentMemory)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
