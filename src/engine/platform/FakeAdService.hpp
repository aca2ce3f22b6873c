#pragma once

#include <deque>
#include <string>

#include "engine/platform/AdService.hpp"
#include "engine/platform/DeferredCalls.hpp"

namespace engine {

// An ad network the test drives by hand. Initialisation answers a frame later
// with the result set beforehand. A load waits until the test answers it with
// AnswerLoad, unless an automatic answer is set for the kind. Shows answer a
// frame later with the outcome set for the kind. Calls are counted.
class FakeAdService final : public AdService {
public:
    void SetInitResult(bool ok) { m_initOk = ok; }
    // Every later load of the kind answers itself a frame after it starts.
    void SetAutoLoad(AdKind kind, bool fill) { SlotFor(kind).autoFill = fill ? 1 : 0; }
    void SetShowResult(AdKind kind, AdShowResult result) { SlotFor(kind).showResult = result; }
    // Answers the oldest waiting load of the kind (in a later frame); false if none waits.
    bool AnswerLoad(AdKind kind, bool fill, std::string message = {});
    // An ad of the kind is loaded at once, as if a load had finished.
    void MakeReady(AdKind kind) { SlotFor(kind).ready = true; }

    void Initialize(Done done) override;
    void Load(AdKind kind, Done done) override;
    bool IsReady(AdKind kind) const override { return SlotFor(kind).ready; }
    void Show(AdKind kind, ShowDone done) override;

    int LoadCount(AdKind kind) const { return SlotFor(kind).loads; }
    int ShowCount(AdKind kind) const { return SlotFor(kind).shows; }
    int WaitingLoads(AdKind kind) const { return static_cast<int>(SlotFor(kind).waiting.size()); }

private:
    struct Slot {
        bool ready = false;
        int autoFill = -1; // -1: the test answers
        AdShowResult showResult = AdShowResult::Finished;
        std::deque<Done> waiting;
        int loads = 0;
        int shows = 0;
    };

    Slot& SlotFor(AdKind kind) { return m_slots[kind == AdKind::Rewarded ? 0 : 1]; }
    const Slot& SlotFor(AdKind kind) const { return m_slots[kind == AdKind::Rewarded ? 0 : 1]; }

    bool m_initOk = true;
    bool m_initialised = false;
    Slot m_slots[2];
    DeferredCalls m_calls;
};

} // namespace engine
