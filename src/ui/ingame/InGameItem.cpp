/*
 * Runs one timed item's slot through its phases, each in a routine: PlayGauge drains the gauge,
 * PlayInhibit blinks the icon through the cooldown, and PlayDisable blinks the disabled mark
 * before a cancel. SetData must come before StartPlay, since the routines read its duration and
 * inhibit time. Pause, restart and cancel are flags that the gauge looks at once a frame. The
 * cancel and expire callbacks get a bool that says whether the slot is already hidden.
 */
#include "ui/ingame/InGameItem.hpp"

#include <algorithm>
#include <cmath>

#include "data/progress/UserTaskManager.hpp"
#include "data/run/GameDataManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace zib {

namespace {
// Summed frame steps fall a hair short of a duration; that must not cost a frame.
constexpr float kTimeEpsilon = 1e-4f;

bool InGoldPocket()
{
    const RunningData* run = GameDataManager::Instance().RunningData();
    return run && run->isGoldPocket();
}
} // namespace

void InGameItem::SetData(int32_t nID, float fDuration, float fInhibitTime, int64_t lRemainCount, bool bBlock)
{
    m_nID = nID;
    m_fDuration = fDuration;
    m_fInhibitTime = fInhibitTime;
    m_lRemainCount = lRemainCount;
    m_bBlock = bBlock;
    if (i_txtRemainCount) {
        // A negative count hides the label; zero still shows.
        i_txtRemainCount->gameObject()->SetActive(lRemainCount >= 0);
        i_txtRemainCount->SetText(std::to_string(lRemainCount));
    }
}

void InGameItem::SetIconVisible(bool on)
{
    if (i_imgIcon)
        i_imgIcon->SetEnabled(on);
}

void InGameItem::ShowSegments(float ratio)
{
    if (!i_trfGaugeHolder)
        return;
    const int n = i_trfGaugeHolder->childCount();
    // Segment i is lit while ratio * n is above i: with 5 segments a ratio of 0.5 gives 2.5 and
    // lights 0, 1 and 2. The first segment goes out only at ratio 0.
    for (int i = 0; i < n; ++i)
        i_trfGaugeHolder->GetChild(i)->gameObject()->SetActive(ratio * static_cast<float>(n) > static_cast<float>(i));
}

void InGameItem::StartPlay()
{
    m_bPause = m_bRestart = m_bCancel = false;
    m_bDisable = false;
    // Ends any gauge, cooldown or blink still running, so two routines do not drive the slot at
    // once.
    StopAllRoutines();
    SetIconVisible(true);
    if (i_imgDisable)
        i_imgDisable->gameObject()->SetActive(false);
    if (i_imgGauge && i_imgGauge->transform()->parent())
        i_imgGauge->transform()->parent()->gameObject()->SetActive(true);
    StartRoutine(PlayGauge(), "PlayGauge");
}

engine::Routine InGameItem::PlayGauge()
{
    co_await engine::NextFrame();
    ShowSegments(1.0f);
    m_fRemain = m_fDuration;
    for (;;) {
        // Tested ahead of the gold pocket and the pause, so a cancel takes effect even while the
        // gauge is held.
        if (m_fRemain <= kTimeEpsilon || m_bCancel) {
            Timeout();
            co_return;
        }
        // The gold pocket holds every gauge (a pending refill waits too).
        if (!InGoldPocket()) {
            // A refill is taken even under m_bPause or m_bBlock; only the draining waits for them.
            if (m_bRestart) {
                m_fRemain = m_fDuration;
                m_bRestart = false;
            }
            if (!m_bPause && !m_bBlock) {
                const float dt = engine::Time::deltaTime();
                m_fRemain = std::max(0.0f, m_fRemain - dt);
                UserTaskManager::Instance().OnUsingRunningItemDeltaTime(m_nID, static_cast<int32_t>(dt * 1000.0f));
                ShowSegments(m_fDuration > 0.0f ? m_fRemain / m_fDuration : 0.0f);
            }
        }
        co_await engine::NextFrame();
    }
}

void InGameItem::Timeout()
{
    // With a cooldown the slot stays active, the callback gets false, and FinishInhibit hides the
    // slot later. Without one the slot is hidden first and the callback gets true.
    const bool cooldown = m_fInhibitTime > 0.0f;
    if (cooldown) {
        if (i_imgGauge && i_imgGauge->transform()->parent())
            i_imgGauge->transform()->parent()->gameObject()->SetActive(false);
        StartRoutine(PlayInhibit(), "PlayInhibit");
    }
    // Taken now: hiding the slot ends this routine at its next wait, and a callback may free the slot.
    const int32_t id = m_nID;
    const bool cancelled = m_bCancel;
    ON_CANCEL_RUNNING_ITEM onCancel = m_fnOnCancelRunningItem;
    ON_EXPIRE_RUNNING_ITEM onExpire = m_fnOnExpireRunningItem;
    if (!cooldown)
        Hide();
    if (cancelled) {
        if (onCancel)
            onCancel(id, !cooldown);
    } else if (onExpire) {
        onExpire(id, !cooldown);
    }
}

// Pause and block hold the cooldown, but the gold pocket does not, unlike the gauge.
engine::Routine InGameItem::PlayInhibit()
{
    co_await engine::NextFrame();
    float elapsed = 0.0f;
    for (;;) {
        if (elapsed + kTimeEpsilon >= m_fInhibitTime) {
            // The time can run out in a hidden half second, so the icon is switched back on for
            // the slot's next use.
            SetIconVisible(true);
            FinishInhibit();
            co_return;
        }
        if (!m_bPause && !m_bBlock) {
            elapsed += engine::Time::deltaTime();
            // Half a second hidden, half a second shown.
            SetIconVisible(std::fmod(elapsed, 1.0f) > 0.5f);
        }
        co_await engine::NextFrame();
    }
}

void InGameItem::FinishInhibit()
{
    // Copied before the callback runs, since it may free the slot or give it new data.
    const int32_t id = m_nID;
    ON_FINISH_RUNNGIN_ITEM_INHIBIT onFinish = m_fnOnFinishInhibitTime;
    Hide();
    if (onFinish)
        onFinish(id);
}

void InGameItem::DisablePlay()
{
    m_bDisable = true;
    StopAllRoutines();
    SetIconVisible(true);
    if (i_imgGauge && i_imgGauge->transform()->parent())
        i_imgGauge->transform()->parent()->gameObject()->SetActive(false);
    StartRoutine(PlayDisable(), "PlayDisable");
}

// The blink waits on engine::Seconds and does not look at m_bPause or m_bBlock. Its cancel
// callback comes after Hide, so it gets true.
engine::Routine InGameItem::PlayDisable()
{
    for (int step = 0; step < kDisableBlinkSteps; ++step) {
        // Hidden first, then shown, in turns.
        if (i_imgDisable)
            i_imgDisable->gameObject()->SetActive(step % 2 == 1);
        co_await engine::Seconds(kDisableBlinkStep);
    }
    const int32_t id = m_nID;
    ON_CANCEL_RUNNING_ITEM onCancel = m_fnOnCancelRunningItem;
    Hide();
    m_bDisable = false;
    if (onCancel)
        onCancel(id, true);
}

void InGameItem::Hide()
{
    if (i_imgDisable)
        i_imgDisable->gameObject()->SetActive(false);
    gameObject()->SetActive(false);
}

} // namespace zib
