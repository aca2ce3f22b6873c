#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Text;
}

namespace zib {

// The result screen's score and coins: the score shows at once, then after a short wait the coins count up
// while each coin adds its worth to the score. A tap shows the final figures at once.
class Score final : public Component {
public:
    // Scene values.
    engine::Ref<engine::Text> i_txtScore;
    engine::Ref<engine::Text> i_txtCoin;
    float i_fWaitBeforeAddCoinScore = 1.0f;
    float i_fCoinScoreTime = 2.0f;

    int64_t m_lScore = 0;
    int64_t m_lCoin = 0;
    int64_t m_lCoinScore = 0;
    int64_t m_lScorePerCoin = 0;
    int64_t m_lTargetCoin = 0;
    int64_t m_lTargetScore = 0;
    bool m_bPlay = false;

    void Init();
    void SetScore(int64_t value);
    void SetCoin(int64_t value);
    void StopEffect();
    void Skip_ScoreIncrement();

private:
    engine::Routine CountUp();

    bool m_bSubscribed = false;
};

} // namespace zib
