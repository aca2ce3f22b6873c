/*
 * Poses a tunnel's gates when its piece is spawned and later moves a single gate as the player
 * nears. Init stores the plan from PlanGates and clears operating; Update then measures the
 * arrival at platformPos and UpdateGates plays the move once, until the next Init. Before Init,
 * operatingGateIndex is -1 and no gate moves.
 */
#include "run/obstacle/TunnelGatesControler.hpp"

#include "engine/core/Random.hpp"
#include "run/obstacle/ObstacleArrival.hpp"
#include "run/obstacle/ObstacleMotion.hpp"

namespace zib {

// The plan is not copied: a copy has no operating gate until its own Init.
TunnelGatesControler::TunnelGatesControler(const TunnelGatesControler& other)
    : Component(other), m_gateAnimators(other.m_gateAnimators), opeationMode(other.opeationMode)
{
}

void TunnelGatesControler::Init(Vector3 p)
{
    platformPos = p;
    operating = false;
    int count = static_cast<int>(m_gateAnimators.size());
    ObstacleMotion::GatesSetup setup = ObstacleMotion::PlanGates(p.z, count, opeationMode, Random::Global());
    level = setup.level;
    openGateIndex = setup.openGateIndex;
    operatingGateIndex = setup.operatingGateIndex;
    if (count == 0)
        return;
    if (opeationMode) {
        PlayAll("Door_opened");
        return;
    }
    for (int i = 0; i < count; ++i) {
        // One layer per animator: the face first, so the door's pose is the one that stays.
        PlayGate(i, i == operatingGateIndex ? "SmileFace" : "NormalFace");
        // At z 1999 the planned gate is shown open, at 2000 closed; openGateIndex keeps its value
        // either way.
        bool open = i == openGateIndex && p.z < 2000.0f;
        PlayGate(i, open ? "Door_opened" : "Door_closed");
    }
}

void TunnelGatesControler::UpdateGates(float arrival)
{
    if (operating || operatingGateIndex < 0)
        return;
    // A NaN arrival fails the comparison and the gate waits.
    if (!(arrival < ObstacleMotion::GateReactionTime(level)))
        return;
    operating = true;
    PlayGate(operatingGateIndex, opeationMode ? "Door_close" : "Door_open");
}

void TunnelGatesControler::Update()
{
    ObstacleArrival::Frame frame;
    if (ObstacleArrival::Track(platformPos, frame))
        UpdateGates(frame.arrival);
}

void TunnelGatesControler::PlayAll(std::string_view state)
{
    for (int i = 0; i < static_cast<int>(m_gateAnimators.size()); ++i)
        PlayGate(i, state);
}

void TunnelGatesControler::PlayGate(int index, std::string_view state)
{
    // Lets callers pass an index of -1, meaning no gate.
    if (index < 0 || index >= static_cast<int>(m_gateAnimators.size()))
        return;
    if (Animator* animator = m_gateAnimators[static_cast<size_t>(index)].get(); animator && animator->HasState(state))
        animator->Play(state);
}

} // namespace zib
