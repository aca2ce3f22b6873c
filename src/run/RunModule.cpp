/*
 * Answers lower layers' questions about the run through two objects that hold no data. They look
 * up the run manager or the track at the moment of the question, so they can be installed before
 * either exists and cannot keep a stale pointer.
 */
#include "run/RunModule.hpp"

#include <memory>

#include "data/hooks/Hook.hpp"
#include "data/hooks/IRunState.hpp"
#include "data/hooks/ITrackInfo.hpp"
#include "run/content/RunContentCheck.hpp"
#include "run/content/RunContentPaths.hpp"
#include "run/manager/InGameManager.hpp"
#include "run/track/DynamicPlatform.hpp"
#include "run/track/TrackLoaders.hpp"

namespace zib {

namespace {

class RunStateAnswer final : public IRunState {
public:
    STATE GetState() const override
    {
        const InGameManager* manager = InGameManager::Instance();
        // Without a run manager the state reads UNINIT, so the asker needs no check of its own.
        return manager ? manager->GetState() : STATE::UNINIT;
    }
};

class TrackInfoAnswer final : public ITrackInfo {
public:
    int32_t StageNumber() const override
    {
        const DynamicPlatform* track = DynamicPlatform::Instance();
        // Without a track the stage reads 0, and challenge mode below reads false.
        return track ? track->current_stageID_ : 0;
    }
    bool IsChallengeMode() const override
    {
        const DynamicPlatform* track = DynamicPlatform::Instance();
        return track && track->is_challengeMode;
    }
};

} // namespace

void RegisterRunLoaders()
{
    // Model files name their layers, so the names exist before any model loads.
    RunLayers::EnsureRunLayers();
    RegisterTrackLoaders();
    RunContentCheck::Register();
}

void InstallRunHooks()
{
    Hook<IRunState>::Install(std::make_shared<RunStateAnswer>());
    Hook<ITrackInfo>::Install(std::make_shared<TrackInfoAnswer>());
}

} // namespace zib
