/*
 * Turns the vehicles' transforms a step per frame. SetupMainTarget picks the one that keeps
 * spinning and gives the previous one a rate towards the rest heading; Update then rotates the
 * listed transforms by rate times frame time and drops those that have come to rest. The map of
 * turning transforms and the set of finished ones are shared by both, and a transform given to
 * SetupMainTarget leaves the finished set again.
 */
#include "ui/lobby/character/VehicleAnimator.hpp"

#include <cmath>
#include <vector>

#include "engine/math/Vector3.hpp"

namespace zib {

namespace {

float Wrap360(float a)
{
    a = std::fmod(a, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

// Whether turning from `from` by `turn` degrees (either way) passes `mark`, or ends on it.
bool Crosses(float from, float turn, float mark)
{
    // A turn from 200 by +30 passes 225, as the mark is 25 ahead; by -30 it does not, as the mark
    // is then 335 ahead.
    if (turn == 0.0f)
        return false;
    const float ahead = turn > 0.0f ? Wrap360(mark - from) : Wrap360(from - mark);
    return ahead <= std::fabs(turn);
}

} // namespace

float VehicleAnimator::Yaw(const engine::Transform& t) { return Wrap360(t.eulerAngles().y); }

void VehicleAnimator::Update(float deltaTime)
{
    if (!m_isPlaying || m_trfAllTargetList.empty())
        return;
    // Removal waits until the loop is over, because erasing the current entry would invalidate the
    // loop's iterator.
    std::vector<engine::Transform*> arrived;
    for (auto& [key, entry] : m_trfAllTargetList) {
        engine::Transform* t = entry.first.get();
        if (!t) {
            arrived.push_back(key);
            continue;
        }
        const float turn = entry.second * deltaTime;
        const float before = Yaw(*t);
        const bool main = t == m_trfMainTarget.get();
        // A vehicle going to rest stops on its heading even when a long frame steps right over it.
        if (!main && Crosses(before, turn, ANGLE_STOPPED)) {
            t->Rotate(engine::Vector3::up(), turn > 0.0f ? Wrap360(ANGLE_STOPPED - before) : -Wrap360(before - ANGLE_STOPPED));
            arrived.push_back(key);
            continue;
        }
        t->Rotate(engine::Vector3::up(), turn);
        if (!main && std::fabs(Yaw(*t) - ANGLE_STOPPED) <= ANGLE_EPSILON)
            arrived.push_back(key);
    }
    for (engine::Transform* t : arrived) {
        m_trfAllTargetList.erase(t);
        m_trfCompletedSubTargetList.insert(t);
    }
}

void VehicleAnimator::SetupMainTarget(engine::Transform* t)
{
    if (engine::Transform* old = m_trfMainTarget.get(); old && old != t) {
        // Picks the shorter way to 225: from 100 it goes forward 125 degrees, from 300 back 75,
        // and from 10 back 145 through zero.
        const float yaw = Yaw(*old);
        const float rate = (yaw > 45.0f && yaw < ANGLE_STOPPED) ? ANGLE_SUB_TARGET_ROTATION_PER_TICK
                                                                : -ANGLE_SUB_TARGET_ROTATION_PER_TICK;
        m_trfAllTargetList[old] = {old, rate};
        m_trfCompletedSubTargetList.erase(old);
    }
    m_trfMainTarget = t;
    if (t) {
        m_trfAllTargetList[t] = {t, ANGLE_MAIN_TARGET_ROTATION_PER_TICK};
        m_trfCompletedSubTargetList.erase(t);
    }
}

void VehicleAnimator::ClearAllTarget()
{
    m_trfMainTarget = nullptr;
    m_trfAllTargetList.clear();
    m_trfCompletedSubTargetList.clear();
}

} // namespace zib
