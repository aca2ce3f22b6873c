/*
 * Plays ads from a script: each kind has a slot that goes from loading to ready to showing, and a
 * shown ad must be loaded again. Initialize has to succeed before Load can fill a slot. Answers
 * are deferred through the call queue, except that a presenter decides itself when a shown ad
 * ends.
 */
#include "engine/platform/SimulatedAdService.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"

namespace engine {

SimulatedAdService::SimulatedAdService(AdScript script) : m_script(std::move(script))
{
    // A script always has an entry to repeat.
    if (m_script.rewarded.empty())
        m_script.rewarded.push_back({});
    if (m_script.interstitial.empty())
        m_script.interstitial.push_back({});
}

// A presenter may still hold the finish callback, and this shared flag tells it not to touch the
// slots any more.
SimulatedAdService::~SimulatedAdService() { *m_alive = false; }

void SimulatedAdService::Initialize(Done done)
{
    // Only the first call starts initialisation. Later calls still get their own answer, and a
    // failed start stays failed.
    if (m_init == InitState::None)
        m_init = InitState::Pending;
    m_calls.AfterFrames(1, [this, done = std::move(done)] {
        if (m_init == InitState::Pending)
            m_init = m_script.initOk ? InitState::Ok : InitState::Failed;
        const bool ok = m_init == InitState::Ok;
        if (done)
            done(ok, ok ? "" : "the simulated ad network refused to start");
    });
}

void SimulatedAdService::Load(AdKind kind, Done done)
{
    Slot& slot = SlotFor(kind);
    if (m_init != InitState::Ok || slot.ready) {
        const bool ok = m_init == InitState::Ok;
        m_calls.AfterFrames(1, [done = std::move(done), ok] {
            if (done)
                done(ok, ok ? "" : "the ad network is not initialised");
        });
        return;
    }
    // Loads requested while one is running join it and share its result, using up no further
    // script entry.
    slot.waiting.push_back(std::move(done));
    if (slot.loading)
        return;
    const std::vector<AdScript::Load>& list = m_script.For(kind);
    // The last entry repeats: with two entries, three loads use indexes 0, 1 and 1.
    const AdScript::Load entry = list[std::min(slot.nextEntry, list.size() - 1)];
    ++slot.nextEntry;
    slot.loading = true;
    m_calls.AfterRealSeconds(entry.delaySeconds, [this, kind, entry] { FinishLoad(kind, entry); });
}

void SimulatedAdService::FinishLoad(AdKind kind, const AdScript::Load& entry)
{
    Slot& slot = SlotFor(kind);
    slot.loading = false;
    // An error text fails the load even when fill is set; no fill without a text reports "no
    // fill".
    const bool ok = entry.fill && entry.error.empty();
    if (ok) {
        slot.ready = true;
        slot.readyOutcome = entry.show;
    }
    const std::string message = ok ? "" : (entry.error.empty() ? "no fill" : entry.error);
    std::vector<Done> waiting;
    // The list is taken out first because a callback may call Load again, which would otherwise
    // grow the vector being walked.
    waiting.swap(slot.waiting);
    for (Done& done : waiting)
        if (done)
            done(ok, message);
}

bool SimulatedAdService::IsReady(AdKind kind) const { return SlotFor(kind).ready; }

void SimulatedAdService::Show(AdKind kind, ShowDone done)
{
    Slot& slot = SlotFor(kind);
    // A second ad may become ready while one is showing; a Show refused for that reason leaves it
    // ready.
    if (!slot.ready || slot.showing) {
        m_calls.AfterFrames(1, [done = std::move(done)] {
            if (done)
                done(AdShowResult::FailedToShow);
        });
        return;
    }
    slot.ready = false;
    slot.showing = true;
    // Exactly one answer reaches the caller, however often `finish` is called.
    auto answered = std::make_shared<bool>(false);
    auto finish = [this, alive = m_alive, kind, answered, done = std::move(done)](AdShowResult result) {
        if (*answered)
            return;
        *answered = true;
        // The slot is freed before the caller hears the result, so the callback can show the next
        // ad at once.
        if (*alive)
            SlotFor(kind).showing = false;
        if (done)
            done(result);
    };
    // A scripted failure skips the presenter; otherwise the presenter's result replaces the
    // scripted one.
    if (m_presenter && slot.readyOutcome != AdShowResult::FailedToShow) {
        m_presenter(kind, std::move(finish));
        return;
    }
    AdShowResult outcome = slot.readyOutcome;
    m_calls.AfterFrames(1, [finish = std::move(finish), outcome]() mutable { finish(outcome); });
}

} // namespace engine
