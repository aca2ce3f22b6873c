// The soak (`make soak`): the tests' autopilot plays the shipped stages and the challenge run, headless, for
// many simulated hours, and the game is restarted every few hours the way the in-process restart does it
// (managers cleared, tables loaded again, the player's store kept). After every frame it checks what must
// always hold (the run state's steps, the track window, rows, bus trains, pickups, finite positions); at every
// lobby it checks that the pools hold nothing but the fresh track; after every settlement, and again after
// every restart, that the store holds exactly the coins, cleared stages and stars the runs earned. Resident
// memory is sampled every simulated hour: once the allocator has handed its free pages back it must stay within
// 5 % of its first sample, and so must the heap in use (the raw figure is shown too: a restart can leave the
// allocator's free lists a little longer, which no later hour adds to).
//
//   run_soak [--hours H] [--fps N] [--seed N] [--restart-hours H]
//
// Without --fps each session (from one restart to the next) takes the next frame rate of 60, 30 and 144.
// Prints one row per simulated hour and a verdict; exits 1 when a check failed or memory grew.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/hooks/Hook.hpp"
#include "data/content/StageDataManager.hpp"
#include "data/item/CharacterInventory.hpp"
#include "data/item/Inventory.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "data/item/StarInventory.hpp"
#include "data/item/ToyInventory.hpp"
#include "data/item/VehicleInventory.hpp"
#include "data/prefs/PlayerPrefsManager.hpp"
#include "data/progress/MyInfo.hpp"
#include "data/progress/UserTaskManager.hpp"
#include "data/run/GameDataManager.hpp"
#include "data/run/RunningData.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/pool/ObjectPool.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "run/RunModule.hpp"
#include "run/autopilot/Autopilot.hpp"
#include "run/content/RunContentPaths.hpp"
#include "run/e2e/RunInvariants.hpp"
#include "run/manager/GameUIHub.hpp"
#include "run/resources/ResourceManager.hpp"
#include "run/scene/HeadlessRun.hpp"
#include "support/RecordingGameUIManager.hpp"

namespace {

using runtest::STATE;

struct Options {
    double hours = 24.0;
    int fps = 0; // 0: 60, 30 and 144 in turn, one per session
    uint64_t seed = 20270104;
    double restartHours = 3.0;
};

bool ParseOptions(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--hours" && (v = value()))
            o.hours = std::atof(v);
        else if (a == "--fps" && (v = value()))
            o.fps = std::atoi(v);
        else if (a == "--seed" && (v = value()))
            o.seed = std::strtoull(v, nullptr, 10);
        else if (a == "--restart-hours" && (v = value()))
            o.restartHours = std::atof(v);
        else
            return false;
    }
    return o.hours > 0.0 && o.fps >= 0 && o.fps <= 1000 && o.restartHours > 0.0;
}

// Resident memory of this process, in KiB.
long ResidentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident))
        return -1;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The heap the game holds now (allocated and not freed), in KiB.
long HeapInUseKiB()
{
    return static_cast<long>(mallinfo2().uordblks / 1024);
}

// The model names of an asset folder, as the scene registers them as templates.
std::vector<std::string> ModelsIn(std::string_view folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(engine::Paths::AssetsDir() / std::string(folder), ec))
        if (e.is_regular_file() && e.path().extension() == ".json")
            names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// What the runs earned, as the store must hold it.
struct Ledger {
    int64_t coins = 0;
    int64_t cleared = 0;
    std::map<int, int32_t> stars;
};

struct Tally {
    int runs = 0, clears = 0, deaths = 0, challenges = 0, restarts = 0;
    // Stage runs the pilot drove and still lost.
    int pilotStageDeaths = 0;
    double worstResultSeconds = 0.0;
};

class Soak {
public:
    explicit Soak(const Options& o) : m_o(o) {}

