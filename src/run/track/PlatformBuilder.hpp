#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.hpp"
#include "run/placement/PlatformBuilderPlacement.hpp"
#include "run/track/PlatformDataLoader.hpp"

namespace engine {
class Random;
}

namespace zib {

class DynamicPlatform;
class PlatformNode;

// The pattern rows still to place, first in first out. The rows are copied into storage that is kept across
// refills, so once the longest pattern has been queued, queueing and taking rows reuse the same strings and a
// run's frames allocate nothing for them.
class PatternRowQueue {
public:
    using Row = PlatformDataLoader::Row;

    bool empty() const { return m_head == m_count; }
    void clear() { m_head = m_count = 0; }
    void push_back(const Row& row) { Slot() = row; }
    // An empty row (a gap between patterns).
    void emplace_back();
    const Row& front() const { return m_rows[m_head]; }
    void pop_front() { ++m_head; }

private:
    Row& Slot();

    std::vector<Row> m_rows;
    size_t m_head = 0;
    size_t m_count = 0;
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

    // The next template name, refilling the queue from the ground groups when it is empty (no spawn).
    std::string NextPlatformName();

    // Tests: the random source of the piece choice (the global one by default).
    void SetRandom(engine::Random* random) { m_random = random; }

    std::deque<std::string> m_platformQueue;
    PatternRowQueue obstacleQueue;
    std::vector<PlatformGroup> m_groups;
    int tunnerOpenDoor = 0;

    // The next pattern row to place (none: a stage run has no more rows); nextRow the one after it. Both stay
    // valid until the next call.
    const PlatformDataLoader::Row* GetPlatformRowData(PlatformNode* piece, bool justChanged,
                                                     const PlatformDataLoader::Row*& nextRow) override;

private:
    void QueuePattern(const std::vector<PlatformDataLoader::Row>* rows);
    void RefillPlatformQueue();
    // Leaves out of the ground groups every template the pool refused (or never had), so the streaming never
    // asks for a piece it cannot get; a group left with none goes.
    void PruneUnregisteredGround();
    engine::Random& random() const;

    PlatformDataLoader::Row m_taken;
    engine::Random* m_random = nullptr;
};

} // namespace zib
