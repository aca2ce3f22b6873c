/*
 * Plays an ad network whose answers go through the deferred queue, so no callback runs inside the
 * call that asked for it. A load made after initialisation joins its kind's waiting deque;
 * AnswerLoad takes it off, and the queued call sets the ready flag that Show then uses up.
 */
#include "engine/platform/FakeAdService.hpp"

namespace engine {

void FakeAdService::Initialize(Done done)
{
    m_calls.AfterFrames(1, [this, done = std::move(done)] {
        m_initialised = m_initOk;
        if (done)
            done(m_initOk, m_initOk ? "" : "init refused by the test");
    });
}

void FakeAdService::Load(AdKind kind, Done done)
{
    Slot& slot = SlotFor(kind);
    ++slot.loads;
    if (!m_initialised) {
        m_calls.AfterFrames(1, [done = std::move(done)] {
            if (done)
                done(false, "the ad network is not initialised");
        });
        return;
    }
    slot.waiting.push_back(std::move(done));
    // The oldest waiting load gets the answer, which may be one left from before the automatic
    // answer was set.
    if (slot.autoFill >= 0)
        AnswerLoad(kind, slot.autoFill == 1, slot.autoFill == 1 ? "" : "no fill");
}

bool FakeAdService::AnswerLoad(AdKind kind, bool fill, std::string message)
{
    Slot& slot = SlotFor(kind);
    if (slot.waiting.empty())
        return false;
    Done done = std::move(slot.waiting.front());
    slot.waiting.pop_front();
    m_calls.AfterFrames(1, [this, kind, fill, message = std::move(message), done = std::move(done)] {
        if (fill)
            SlotFor(kind).ready = true;
        if (done)
            done(fill, message);
    });
    return true;
}

void FakeAdService::Show(AdKind kind, ShowDone done)
{
    Slot& slot = SlotFor(kind);
    ++slot.shows;
    // The outcome is fixed and the ad spent during the call, so a second Show without a new ad
    // gets FailedToShow.
    AdShowResult result = slot.ready ? slot.showResult : AdShowResult::FailedToShow;
    slot.ready = false;
    m_calls.AfterFrames(1, [result, done = std::move(done)] {
        if (done)
            done(result);
    });
}

} // namespace engine
