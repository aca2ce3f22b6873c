#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "engine/core/Random.hpp"

namespace storetest {

// A random source that answers the draws a test scripts, then falls back to
// a seeded sequence. Draw(v, span) queues what makes the next draw over a
// range of span values land on its v-th value (0-based).
class ScriptedRandom final : public engine::RandomSource {
public:
    void Draw(uint32_t v, uint32_t span)
    {
        // The middle of v's slice: the engine's unbiased mapping takes it as is.
        m_queue.push_back(static_cast<uint32_t>(((static_cast<uint64_t>(v) << 32) + (1ull << 31)) / span));
    }
    // The next inclusive-range draw from lo to hi gives value.
    void DrawInclusive(int32_t value, int32_t lo, int32_t hi)
    {
        Draw(static_cast<uint32_t>(value - lo), static_cast<uint32_t>(hi - lo + 1));
    }
    uint32_t NextU32() override
    {
        if (m_queue.empty())
            return m_fallback.NextU32();
        uint32_t v = m_queue.front();
        m_queue.pop_front();
        return v;
    }
    bool Drained() const { return m_queue.empty(); }

private:
    std::deque<uint32_t> m_queue;
    engine::SeededRandom m_fallback{7};
};

// Installs a scripted source for a scope, then the default one again.
class ScopedScriptedRandom {
public:
    ScopedScriptedRandom() : m_source(std::make_shared<ScriptedRandom>()) { engine::Random::Install(m_source); }
    ~ScopedScriptedRandom() { engine::Random::Install(nullptr); }
    ScriptedRandom& operator*() { return *m_source; }
    ScriptedRandom* operator->() { return m_source.get(); }

private:
    std::shared_ptr<ScriptedRandom> m_source;
};

} // namespace storetest
