#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.hpp"
#include "engine/pool/PooledObject.hpp"
#include "run/placement/PlatformBuilderPlacement.hpp"
#include "run/track/PlatformDataLoader.hpp"

namespace engine {
class Random;
}

namespace zib {

class DynamicPlatform;
class PlatformNode;
class ZibInGameObject;

// A first-in first-out queue over storage kept across refills: once emptied it starts again at the front of
// the same elements, so after the longest refill, queueing copies into elements that already have their storage
// (strings included) and a run's frames allocate nothing for it.
template <class T>
class ReusedQueue {
public:
    bool empty() const { return m_head == m_count; }
    size_t size() const { return m_count - m_head; }
    void clear() { m_head = m_count = 0; }
    template <class V>
    void push_back(const V& value)
    {
        Slot() = value;
    }
    void assign(size_t n, const T& value)
    {
        clear();
        for (size_t i = 0; i < n; ++i)
            push_back(value);
    }
    const T& front() const { return m_items[m_head]; }
    void pop_front() { ++m_head; }
    void reserve(size_t n) { m_items.reserve(n); }

protected:
    // The element behind the last one, to be filled.
    T& Slot()
    {
        if (empty())
            clear();
        if (m_count == m_items.size())
            m_items.emplace_back();
        return m_items[m_count++];
    }

private:
    std::vector<T> m_items;
    size_t m_head = 0;
    size_t m_count = 0;
};

// The pattern rows still to place.
class PatternRowQueue : public ReusedQueue<PlatformDataLoader::Row> {
public:
    using Row = PlatformDataLoader::Row;
    // An empty row (a gap between patterns).
    void emplace_back();
};

// The row builder: the queue of pattern rows still to place (stage pattern, challenge pattern by difficulty,
// or an unnamed one), the queue of piece templates, and the record of placed rows (in the placement base).
class PlatformBuilder final : public PlatformBuilderPlacement {
public:
    struct PlatformGroup {
        std::vector<std::string> platforms;
        int maxRepeatCount = 1;
        int minRepeatCount = 1;
        float length = 200.0f;
    };

    PlatformBuilder();
    PlatformBuilder(const PlatformBuilder& other);

    // Stops the routines, forgets the placed rows and both queues, queues "start" and, for a run, starts the
    // row placement. Ground templates the pool does not hold leave the ground groups here.
    void Init(bool ingameStart);
    // Whether the ground groups still have a piece to stream.
    bool HasGround() const { return !m_groups.empty(); }
    // Spawns the next piece template (refilling the queue with ground pieces), names it after the template and
    // adds it to the track manager. None when the template cannot be spawned.
    PlatformNode* NewPlatform(engine::Vector3 start);
    void AttatchEndPattern();
    bool CheckFinishPattern() const { return obstacleQueue.empty(); }
    // No placed row lies at or past z.
    bool CheckEmptyObjsForward(float z) const;
    // The first placed row at or past z.
    const PlatformObject* GetPlatformObject(float z) const;

    // The next template name, refilling the queue from the ground groups when it is empty (no spawn); empty
    // when there is none. Valid until the next call.
    const std::string& NextPlatformName();

    // Where a stage run ends: its rows' count times the row pitch past the z of its first row, one pitch past
    // its last row. +inf until the stage's pattern is queued, and in a challenge run.
    float StageEndZ() const { return m_stageEndZ; }
    // The stop wall across the road past the stage's end, once placed; none before (or without its template).
    const ZibInGameObject* EndWall() const;
    static constexpr const char* kEndWallTemplate = "EndWall";
    // The wall's centre lies this far past the stage's end (its face 12 past it, the finish banner over the end).
    static constexpr float kEndWallCentre = 13.0f;

    // Tests: the random source of the piece choice (the global one by default).
    void SetRandom(engine::Random* random) { m_random = random; }

    ReusedQueue<std::string> m_platformQueue;
    PatternRowQueue obstacleQueue;
    std::vector<PlatformGroup> m_groups;
    int tunnerOpenDoor = 0;

    // The next pattern row to place (none: a stage run has no more rows); nextRow the one after it. Both stay
    // valid until the next call.
    const PlatformDataLoader::Row* GetPlatformRowData(PlatformNode* piece, bool justChanged,
                                                     const PlatformDataLoader::Row*& nextRow) override;

protected:
    // The placement's pending coins, then the end wall once the track reaches its place.
    void Update() override;

private:
    void QueuePattern(const std::vector<PlatformDataLoader::Row>* rows);
    void PlaceEndWallWhenReady();
    void RefillPlatformQueue();
    // Leaves out of the ground groups every template the pool refused (or never had), so the streaming never
    // asks for a piece it cannot get; a group left with none goes.
    void PruneUnregisteredGround();
    engine::Random& random() const;

    PlatformDataLoader::Row m_taken;
    std::string m_nextName;
    engine::Random* m_random = nullptr;
    float m_stageEndZ = std::numeric_limits<float>::infinity();
    bool m_endWallDue = false;
    engine::SpawnHandle m_endWall;
};

} // namespace zib
