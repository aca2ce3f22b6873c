/*
 * Supplies a run with the names of the track pieces to spawn and with the pattern rows to place on
 * them. Init empties both queues and puts the opening piece first. Later requests that find a
 * queue empty refill it, pieces from random ground groups and rows from the shared pattern store,
 * though a stage run loads its rows only once. NewPlatform turns a name into a pooled piece and
 * hands it to the track manager. GetPlatformRowData gives out one row per call and fixes where a
 * stage ends, and Update puts up the stop wall when the track reaches that place.
 */
#include "run/track/PlatformBuilder.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/pool/ObjectPool.hpp"
#include "run/obstacle/TunnelGatesControler.hpp"
#include "run/track/DynamicPlatform.hpp"
#include "run/object/ZibInGameObject.hpp"
#include "run/track/PlatformNode.hpp"
#include "run/track/ZibInGameConfig.hpp"

namespace zib {

namespace {
std::vector<PlatformBuilder::PlatformGroup> GroundGroups()
{
    // The counts follow the field order of PlatformGroup, maximum before minimum, so swapping them
    // matters as soon as they differ.
    return {
        {{"ground_01"}, 1, 1, 200.0f},
        {{"ground_hanok"}, 1, 1, 200.0f},
        {{"ground_village"}, 1, 1, 200.0f},
    };
}
// The ground queued per refill, in track units.
constexpr float kRefillLength = 500.0f;
} // namespace

PlatformBuilder::PlatformBuilder() : m_groups(GroundGroups()) {}

// The ground groups are taken as they stand, pruned or not. Queues, end wall state and random
// source start at their defaults, so a copy has no "start" piece queued until its own Init.
PlatformBuilder::PlatformBuilder(const PlatformBuilder& other)
    : PlatformBuilderPlacement(other), m_groups(other.m_groups)
{
}

engine::Random& PlatformBuilder::random() const
{
    return m_random ? *m_random : engine::Random::Global();
}

void PlatformBuilder::Init(bool ingameStart)
{
    StopAllRoutines();
    ResetPlacement();
    m_platformQueue.clear();
    obstacleQueue.clear();
    m_stageEndZ = std::numeric_limits<float>::infinity();
    m_endWallDue = false;
    // Only the handle is dropped; the wall object is not despawned here.
    m_endWall = {};
    // The longest pattern and its two blank rows fit from the start.
    obstacleQueue.reserve(PlatformDataLoader::Instance().LongestPattern() + 2);
    PruneUnregisteredGround();
    m_platformQueue.push_back("start");
    // Placement comes last because it asks for rows: the stage end and the wall flag set while the
    // first pattern is queued would be wiped by the resets above.
    if (ingameStart)
        PlacePattern();
}

// Names removed here stay removed for the life of this builder, since a later Init does not
// rebuild the groups. Without a pool nothing can be checked and the groups are left alone.
void PlatformBuilder::PruneUnregisteredGround()
{
    const engine::ObjectPool* pool = DynamicPlatform::defaultPool();
    if (!pool)
        return;
    for (PlatformGroup& group : m_groups)
        std::erase_if(group.platforms, [&](const std::string& name) {
            if (pool->HasTemplate(name))
                return false;
            engine::Log::Error("PlatformBuilder: the ground piece ", name, " is not registered; it is left out");
            return true;
        });
    std::erase_if(m_groups, [](const PlatformGroup& g) { return g.platforms.empty(); });
}

void PatternRowQueue::emplace_back()
{
    // Cleared field by field, so the strings keep their storage for the next refill.
    Row& row = Slot();
    // A reused slot still holds an old row, so a field added to Row has to be reset here as well.
    row.lineNo = 0;
    row.path0.clear();
    row.path1.clear();
    row.path2.clear();
}

// Table rows A, B, C are queued as C, B, A, blank, blank. With no rows a single blank is queued,
// so the caller can still read the front of the queue.
void PlatformBuilder::QueuePattern(const std::vector<PlatformDataLoader::Row>* rows)
{
    // Rows are placed from the bottom of the table up.
    if (rows)
        for (auto it = rows->rbegin(); it != rows->rend(); ++it)
            obstacleQueue.push_back(*it);
    // Every pattern is followed by two empty rows.
    obstacleQueue.emplace_back();
    if (rows)
        obstacleQueue.emplace_back();
}

const PlatformDataLoader::Row* PlatformBuilder::GetPlatformRowData(PlatformNode* /*piece*/, bool /*justChanged*/,
                                                                  const PlatformDataLoader::Row*& nextRow)
{
    nextRow = nullptr;
    DynamicPlatform* track = DynamicPlatform::Instance();
    if (!track)
        return nullptr;
    // A new difficulty takes effect at once: the rows left from the old pattern are dropped and
    // the refill below picks one of the new type.
    if (track->m_PatternType != track->m_PrevPatternType) {
        track->m_PrevPatternType = track->m_PatternType;
        obstacleQueue.clear();
    }
    if (obstacleQueue.empty()) {
        const PlatformDataLoader& store = PlatformDataLoader::Instance();
        if (track->is_challengeMode) {
            const char* name = DynamicPlatform::PatternName(track->m_PatternType);
            const std::vector<PlatformDataLoader::Row>* rows = store.GetPattern(name);
            if (!rows)
                rows = store.GetRandomNormalPattern();
            if (!rows)
                engine::Log::Error("PlatformBuilder: no challenge pattern \"", name, "\" and no unnamed pattern");
            // Without any pattern this queues one blank row, so a challenge run keeps going and
            // looks again on the next call.
            QueuePattern(rows);
        } else {
            if (track->is_loaded_stage_) {
                engine::Log::Error("PlatformBuilder: stage ", track->current_stageID_, " has no more rows");
                return nullptr;
            }
            const std::string name = PlatformDataLoader::StageName(track->current_stageID_);
            const std::vector<PlatformDataLoader::Row>* rows = store.GetPattern(name);
            // Set even if the pattern is missing, so the stage is looked up once. A stage of 3
            // rows answers five calls (3 rows, 2 blanks); the sixth logs the error and returns
            // null.
            track->is_loaded_stage_ = true;
            if (!rows)
                engine::Log::Error("PlatformBuilder: the stage pattern ", name, " is missing");
            // The stage is as long as its rows: it ends one row pitch past its last one, whatever piece holds it.
            const size_t count = rows ? rows->size() : 0;
            // Has to be computed before any row is taken, while obstacleZ() is still the z of the
            // first row. With 10 rows the last lies 9 pitches past the first and the end 10
            // pitches past it; the two blanks do not count.
            m_stageEndZ = obstacleZ() + static_cast<float>(count) * ZibInGameConfig::patternUnitSize();
            m_endWallDue = true;
            QueuePattern(rows);
        }
    }
    m_taken = obstacleQueue.front(); // a copy into kept storage, not a move, so both keep their strings
    obstacleQueue.pop_front();
    // The opening pattern is played once. Taking its last blank switches the type, and the next
    // call sees the change and loads VeryEasy; other types are queued again until the type changes
    // elsewhere.
    if (track->is_challengeMode && track->m_PatternType == DynamicPlatform::PatternType::Start &&
        obstacleQueue.empty())
        track->m_PatternType = DynamicPlatform::PatternType::VeryEasy;
    nextRow = obstacleQueue.empty() ? nullptr : &obstacleQueue.front();
    return &m_taken;
}

void PlatformBuilder::Update()
{
    PlatformBuilderPlacement::Update();
    PlaceEndWallWhenReady();
}

void PlatformBuilder::PlaceEndWallWhenReady()
{
    if (!m_endWallDue)
        return;
    DynamicPlatform* track = DynamicPlatform::Instance();
    const float z = m_stageEndZ + kEndWallCentre;
    PlatformNode* piece = track ? track->GetNode(engine::Vector3(0.0f, 0.0f, z)) : nullptr;
    if (!piece)
        return; // the track has not reached it yet
    // Cleared before the spawn, so a missing template is reported once and not on every update.
    m_endWallDue = false;
    engine::ObjectPool* pool = DynamicPlatform::defaultPool();
    engine::GameObject* wall = pool && pool->HasTemplate(kEndWallTemplate) ? pool->Spawn(kEndWallTemplate, piece->transform())
                                                                          : nullptr;
    if (!wall) {
        engine::Log::Error("PlatformBuilder: no \"", kEndWallTemplate, "\" template; the stage's end has no wall");
        return;
    }
    AddToPlatform(wall, piece->transform(), engine::Vector3(0.0f, 0.0f, z), false, true);
    m_endWall = engine::ObjectPool::HandleOf(wall);
}

const ZibInGameObject* PlatformBuilder::EndWall() const
{
    const engine::GameObject* wall = m_endWall.get();
    return wall ? wall->GetComponent<ZibInGameObject>() : nullptr;
}

void PlatformBuilder::RefillPlatformQueue()
{
    if (m_groups.empty()) {
        // Every ground piece was refused: nothing can be streamed (the run refuses to start).
        engine::Log::Error("PlatformBuilder: no ground piece to stream");
        return;
    }
    // With the groups above, each 200 long and queued once, the total runs 200, 400, 600, so a
    // refill queues three pieces.
    float total = 0.0f;
    while (total < kRefillLength) {
        const PlatformGroup& group =
            m_groups[static_cast<size_t>(random().IntExclusive(0, static_cast<int>(m_groups.size())))];
        // A zero or negative length could keep the total below the target forever; the negated
        // comparison also catches NaN.
        if (group.platforms.empty() || !(group.length > 0.0f)) {
            engine::Log::Error("PlatformBuilder: a ground group without pieces or length");
            m_platformQueue.push_back("ground_01");
            return;
        }
        // A maximum below the minimum is raised to it, so the range handed to the random source is
        // never reversed.
        const int repeat = random().IntInclusive(group.minRepeatCount, std::max(group.minRepeatCount, group.maxRepeatCount));
        for (int i = 0; i < repeat; ++i) {
            m_platformQueue.push_back(
                group.platforms[static_cast<size_t>(random().IntExclusive(0, static_cast<int>(group.platforms.size())))]);
            total += group.length;
        }
        if (repeat <= 0)
            total += group.length; // a group that queues nothing still moves the refill on
    }
}

const std::string& PlatformBuilder::NextPlatformName()
{
    if (m_platformQueue.empty())
        RefillPlatformQueue();
    if (m_platformQueue.empty()) {
        m_nextName.clear();
        return m_nextName;
    }
    // Copied, not moved: the queue's string keeps its storage for the next refill.
    m_nextName = m_platformQueue.front();
    m_platformQueue.pop_front();
    return m_nextName;
}

// The name is used up even when the spawn fails, so another call tries the next piece. The piece
// joins the track last, when it is already active, optimized and named.
PlatformNode* PlatformBuilder::NewPlatform(engine::Vector3 start)
{
    // A copy: a spawn callback may stream on and take the next name (the names fit a string's own storage).
    const std::string name = NextPlatformName();
    engine::ObjectPool* pool = DynamicPlatform::defaultPool();
    if (!pool)
        return nullptr;
    engine::GameObject* go = pool->Spawn(name);
    if (!go)
        return nullptr;
    go->SetActive(true);
    PlatformNode* piece = go->GetComponent<PlatformNode>();
    if (!piece) {
        engine::Log::Error("PlatformBuilder: template ", name, " is not a track piece");
        pool->Despawn(go);
        return nullptr;
    }
    piece->Optimize();
    // Only a piece with gates changes tunnerOpenDoor; it keeps the last tunnel's value across
    // plain ground.
    if (auto* gates = go->GetComponentInChildren<TunnelGatesControler>(true)) {
        gates->Init(start);
        tunnerOpenDoor = gates->openGateIndex;
    }
    go->SetName(name);
    if (DynamicPlatform* track = DynamicPlatform::Instance())
        track->Add(piece);
    return piece;
}

// Pieces already on the track stay. The end piece is the next one spawned, and after it the queue
// is empty and refills with ordinary ground.
void PlatformBuilder::AttatchEndPattern()
{
    m_platformQueue.clear();
    m_platformQueue.push_back("ground_end");
}

bool PlatformBuilder::CheckEmptyObjsForward(float z) const
{
    for (const PlatformObject& row : m_platformObjects)
        if (row.m_z >= z)
            return false;
    return true;
}

// Searches in record order, so the result is the nearest row only while rows are recorded with
// rising z. The pointer leads into that record and should not be kept across changes to it.
const PlatformBuilder::PlatformObject* PlatformBuilder::GetPlatformObject(float z) const
{
    for (const PlatformObject& row : m_platformObjects)
        if (row.m_z >= z)
            return &row;
    return nullptr;
}

} // namespace zib
