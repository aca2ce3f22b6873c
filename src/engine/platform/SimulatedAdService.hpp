#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AdScript.hpp"
#include "engine/platform/AdService.hpp"
#include "engine/platform/DeferredCalls.hpp"

namespace engine {

// The ad network, simulated: it follows an AdScript. A show is handed to the
// presenter when one is set (the on-screen overlay, whose buttons decide how it
// ends); without one the script's outcome comes back a frame later.
class SimulatedAdService final : public AdService {
public:
    // Puts an ad on screen and calls `finish` once when it is gone.
    using Presenter = std::function<void(AdKind kind, std::function<void(AdShowResult)> finish)>;

    explicit SimulatedAdService(AdScript script = AdScript::FromSettings());
    ~SimulatedAdService() override;
    SimulatedAdService(const SimulatedAdService&) = delete;
    SimulatedAdService& operator=(const SimulatedAdService&) = delete;

    void Initialize(Done done) override;
    void Load(AdKind kind, Done done) override;
    bool IsReady(AdKind kind) const override;
    void Show(AdKind kind, ShowDone done) override;

    void SetPresenter(Presenter presenter) { m_presenter = std::move(presenter); }

private:
    enum class InitState { None, Pending, Ok, Failed };

    struct Slot {
        size_t nextEntry = 0;
        bool loading = false;
        bool ready = false;
        bool showing = false;
        AdShowResult readyOutcome = AdShowResult::Finished;
        std::vector<Done> waiting;
    };

    Slot& SlotFor(AdKind kind) { return m_slots[kind == AdKind::Rewarded ? 0 : 1]; }
    const Slot& SlotFor(AdKind kind) const { return m_slots[kind == AdKind::Rewarded ? 0 : 1]; }
    void FinishLoad(AdKind kind, const AdScript::Load& entry);

    AdScript m_script;
    InitState m_init = InitState::None;
    Slot m_slots[2];
    Presenter m_presenter;
    DeferredCalls m_calls;
    // The presenter may outlive this service; its answer must not touch it then.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace engine
