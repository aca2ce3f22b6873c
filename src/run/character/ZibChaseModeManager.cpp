/*
 * Flips a two-valued chase mode on request and zeroes the stored starting distance at
 * START_INGAME, leaving the mode as it was.
 */
#include "run/character/ZibChaseModeManager.hpp"

namespace zib {

bool ZibChaseModeManager::DequeueNextChasingMode()
{
    if (m_currentGameMode == GAME_MODE::NORMAL) {
        m_currentGameMode = GAME_MODE::CHASING;
        return true;
    }
    m_currentGameMode = GAME_MODE::NORMAL;
    return false;
}

void ZibChaseModeManager::OnStateChanged(IRunState::STATE s)
{
    if (s == IRunState::STATE::START_INGAME)
        m_currentStartingPlatformNodeZ = 0.0f;
}

} // namespace zib
