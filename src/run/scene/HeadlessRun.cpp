/*
 * Loads the game's tables, builds the "Main" scene with optional overrides and starts a stage or
 * challenge run by raising the lobby and run events itself. Tables come first, then the
 * constructor, then Begin, which hands the stored choice to the track. The overrides go into
 * shared singletons, so they reach beyond the object that set them.
 */
#include "run/scene/HeadlessRun.hpp"

#include "data/prefs/PlayerPrefsManager.hpp"
#include "data/progress/MyInfo.hpp"
#include "data/run/GameDataManager.hpp"
#include "data/table/CSV2Class.hpp"
#include "data/table/LoadData.hpp"
#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"
#include "run/manager/GameUIHub.hpp"
#include "run/manager/InGameManager.hpp"
#include "run/track/DynamicPlatform.hpp"
#include "run/track/PlatformDataLoader.hpp"
#include "run/track/ZibInGameConfig.hpp"

namespace zib {

namespace {
constexpr const char* kTuningTable = "InGameData/1072829231";
} // namespace

// Stops at the first table that fails; those before it stay loaded. `error` may be null and is
// written only on failure.
bool HeadlessRun::LoadShippedTables(std::string* error)
{
    for (const LoadData::DataLoaderInfo& info : LoadData::BuildDataLoaderInfoList()) {
        if (!info.m_objLoader)
            continue;
        // As a restart pass does: each loader starts empty, so loading again (a second run) reads the same.
        if (TableResult r = LoadData::LoadCSVFromLocal(info, true); !r) {
            if (error)
                *error = LoadData::Describe(info) + ": " + r.error().ToString();
            return false;
        }
    }
    return true;
}

std::optional<InGameConfigData> HeadlessRun::ShippedTuningRow(size_t index)
{
    std::optional<std::string> text = engine::Resources::LoadText(kTuningTable);
    if (!text)
        return std::nullopt;
    CSV2Class<InGameConfigData> reader;
    // The index is checked against the parsed rows: with three rows, 2 gives the last one and 3
    // gives none.
    if (!reader.Load(*text) || index >= reader.All().size())
        return std::nullopt;
    return reader.All()[index];
}

HeadlessRun::HeadlessRun(Options options) : m_options(std::move(options))
{
    // `options` has been moved from by now, so the body must read `m_options`.
    if (m_options.tuning) {
        // The config is handed a raw pointer, so the copy lives on the heap, owned by this object
        // until the destructor has withdrawn it.
        m_tuning = std::make_unique<InGameConfigData>(*m_options.tuning);
        ZibInGameConfig::SetConfigForTest(m_tuning.get());
    }
    PlatformDataLoader& patterns = PlatformDataLoader::Instance();
    if (m_options.stageTable || m_options.challengeTable) {
        patterns.Clear();
        if (m_options.stageTable && !patterns.SetData(*m_options.stageTable))
            engine::Log::Error("headless run: the stage patterns do not read");
        if (m_options.challengeTable && !patterns.SetData(*m_options.challengeTable))
            engine::Log::Error("headless run: the challenge patterns do not read");
    }
    if (m_options.tutorialDone && !MyInfo::Instance().isFinishTutorial())
        MyInfo::Instance().FinishTutorial();
    m_nodes = BuildMainScene(m_options.scene);
}

HeadlessRun::~HeadlessRun()
{
    // Runs before the members are destroyed, so the pointer is cleared while its row still exists.
    // Replaced patterns and a finished tutorial are not undone.
    if (m_tuning)
        ZibInGameConfig::SetConfigForTest(nullptr);
}

void HeadlessRun::Choose(bool challenge, int stage)
{
    m_options.challenge = challenge;
    m_options.stage = stage;
}

bool HeadlessRun::Begin()
{
    GameUIEvents::OnStartLobby().Raise();
    // Mode and stage must be on the track before the run start is raised below.
    if (DynamicPlatform* track = DynamicPlatform::Instance()) {
        track->is_challengeMode = m_options.challenge;
        track->current_stageID_ = m_options.stage;
    }
    GameDataManager::Instance().NewGame();
    // As the screens' hub does at a run's start: progress is held back until death or the settlement, so a
    // run's frames never write to the store.
    PlayerPrefsManager::Instance().Inhibit_UpdatePlayerPrefs();
    GameUIEvents::OnStartRunning().Raise();
    const InGameManager* manager = InGameManager::Instance();
    // Raising the event returns no result, so success is read from the manager's state; a missing
    // manager counts as failure.
    return manager && (manager->GetState() == IRunState::STATE::PLAYING ||
                       manager->GetState() == IRunState::STATE::PLAYING_TUTORIAL);
}

} // namespace zib
