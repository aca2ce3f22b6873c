/*
 * Keeps a log of the run's UI calls for tests to count, each as a name and a number. While
 * forwardToGameData is on, the gameplay events also go to the managers that hold the run's data,
 * so a test can choose between watching the calls alone and letting them take effect.
 */
#include "support/RecordingGameUIManager.hpp"

#include <algorithm>

#include "data/progress/DailyMissionDataManager.hpp"
#include "data/run/GameDataManager.hpp"

namespace zib {

void RecordingGameUIManager::Record(const char* name, float value) { m_calls.push_back({name, value}); }

int RecordingGameUIManager::Count(const std::string& name) const
{
    // Names match whole and by case; a name that was never recorded gives 0.
    return static_cast<int>(std::count_if(m_calls.begin(), m_calls.end(), [&](const Call& c) { return c.name == name; }));
}

void RecordingGameUIManager::Clear()
{
    // Only the log and the score total restart; forwardToGameData and whatever was already
    // forwarded stay as they are.
    m_calls.clear();
    m_totalScore = 0.0;
}

void RecordingGameUIManager::AddRunningScore(float fDeltaDistance)
{
    // Distance is summed but not logged, so Count finds no entry for it: steps of 1.5 and 2.5
    // leave a total of 4.0.
    m_totalScore += fDeltaDistance;
    if (forwardToGameData)
        GameDataManager::Instance().AddRunningScore(fDeltaDistance);
}

void RecordingGameUIManager::ObtainCoin()
{
    Record("ObtainCoin");
    if (forwardToGameData)
        GameDataManager::Instance().AddCoin(1);
}

void RecordingGameUIManager::ObtainGoldPocketCoin(int32_t n)
{
    // One call makes one entry whatever the amount: n = 5 raises the count by 1 and stores 5 as
    // its value.
    Record("ObtainGoldPocketCoin", static_cast<float>(n));
    if (forwardToGameData)
        GameDataManager::Instance().AddGoldPocketCoin(n);
}

void RecordingGameUIManager::ObtainSpecialCoin()
{
    Record("ObtainSpecialCoin");
    if (forwardToGameData)
        GameDataManager::Instance().AddSpecialCoin(1);
}

void RecordingGameUIManager::ObtainLetter()
{
    Record("ObtainLetter");
    // Letters go to the daily mission manager, unlike the other forwarded events, which go to
    // GameDataManager.
    if (forwardToGameData)
        DailyMissionDataManager::Instance().ObtainOneLetter();
}

void RecordingGameUIManager::ObtainItem(int32_t nID)
{
    Record("ObtainItem", static_cast<float>(nID));
    if (forwardToGameData)
        GameDataManager::Instance().ObtainRunningItem(nID);
}

void RecordingGameUIManager::CancelRunningItem(int32_t nID)
{
    Record("CancelRunningItem", static_cast<float>(nID));
    if (forwardToGameData)
        GameDataManager::Instance().CancelRunningItem(nID);
}

void RecordingGameUIManager::OnZibDead()
{
    // Logged before it is forwarded, so this entry comes ahead of any call the forwarding might
    // cause.
    Record("OnZibDead");
    if (forwardToGameData)
        GameDataManager::Instance().ZibDead();
}

// This call and the three below are only logged; forwardToGameData has no effect on them.
void RecordingGameUIManager::StartGameResult() { Record("StartGameResult"); }
void RecordingGameUIManager::OnStartGoldPocket() { Record("OnStartGoldPocket"); }
void RecordingGameUIManager::ResetRunningItems() { Record("ResetRunningItems"); }
void RecordingGameUIManager::UseDisableVehicle() { Record("UseDisableVehicle"); }

} // namespace zib