    int Run()
    {
        engine::Log::SetEnabled(false); // as the game runs: the loading scene switches the log off
        engine::KeyValueStore::ResetMainToMemory();
        m_objects = ModelsIn(zib::RunContentPaths::IN_GAME);
        m_effects = ModelsIn(zib::RunContentPaths::EFFECT);
        const auto started = std::chrono::steady_clock::now();
        if (!Boot())
            return Fail("the game did not start");
        m_ledger.coins = Coins();
        m_stageCount = std::max(1, static_cast<int>(zib::StageDataManager::Instance().GetMaximumNumberOfStages()));

        std::printf("%5s %4s %6s %6s %6s %6s %8s %8s %8s %8s %7s %8s %7s\n", "hour", "fps", "runs", "clears", "deaths",
                    "chall.", "restarts", "rss MB", "trim MB", "heap MB", "pooled", "coins", "cleared");
        const double total = m_o.hours * 3600.0;
        double nextSample = 3600.0;
        double nextRestart = m_o.restartHours * 3600.0;
        int runIndex = 0;
        while (m_simulated < total && m_problem.empty()) {
            PlayOneRun(runIndex++);
            while (m_simulated >= nextSample && m_problem.empty()) {
                Sample(nextSample / 3600.0);
                nextSample += 3600.0;
            }
            if (m_simulated >= nextRestart && m_problem.empty()) {
                Restart();
                nextRestart += m_o.restartHours * 3600.0;
            }
        }
        Shutdown();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return Verdict(wall);
    }

private:
    bool Boot()
    {
        zib::RegisterRunLoaders();
        static constexpr std::array<int, 3> kRates{60, 30, 144};
        m_fps = m_o.fps > 0 ? m_o.fps : kRates[static_cast<size_t>(m_tally.restarts) % kRates.size()];
        m_dt = 1.0 / m_fps;
        m_app = std::make_unique<engine::Application>(engine::AppOptions{true, -1, m_fps, true, m_o.seed + m_tally.restarts, {}});
        zib::InstallRunHooks();
        std::string error;
        if (!zib::HeadlessRun::LoadShippedTables(&error)) {
            m_problem = "tables: " + error;
            return false;
        }
        m_hub = std::make_shared<zib::RecordingGameUIManager>();
        m_hub->forwardToGameData = true;
        zib::Hook<zib::IGameUIManager>::Install(m_hub);
        zib::HeadlessRun::Options options;
        options.tutorialDone = false; // the profile decides: a fresh one starts with the tutorial
        m_run = std::make_unique<zib::HeadlessRun>(options);
        m_app->Step();
        m_invariants.lastState = m_run->nodes().manager->GetState();
        return true;
    }

    void Shutdown()
    {
        m_run.reset();
        m_app.reset();
        zib::Hook<zib::IGameUIManager>::Reset();
        zib::GameUIEvents::ClearAll();
        // What the in-process restart clears; the store itself stays, as the player's files would.
        zib::GameDataManager::DataClear();
        zib::UserTaskManager::DataClear();
        zib::ResourceManager::DataClear();
        zib::Inventory::DataClear();
        zib::CharacterInventory::DataClear();
        zib::ToyInventory::DataClear();
        zib::VehicleInventory::DataClear();
        zib::StageDataManager::Instance().DataClear();
        zib::StarInventory::DataClear();
        zib::MyInfo::DestroyInstance();
        zib::PlayerPrefsManager::DestroyInstance();
    }

    void Restart()
    {
        Shutdown();
        ++m_tally.restarts;
        if (!Boot())
            return;
        // Read back from the store: exactly what the runs earned.
        CheckStore("after restart " + std::to_string(m_tally.restarts));
    }

    int64_t Coins() const { return zib::Inventory::Instance().GetItemCount(zib::ITEM_PREDEFINED_ID::COIN); }

    void CheckStore(const std::string& when)
    {
        if (!m_problem.empty())
            return;
        if (Coins() != m_ledger.coins)
            m_problem = when + ": " + std::to_string(Coins()) + " coins stored, " + std::to_string(m_ledger.coins) + " earned";
        else if (zib::MyInfo::Instance().ClearTopStage() != m_ledger.cleared)
            m_problem = when + ": " + std::to_string(zib::MyInfo::Instance().ClearTopStage()) + " stages stored as cleared, " +
                        std::to_string(m_ledger.cleared) + " cleared";
        else
            for (const auto& [stage, stars] : m_ledger.stars)
                if (zib::StarInventory::Instance().GetStarCount(stage) != stars) {
                    m_problem = when + ": stage " + std::to_string(stage) + " holds " +
                                std::to_string(zib::StarInventory::Instance().GetStarCount(stage)) + " stars, " +
                                std::to_string(stars) + " earned";
                    break;
                }
    }

