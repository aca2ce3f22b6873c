/*
 * Counts down in a routine that StartResumeCountDown starts afresh each time, with m_bContinue as
 * its stop signal. A pause event clears the flag, and the loop sees it at its next step.
 */
#include "ui/ingame/Countdown.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Image.hpp"
#include "run/manager/GameUIHub.hpp"

namespace zib {

namespace {
// Summed frame steps fall a hair short of a whole second; that must not cost a frame.
constexpr float kTimeEpsilon = 1e-4f;
} // namespace

void Countdown::Awake()
{
    Listen(GameUIEvents::OnPauseRunning(), [this] { OnPauseRunning(); });
    gameObject()->SetActive(false);
}

void Countdown::StartResumeCountDown()
{
    gameObject()->SetActive(true);
    m_bContinue = true;
    StopRoutine("ResumeCountDown");
    StartRoutine(ResumeCountDown(), "ResumeCountDown");
    OnStartCountdown.Raise();
}

void Countdown::Close() { gameObject()->SetActive(false); }

void Countdown::ShowDigit(float remaining)
{
    if (!i_imgRemainTime || i_asprDigit.empty())
        return;
    // The list starts with the "1", so the seconds rounded up, less one, pick the picture: 2.4
    // rounds up to 3 and gives index 2. The clamp keeps a shorter list in range.
    int index = static_cast<int>(std::ceil(remaining - kTimeEpsilon)) - 1;
    index = std::max(0, std::min(index, static_cast<int>(i_asprDigit.size()) - 1));
    if (i_imgRemainTime->sprite() != i_asprDigit[static_cast<size_t>(index)])
        i_imgRemainTime->SetSprite(i_asprDigit[static_cast<size_t>(index)]);
}

engine::Routine Countdown::ResumeCountDown()
{
    float remaining = RESUME_COUNTDOWN_TARGET_TIME;
    while (m_bContinue && remaining > kTimeEpsilon) {
        ShowDigit(remaining);
        remaining -= engine::Time::unscaledDeltaTime();
        co_await engine::NextFrame();
    }
    // The flag tells a count that ran out from one that was stopped; a stopped one closes without
    // the event.
    const bool finished = m_bContinue;
    Close();
    if (finished)
        OnFinishCountdown.Raise();
}

} // namespace zib
