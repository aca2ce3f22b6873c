/*
 * Loads a run's result into the score and coin labels and animates the coins turning into score.
 * Init takes the figures from the run data, shows the plain score with zero coins, and starts
 * CountUp if there are coins to count. Skip_ScoreIncrement ends that routine early and writes the
 * targets Init stored, so Init must have run first.
 */
#include "ui/ingame/Score.hpp"

#include <algorithm>

#include "data/run/GameDataManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/text/Format.hpp"
#include "run/manager/GameUIHub.hpp"
#include "run/sound/SoundManager.hpp"

namespace zib {

void Score::Init()
{
    // Init may run again for a later result, and the flag keeps the two listeners from being added
    // twice.
    if (!m_bSubscribed) {
        m_bSubscribed = true;
        Listen(GameUIEvents::Event_OnLobbyMainShow(), [this] { StopEffect(); });
        Listen(GameUIEvents::OnStartRunning(), [this] { StopEffect(); });
    }
    m_bPlay = false;
    StopRoutine("CountUp");
    const RunningData* run = GameDataManager::Instance().RunningData();
    m_lScore = run ? run->Score() : 0;
    m_lCoin = run ? run->Coin() : 0;
    m_lCoinScore = run ? run->CoinScore() : 0;
    m_lScorePerCoin = run ? run->ScoreMultiplier_Base() : 0;
    m_lTargetCoin = m_lCoin;
    m_lTargetScore = m_lScore + m_lCoinScore;
    SetScore(m_lScore);
    SetCoin(0);
    if (m_lCoin > 0 && isActiveAndEnabled()) {
        m_bPlay = true;
        StartRoutine(CountUp(), "CountUp");
    }
}

void Score::SetScore(int64_t value)
{
    if (i_txtScore)
        i_txtScore->SetText(engine::Format("{0:N0}", value));
}

void Score::SetCoin(int64_t value)
{
    if (i_txtCoin)
        i_txtCoin->SetText(engine::Format("{0:N0}", value));
}

engine::Routine Score::CountUp()
{
    co_await engine::Seconds(i_fWaitBeforeAddCoinScore);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayEffect(SoundManager::EFFECT::ScoreCounting);
    double coins = 0.0;
    const double coinTotal = static_cast<double>(m_lCoin);
    for (;;) {
        // 100 coins over 2 s at a frame time of 0.02 s add 1 coin a frame; a time of zero or less
        // overshoots the total and finishes on the first pass.
        coins += i_fCoinScoreTime > 0.0f ? engine::Time::deltaTime() * coinTotal / i_fCoinScoreTime : coinTotal + 1.0;
        if (coins > coinTotal) {
            SetScore(m_lScore + m_lCoinScore);
            SetCoin(m_lCoin);
            m_bPlay = false;
            StopEffect();
            co_return;
        }
        // The cap keeps the running score from passing the final one and dropping back at the end.
        const double added = std::min(coins * static_cast<double>(m_lScorePerCoin), static_cast<double>(m_lCoinScore));
        SetScore(static_cast<int64_t>(static_cast<double>(m_lScore) + added));
        SetCoin(static_cast<int64_t>(coins));
        co_await engine::NextFrame();
    }
}

void Score::StopEffect()
{
    if (SoundManager* sound = SoundManager::Instance())
        sound->StopEffect(SoundManager::EFFECT::ScoreCounting);
}

void Score::Skip_ScoreIncrement()
{
    // The count stops before the final figures are written, or its next frame would overwrite
    // them.
    StopRoutine("CountUp");
    m_bPlay = false;
    StopEffect();
    SetScore(m_lTargetScore);
    SetCoin(m_lTargetCoin);
}

} // namespace zib