    // At the lobby the track is fresh and rowless: the pools hold its pieces and nothing else.
    void CheckPools()
    {
        const zib::MainSceneNodes& n = m_run->nodes();
        int pieces = 0;
        for (std::string_view name : zib::RunContentPaths::kPieces)
            pieces += n.defaultPool->CountSpawned(name);
        if (pieces != static_cast<int>(n.track->platformList().size()))
            m_problem = "lobby: " + std::to_string(pieces) + " pieces spawned, " +
                        std::to_string(n.track->platformList().size()) + " on the track";
        for (const std::string& name : m_objects)
            if (n.defaultPool->CountSpawned(name) != 0 && m_problem.empty())
                m_problem = "lobby: " + std::to_string(n.defaultPool->CountSpawned(name)) + " \"" + name + "\" still out";
        for (const std::string& name : m_effects)
            if (n.effectPool->CountSpawned(name) != 0 && m_problem.empty())
                m_problem = "lobby: the effect \"" + name + "\" still out";
    }

    int Pooled() const
    {
        const zib::MainSceneNodes& n = m_run->nodes();
        int all = 0;
        for (std::string_view name : zib::RunContentPaths::kPieces)
            all += n.defaultPool->CountSpawned(name) + n.defaultPool->CountAvailable(name);
        for (const std::string& name : m_objects)
            all += n.defaultPool->CountSpawned(name) + n.defaultPool->CountAvailable(name);
        for (const std::string& name : m_effects)
            all += n.effectPool->CountSpawned(name) + n.effectPool->CountAvailable(name);
        return all;
    }

    bool Frame()
    {
        m_app->Step();
        m_simulated += m_dt;
        if (std::string p = m_invariants.Check(m_run->nodes()); !p.empty()) {
            m_problem = "t " + std::to_string(static_cast<long>(m_simulated)) + " s: " + p;
            return false;
        }
        return true;
    }

    // One run from the lobby: every fourth a challenge run (left from the pause screen after 5 minutes, as a
    // player gives up), every seventh a stage the pilot does not touch (a death), the others the stages in turn.
    void PlayOneRun(int index)
    {
        zib::GameUIEvents::OnStartLobby().Raise();
        if (!Frame())
            return;
        CheckPools();
        if (!m_problem.empty())
            return;
        const bool challenge = index % 4 == 3;
        const bool idle = !challenge && index % 7 == 6;
        const int stage = m_nextStage;
        m_run->Choose(challenge, stage);
        m_hub->Clear();
        if (!m_run->Begin()) {
            m_problem = "run " + std::to_string(index) + " did not start";
            return;
        }
        ++m_tally.runs;
        m_tally.challenges += challenge;
        autopilot::Autopilot pilot(*m_run);
        const zib::ZibRunnerController* runner = m_run->nodes().runner;
        const double limit = challenge ? 300.0 : 600.0;
        double elapsed = 0.0, endAt = -1.0;
        bool died = false;
        while (m_problem.empty()) {
            if (!idle)
                pilot.BeforeFrame();
            if (!Frame())
                return;
            elapsed += m_dt;
            if (endAt < 0.0 && m_run->nodes().manager->GetState() == STATE::GAME_END)
                endAt = elapsed;
            if (m_hub->Count("StartGameResult") > 0)
                break;
            if (runner->isDead()) {
                died = true;
                break;
            }
            if (elapsed > limit) {
                if (challenge)
                    return; // left from the pause screen: no settlement
                m_problem = "stage " + std::to_string(stage) + " stalled at z " + std::to_string(runner->platformPos.z);
                return;
            }
        }
        if (!m_problem.empty())
            return;
        const zib::RunningData* data = zib::GameDataManager::Instance().RunningData();
        const int64_t coins = data ? data->Coin() : 0;
        const int32_t stars = data ? data->EarnStars() : 0;
        if (endAt >= 0.0)
            m_tally.worstResultSeconds = std::max(m_tally.worstResultSeconds, elapsed - endAt);
        // The continue offer declined, or the result shown: the hub settles the run.
        zib::GameUIEvents::OnFinishRunning().Raise();
        zib::GameDataManager::Instance().FinishGame();
        m_ledger.coins += coins;
        if (!challenge) {
            int32_t& best = m_ledger.stars[stage];
            best = std::max(best, stars);
        }
        if (died) {
            ++m_tally.deaths;
            if (!challenge && !idle) {
                ++m_tally.pilotStageDeaths;
                std::printf("      (the pilot lost stage %d at %d fps, z %.1f)\n", stage, m_fps, runner->platformPos.z);
            }
        } else if (!challenge) {
            ++m_tally.clears;
            m_ledger.cleared = std::max<int64_t>(m_ledger.cleared, stage + 1);
            m_nextStage = (stage + 1) % m_stageCount;
        }
        CheckStore("after run " + std::to_string(index));
    }

