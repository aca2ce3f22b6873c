#pragma once

#include <cstdint>

#include "data/hooks/IRunState.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace zib {

// A component that follows the run state. Every component under the run manager that implements it gets each
// state the manager sets (the runners, the track, the far scenery, the tutorial, the chase mode).
class IStateReceiver {
public:
    virtual ~IStateReceiver() = default;
    virtual void OnStateChanged(IRunState::STATE s) = 0;
};

// The base of the run manager: the run state and its broadcast. The one live manager is `Instance()`.
class InGameManager : public engine::Component, public IRunState {
public:
    using STATE = IRunState::STATE;

    InGameManager() = default;
    InGameManager(const InGameManager& other) : engine::Component(other) {}
    ~InGameManager() override;

    // The live run manager, null before one is created and after it is destroyed.
    static InGameManager* Instance();

    STATE GetState() const override { return m_state; }
    bool isPlaying() const { return m_state == STATE::PLAYING; }

    // Stores s, then calls OnStateChanged(s) on every IStateReceiver on the manager's object and below it:
    // root first, depth first in child order, each object's activity checked when it is visited, so a
    // receiver that an earlier handler activated still gets s. When a handler sets another state, the rest
    // of this broadcast is dropped (the newer state has already reached everyone).
    void SetState(STATE s);

    virtual void StartGame() = 0;
    virtual void EndGame() = 0;
    virtual void Pause(bool pause) = 0;
    virtual void AddScore(float s) = 0;

protected:
    // Registers as Instance (the first live manager wins); call from Awake.
    void RegisterInstance();
    void UnregisterInstance();

    STATE m_state = STATE::UNINIT;

private:
    void Broadcast(engine::GameObject* go, STATE s, uint64_t generation);

    uint64_t m_stateGeneration = 0;
};

} // namespace zib