    // Resident memory as the process stands, then once the allocator has handed its free pages back (what the
    // game holds, without the allocator's own high-water mark), and the heap in use.
    void Sample(double hour)
    {
        const long raw = ResidentKiB();
        malloc_trim(0);
        const long trimmed = ResidentKiB();
        const long heap = HeapInUseKiB();
        m_raw.push_back(raw);
        m_trimmed.push_back(trimmed);
        m_heap.push_back(heap);
        std::printf("%5.0f %4d %6d %6d %6d %6d %8d %8.1f %8.1f %8.1f %7d %8lld %7lld\n", hour, m_fps, m_tally.runs,
                    m_tally.clears, m_tally.deaths, m_tally.challenges, m_tally.restarts, Mb(raw), Mb(trimmed), Mb(heap),
                    Pooled(), static_cast<long long>(Coins()),
                    static_cast<long long>(zib::MyInfo::Instance().ClearTopStage()));
        std::fflush(stdout);
    }

    static double Mb(long kib) { return static_cast<double>(kib) / 1024.0; }

    // How far the samples rose above the first one, as a share of it.
    static double Rise(const std::vector<long>& samples)
    {
        const long high = *std::max_element(samples.begin(), samples.end());
        return static_cast<double>(high - samples.front()) / static_cast<double>(samples.front());
    }

    int Fail(const std::string& why)
    {
        std::printf("soak: FAILED: %s\n", why.c_str());
        return 1;
    }

    int Verdict(double wallSeconds)
    {
        std::printf("soak: %.1f simulated hours in %.0f s of wall time; %d runs (%d clears, %d deaths, of them %d "
                    "in stages the pilot drove; %d challenge runs), %d restarts; the result at most %.2f s after a "
                    "stage's end\n",
                    m_simulated / 3600.0, wallSeconds, m_tally.runs, m_tally.clears, m_tally.deaths,
                    m_tally.pilotStageDeaths, m_tally.challenges, m_tally.restarts, m_tally.worstResultSeconds);
        if (!m_problem.empty())
            return Fail(m_problem);
        if (m_raw.size() >= 2) {
            std::printf("soak: the highest hourly sample above the first: resident %.1f %% (%.1f to %.1f MB), "
                        "resident once the allocator's free pages are back %.1f %%, heap in use %.1f %%\n",
                        100.0 * Rise(m_raw), Mb(m_raw.front()), Mb(*std::max_element(m_raw.begin(), m_raw.end())),
                        100.0 * Rise(m_trimmed), 100.0 * Rise(m_heap));
            if (Rise(m_trimmed) > 0.05 || Rise(m_heap) > 0.05)
                return Fail("memory grew by more than 5 %");
        }
        std::printf("soak: passed\n");
        return 0;
    }

    Options m_o;
    int m_fps = 60;
    double m_dt = 1.0 / 60.0;
    double m_simulated = 0.0;
    std::unique_ptr<engine::Application> m_app;
    std::shared_ptr<zib::RecordingGameUIManager> m_hub;
    std::unique_ptr<zib::HeadlessRun> m_run;
    runtest::RunInvariants m_invariants;
    std::vector<std::string> m_objects, m_effects;
    Ledger m_ledger;
    Tally m_tally;
    std::vector<long> m_raw, m_trimmed, m_heap;
    std::string m_problem;
    int m_nextStage = 0;
    int m_stageCount = 30;
};

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: run_soak [--hours H] [--fps N] [--seed N] [--restart-hours H]\n");
        return 2;
    }
    return Soak(options).Run();
}
