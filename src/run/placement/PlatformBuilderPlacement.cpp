/*
 * Lays the rows of the track pattern onto the track pieces as these appear, and runs the coin
 * trails of the jetpack and the spring. PlacePatternRoutine walks m_obstacleZ forward one pattern
 * unit at a time and hands each row through PlaceRow to PlaceCell, which spawns from the "Default"
 * pool. Coins beyond the newest piece wait in m_pending until Update can place them. Spawning may
 * call back into ResetPlacement, so code that goes on after a spawn compares m_resetGeneration
 * before it touches the lists again. ResetPlacement comes before PlacePattern at the start of a
 * run, because it also stops running routines.
 */
#include "run/placement/PlatformBuilderPlacement.hpp"

#include <algorithm>
#include <cmath>

#include "data/content/PatternItemDataManager.hpp"
#include "data/progress/DailyMissionDataManager.hpp"
#include "data/run/GameDataManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/pool/ObjectPool.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/manager/ZibInGameManager.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "run/object/ZibInGameItem.hpp"
#include "run/object/ZibInGameObject.hpp"
#include "run/obstacle/Airplane.hpp"
#include "run/obstacle/Bus.hpp"
#include "run/obstacle/TriggerAnimation.hpp"
#include "run/placement/PatternCell.hpp"
#include "run/track/DynamicPlatform.hpp"
#include "run/track/PlatformNode.hpp"
#include "run/track/ZibInGameConfig.hpp"

namespace zib {

namespace {

using T = ZibInGameObjectType;

ObjectPool* DefaultPool()
{
    return ObjectPool::Find("Default");
}

const PatternItemData* ItemNamed(std::string_view name)
{
    return PatternItemDataManager::Instance().GetPatternItemData(name);
}

// The runner's pogo curve at z: its height, and whether the curve still runs there.
bool SpringCurveHeight(ZibRunnerController& runner, float z, float& height)
{
    return runner.GetNextPositionHeight(z, height);
}

// Rows placed in one go at most; a window of rows is far fewer, so this only
// keeps a broken row distance from holding the frame.
constexpr int kMaxRowsPerFrame = 1024;

} // namespace

void PlatformBuilderPlacement::PlacePattern()
{
    StartRoutine(PlacePatternRoutine(), "PlacePattern");
}

void PlatformBuilderPlacement::ResetPlacement()
{
    StopAllRoutines();
    // A placement call that is still on the stack sees the changed number and leaves the emptied
    // lists alone. m_unknownCells is not cleared, so a bad cell is reported once, not once a run.
    ++m_resetGeneration;
    m_platformObjects.clear();
    m_pending.clear();
    // Room for a window of rows, a stretch of pending coins and the longest coin shape, so the lists are not
    // grown the first time a busy stretch comes up in the middle of a run.
    m_platformObjects.reserve(256);
    m_pending.reserve(256);
    m_shape.reserve(64);
    // Without this a bus of the new run could link to one left over from the last run in the same
    // lane.
    m_lastBus = {};
    m_obstacleZ = 0.0f;
}

PlatformNode* PlatformBuilderPlacement::Newest()
{
    DynamicPlatform* track = DynamicPlatform::Instance();
    return track ? track->TheLatest() : nullptr;
}

PlatformNode* PlatformBuilderPlacement::PieceForRow(float z)
{
    DynamicPlatform* track = DynamicPlatform::Instance();
    if (!track)
        return nullptr;
    // A z on a border belongs to both pieces; the row goes on the one that
    // begins there, or it would wait until the older one is disposed.
    for (const Ref<PlatformNode>& ref : track->platformList()) {
        PlatformNode* piece = ref.get();
        // The range is half open: with pieces 0 to 100 and 100 to 200, a row at 100 goes on the
        // second one.
        if (piece && piece->bounds.min <= z && z < piece->bounds.max)
            return piece;
    }
    return nullptr;
}

Routine PlatformBuilderPlacement::PlacePatternRoutine()
{
    const ZibInGameConfig::Config* config = ZibInGameConfig::config();
    float unit = config ? ZibInGameConfig::patternUnitSize() : 0.0f;
    // Written as a negated comparison so that NaN fails as well. A unit of 0 would leave
    // m_obstacleZ in place and lay the same row again and again.
    if (!(unit > 0.0f) || !std::isfinite(unit)) {
        Log::Error("No rows are placed: the tuning row is missing or its pattern unit is not a positive size");
        co_return;
    }
    int placedThisFrame = 0;
    while (true) {
        PlatformNode* piece = PieceForRow(m_obstacleZ);
        // The routine waits here in two cases: the track has not reached the row yet, or this
        // frame has had its share of rows. The row is tried again next frame because m_obstacleZ
        // has not moved.
        if (!piece || placedThisFrame >= kMaxRowsPerFrame) {
            placedThisFrame = 0;
            co_await NextFrame();
            continue;
        }
        const PlatformDataLoader::Row* next = nullptr;
        const PlatformDataLoader::Row* row = GetPlatformRowData(piece, false, next);
        if (!row)
            co_return;
        // False means a reset happened during the row. Leaving before the addition below keeps
        // m_obstacleZ at the 0 the reset gave it, so the new run starts with its first row.
        if (!PlaceRow(piece, *row, next))
            co_return;
        ++placedThisFrame;
        m_obstacleZ += unit;
    }
}

bool PlatformBuilderPlacement::PlaceRow(PlatformNode* piece, const PlatformDataLoader::Row& row,
                                        const PlatformDataLoader::Row* nextRow)
{
    const uint32_t generation = m_resetGeneration;
    // The record is reached by index, not by reference, since a spawn callback may make the vector
    // move its storage.
    const size_t index = m_platformObjects.size();
    m_platformObjects.push_back({m_obstacleZ, {row.path0, row.path1, row.path2}, {}});
    static const std::string kEmpty;
    for (int lane = 0; lane < 3; ++lane) {
        // The cell is copied: the record's storage may change under a spawn callback.
        const std::string cell = m_platformObjects[index].m_objectsName[static_cast<size_t>(lane)];
        const std::string& next = nextRow ? nextRow->path(lane) : kEmpty;
        PlaceCell(piece, lane, cell, next, index);
        // After a reset the index no longer belongs to this row, so the remaining lanes must not
        // be read.
        if (generation != m_resetGeneration)
            return false;
    }
    return true;
}

// Works in two stages: the key first handles cells with a rule of their own, where planes, buses
// and rafts return at once; the rest go on to the switch on the item type, which either ends the
// cell or lets the item's template be spawned and fitted with its extras.
void PlatformBuilderPlacement::PlaceCell(PlatformNode* piece, int lane, const std::string& cell,
                                         const std::string& nextCell, size_t record)
{
    if (cell.empty())
        return;
    // Lanes 0, 1 and 2 become x -1, 0 and 1, the lane coordinates used by the coin shapes and the
    // bus slots.
    float x = static_cast<float>(lane - 1);
    Vector3 pos{x, 0.0f, m_obstacleZ};
    const PatternItemData* item = ItemNamed(cell);
    // Such a cell places nothing: say so once, so a misspelt cell is found without --check-data.
    if (!item && PatternCell::NeedsPatternItem(cell) && !m_unknownCells.contains(cell)) {
        m_unknownCells.emplace(cell);
        Log::Warning("Pattern cell \"", cell, "\" names no pattern item; it places nothing");
    }
    T type = item ? item->type : T::None;
    // A posY of 0 counts as not set and leaves the object at height 0.
    if (item && item->posY != 0.0f)
        pos.y = item->posY;
    std::string_view key = PatternCell::Key(cell);
    Transform* pieceTransform = piece->transform();

    if (key == "STAR") {
        pos.z += 3.0f;
    } else if (key == "Airplane") {
        // AddItem returns null for a null item, so item->type below is read only when there is a
        // row.
        ZibInGameObject* obj = AddItem(item, pos, T::None, pieceTransform, false);
        Airplane* plane = obj ? obj->GetComponent<Airplane>() : nullptr;
        if (plane)
            plane->Init(pos, item->type);
        else
            Log::Warning("Pattern cell \"", cell, "\" gives no plane; the cell is skipped");
        return;
    } else if (key == "Coin") {
        Vector3 start{x, 1.0f, m_obstacleZ};
        // When the next row has "JO" in this lane, the coins form a jump arc instead of a flat
        // line. Either way the Coin case of the switch then ends the cell, so the row's own
        // template is not spawned on top.
        if (nextCell == "JO")
            PlaceJumpCoins(start, 0.0f, nullptr);
        else
            AddCoin(item, start, GetJumpLength(m_obstacleZ), m_obstacleZ);
    } else if (key == "Item") {
        // The type only steers the switch and the extras; what gets spawned still comes from the
        // cell's pattern-item row, and without that row AddItem gives null.
        type = T::Jetpack;
        pos.y = 1.0f;
    } else if (key == "CoinSet") {
        PlaceCoinSet(pos);
    } else if (PatternCell::IsBusKey(key)) {
        const uint32_t generation = m_resetGeneration;
        // The handles are gathered in a local record because spawning may clear or move
        // m_platformObjects. They are copied over only if no reset came in between and the record
        // still exists. For a two-car cell the slot ends up holding the second car.
        PlatformObject buses;
        SetBus(piece, cell, lane - 1, pos, buses);
        if (generation == m_resetGeneration && record < m_platformObjects.size())
            m_platformObjects[record].m_objs[static_cast<size_t>(lane)] = buses.m_objs[static_cast<size_t>(lane)];
        return;
    } else if (PatternCell::IsRaftKey(key)) {
        ObjectPool* pool = DefaultPool();
        GameObject* go = pool ? pool->Spawn("Raft", pieceTransform) : nullptr;
        Bus* raft = go ? go->GetComponent<Bus>() : nullptr;
        if (raft)
            raft->Init(pos, PatternCell::RaftSpeedMultiplier(cell), "Raft", false);
        else
            Log::Warning("Pattern cell \"", cell, "\": no raft template; the cell is skipped");
        return;
    }

    switch (type) {
    // None covers cells without a row and rows without a kind, so a "CoinSet" cell that has no row
    // ends here after its layout has been laid.
    case T::None:
    case T::Coin:
        return;
    case T::DailyItem:
        if (DailyMissionDataManager::Instance().CurrentMissionSuccess())
            return;
        break;
    case T::WeeklyItem:
        // The hunt takes items only while it runs and is not done; one more
        // would push the count past its target.
        if (!GameDataManager::Instance().CanGenerateWeeklyEventItem())
            return;
        break;
    default:
        break;
    }
    ZibInGameObject* obj = AddItem(item, pos, T::None, pieceTransform, false);
    if (!obj) {
        Log::Warning("Pattern cell \"", cell, "\" names no template that can be placed; the cell is skipped");
        return;
    }
    // The text "_c" is looked for anywhere in the cell, not as an exact token. The coin positions
    // are local to the bench, hence the bench as parent and the child flag.
    if (type == T::LongBench && cell.find("_c") != std::string::npos) {
        CoinShapes::BenchCoins(m_shape);
        const PatternItemData* coin = ItemNamed("Coin");
        for (const Vector3& local : m_shape)
            AddItem(coin, local, T::None, obj->transform(), true);
    }
    if (CheckMultiType(type)) {
        if (TriggerAnimation* trigger = obj->GetComponentInChildren<TriggerAnimation>(true))
            trigger->SetInfo(type);
    }
    if (type == T::LongBenchJumpCoin) {
        // Local to the bench: the arc begins 5 behind its origin at height 2, and PlaceJumpCoins
        // adds the bench's own distance when it works out the jump length.
        Vector3 start{0.0f, 2.0f, -5.0f};
        PlaceJumpCoins(start, 0.0f, obj->transform());
    }
    if (type == T::DailyItem) {
        ZibInGameManager* manager = ZibInGameManager::Instance();
        ZibInGameItemAlphabet* letter = obj->GetComponent<ZibInGameItemAlphabet>();
        if (manager && letter)
            letter->SetLetter(manager->GetDailyItemLetter());
    }
}

// The children of the "CoinSet" layout serve as position markers: one pooled coin is spawned for
// each of them, under the newest piece and not under the layout.
void PlatformBuilderPlacement::PlaceCoinSet(Vector3 pos)
{
    ObjectPool* pool = DefaultPool();
    PlatformNode* newest = Newest();
    if (!pool || !newest)
        return;
    GameObject* layout = pool->Spawn("CoinSet", newest->transform());
    if (!layout)
        return;
    ZibInGameObject::UpdateTransform(layout->transform(), pos, true);
    for (const auto& child : layout->children()) {
        if (child->GetComponent<PooledObject>())
            continue; // a coin spawned below the layout, not a marker
        GameObject* coin = pool->Spawn("Coin", newest->transform());
        if (!coin)
            return;
        ZibInGameObject::UpdateTransform(coin->transform(), pos, true);
        // Comes after UpdateTransform so that the marker's world position is the one that stays.
        coin->transform()->SetPosition(child->transform()->position());
    }
}

// Shared spawn path for items and single coins. It gives null without a row, a pool or a known
// template, so callers can pass the result of ItemNamed on unchecked. The type argument is not
// used; the row's template name decides what appears.
ZibInGameObject* PlatformBuilderPlacement::AddItem(const PatternItemData* itemData, Vector3 pos,
                                                   ZibInGameObjectType /*type*/, Transform* parent, bool isChildCoin)
{
    if (!itemData)
        return nullptr;
    ObjectPool* pool = DefaultPool();
    if (!pool || itemData->prefabName.empty() || !pool->HasTemplate(itemData->prefabName))
        return nullptr;
    // No parent means the newest piece, which is how free coin arcs and the jetpack trail are
    // attached to the track.
    if (!parent) {
        PlatformNode* newest = Newest();
        parent = newest ? newest->transform() : nullptr;
    }
    GameObject* go = pool->Spawn(itemData->prefabName, parent);
    if (!go)
        return nullptr;
    AddToPlatform(go, parent, pos, isChildCoin, true);
    return go->GetComponent<ZibInGameObject>();
}

void PlatformBuilderPlacement::AddToPlatform(GameObject* object, Transform* parent, Vector3 pos, bool isChildCoin,
                                             bool yIsUp)
{
    if (!object)
        return;
    // Reparenting is skipped when the spawn has already put the object under the right parent.
    if (parent && object->transform()->parent() != parent)
        object->transform()->SetParent(parent, false);
    // Child coins take pos as an offset from their parent; everything else takes it as track
    // coordinates.
    if (isChildCoin) {
        object->transform()->SetLocalPosition(pos);
    } else {
        ZibInGameObject::UpdateTransform(object->transform(), pos, yIsUp);
    }
    if (ZibInGameItem* item = object->GetComponent<ZibInGameItem>())
        item->Init(pos.z * 10.0f);
}

void PlatformBuilderPlacement::AddItemWhenReady(const PatternItemData* itemData, Vector3 pos,
                                                ZibInGameObjectType type)
{
    PlatformNode* newest = Newest();
    // The comparison is strict, so a coin exactly on the newest piece's far border waits for the
    // next piece.
    if (newest && newest->bounds.max > pos.z) {
        AddItem(itemData, pos, type, newest->transform(), false);
        return;
    }
    m_pending.push_back({itemData, pos, type});
}

void PlatformBuilderPlacement::Update()
{
    if (m_pending.empty())
        return;
    PlatformNode* newest = Newest();
    if (!newest)
        return;
    // Placed in the order asked; the ones still beyond the newest piece wait.
    const uint32_t generation = m_resetGeneration;
    size_t kept = 0;
    for (size_t i = 0; i < m_pending.size(); ++i) {
        // Copied out of the list because AddItem may run a callback that changes m_pending.
        Pending p = m_pending[i];
        if (newest->bounds.max > p.pos.z) {
            AddItem(p.item, p.pos, p.type, newest->transform(), false);
            if (generation != m_resetGeneration)
                return; // reset by a spawn callback: the list is already empty
        } else {
            // Waiting entries are packed to the front in their old order; kept never passes i, so
            // no unread entry is overwritten. With coins at 10, 30 and 20 and a piece ending at
            // 25, the first and last are placed, 30 moves to slot 0 and the list shrinks to one.
            m_pending[kept++] = p;
        }
    }
    m_pending.resize(kept);
}

void PlatformBuilderPlacement::AddCoin(const PatternItemData* itemData, Vector3 coinPos, float jumpLength,
                                       float obstacleZ)
{
    // The z that came with coinPos is replaced by obstacleZ. With a jump length of 10 at 100, the
    // line has coins at 100 and 102.5 and stops before 105.
    coinPos.z = obstacleZ;
    CoinShapes::Line(coinPos, jumpLength, m_shape);
    for (const Vector3& p : m_shape)
        AddItemWhenReady(itemData, p, T::Coin);
}

// start is both input and output: on return it holds the position after the arc. Callers that lay
// several arcs therefore need a fresh start for each one.
void PlatformBuilderPlacement::PlaceJumpCoins(Vector3& start, float /*half*/, Transform* parent)
{
    const ZibInGameConfig::Config* config = ZibInGameConfig::config();
    if (!config)
        return;
    // An arc local to a car or bench is timed by the jump where that object stands.
    float atZ = start.z;
    if (parent) {
        if (ZibInGameObject* owner = parent->gameObject()->GetComponent<ZibInGameObject>())
            atZ += owner->platformPos.z;
    }
    start = CoinShapes::Arc(start, GetJumpLength(atZ), config->jumpHeight, m_shape);
    const PatternItemData* coin = ItemNamed("Coin");
    for (const Vector3& p : m_shape)
        AddItem(coin, p, T::Coin, parent, parent != nullptr);
}

float PlatformBuilderPlacement::GetJumpLength(float z) const
{
    const ZibRunnerController* runner = ZibRunnerController::Player();
    if (!runner)
        return 0.0f;
    // Time in the air multiplied by the speed at z: 0.5 s at 20 units a second gives 10. Without a
    // runner the length is 0, and a coin line of length 0 holds no coins.
    return runner->CalculateJumpDuration() * runner->GetSpeed(z);
}

Bus* PlatformBuilderPlacement::LastBus(int lane) const
{
    if (lane < -1 || lane > 1)
        return nullptr;
    GameObject* go = m_lastBus[static_cast<size_t>(lane + 1)].get();
    Bus* bus = go ? go->GetComponent<Bus>() : nullptr;
    // A car already marked as being destroyed cannot lead, since its release would take the new
    // car along.
    return bus && !bus->destroying ? bus : nullptr;
}

// Lays the cars of one bus cell front to back and links each to the lane's last bus when that is
// within reach. An unknown key, a lane outside -1 to 1 or a missing pool or config lays nothing.
void PlatformBuilderPlacement::SetBus(PlatformNode* piece, std::string_view cell, int lane, Vector3 pos,
                                      PlatformObject& rowRecord)
{
    std::string_view key = PatternCell::Token(cell, 0);
    PatternCell::BusCellPlan plan = PatternCell::PlanBus(key);
    ObjectPool* pool = DefaultPool();
    const ZibInGameConfig::Config* config = ZibInGameConfig::config();
    if (!plan.valid || !pool || !config || lane < -1 || lane > 1)
        return;
    std::string_view token = PatternCell::Token(cell, 1);
    float unit = ZibInGameConfig::patternUnitSize();
    for (int k = 0; k < plan.carCount; ++k) {
        // Only a live car of this run's last spawn in the lane can lead.
        Bus* predecessor = LastBus(lane);
        // The test uses the row's own z for every car of the cell. The second car therefore
        // measures 0 to the first one's target and links to it, however large the pattern unit is.
        if (predecessor && !PatternCell::InLinkReach(pos.z, predecessor->GetTargetPosition().z, plan.standing))
            predecessor = nullptr;
        std::string_view predecessorType;
        if (predecessor)
            predecessorType = predecessor->GetBusType();
        // The name is copied into a string because it may be a view of the predecessor's busType,
        // which must not be relied on once spawning and Init begin.
        std::string templateName(PatternCell::BusTemplateName(key, predecessor != nullptr, predecessorType));
        GameObject* go = pool->Spawn(templateName, piece->transform());
        Bus* car = go ? go->GetComponent<Bus>() : nullptr;
        if (!car) {
            Log::Warning("Pattern cell \"", cell, "\": template \"", templateName, "\" is not a bus; the cell is skipped");
            if (go)
                pool->Despawn(go);
            return;
        }
        if (predecessor == car)
            predecessor = nullptr;
        // The cars share the pattern unit evenly: with a unit of 20 and two cars, their targets
        // lie at 0 and 10 past the row.
        Vector3 at = pos + Vector3::forward() * (static_cast<float>(k) * unit / static_cast<float>(plan.carCount));
        // Init unlinks the car, so Link has to follow it; Link then also replaces the planned
        // start lane with the leader's current one.
        car->Init(at, plan.speedMultiplier, templateName, plan.shifting);
        if (predecessor)
            car->Link(predecessor);
        SpawnHandle handle = ObjectPool::HandleOf(go);
        // Stored inside the loop so that the next car of this cell finds this one as its
        // predecessor.
        m_lastBus[static_cast<size_t>(lane + 1)] = handle;
        rowRecord.m_objs[static_cast<size_t>(lane + 1)] = handle;
        if (token == "Jc") {
            // Declared anew for each car because PlaceJumpCoins moves it. The arc starts at roof
            // height, 5 behind the car's origin, and rides along as the car's child.
            Vector3 start{0.0f, Bus::carHeight, -5.0f};
            PlaceJumpCoins(start, 0.0f, car->transform());
        } else if (token == "c") {
            car->AddRoofCoins(true);
        }
    }
}

bool PlatformBuilderPlacement::CheckMultiType(ZibInGameObjectType type)
{
    return PatternCell::CheckMultiType(type);
}

// Starts the coin routine for a jetpack or a spring and ignores other types. The duration matters
// only to the jetpack, the parent only to the spring.
void PlatformBuilderPlacement::AddSpecialCoinPattern(Vector3 start, ZibInGameObjectType type, float duration,
                                                     Transform* parent)
{
    if (type == T::Jetpack) {
        jetpackStartingZ = start.z;
        jetpackEndingTime = Time::time() + duration;
        StartRoutine(JetpackRoutine(start));
    } else if (type == T::Spring) {
        StartRoutine(SpringRoutine(start, parent));
    }
}

void PlatformBuilderPlacement::UpdateJetpackDuration(float remains)
{
    // A running JetpackRoutine reads the end time again before each segment, so a change here
    // lengthens or shortens the trail still to come.
    jetpackEndingTime = Time::time() + remains;
}

float PlatformBuilderPlacement::GetJetpackEndingZ(const ZibRunnerController* runner) const
{
    if (!runner)
        return -Mathf::Infinity;
    return CoinShapes::JetpackEndingZ(runner->GetPlatformPos().z, runner->moveSpeed(), jetpackEndingTime - Time::time());
}

Routine PlatformBuilderPlacement::JetpackRoutine(Vector3 start)
{
    const ZibInGameConfig::Config* config = ZibInGameConfig::config();
    const PatternItemData* coin = ItemNamed("Coin");
    if (!config || !coin)
        co_return;
    CoinShapes::JetpackTrail trail(start.z, Random::Global().IntInclusive(-1, 1), config->jetpackJumpHeight);
    // A list of its own, not m_shape: the routine pauses between coins, and other placements
    // refill m_shape meanwhile.
    std::vector<Vector3> coins;
    while (true) {
        float ending = GetJetpackEndingZ(ZibRunnerController::Player());
        if (!trail.NextSegment(ending, Random::Global(), coins))
            co_return;
        for (const Vector3& p : coins) {
            // The coin position is captured by value, so the check does not depend on the loop's
            // reference while the routine is suspended.
            auto ready = [p] {
                PlatformNode* newest = Newest();
                return newest && newest->bounds.max > p.z;
            };
            co_await Until(ready);
            AddItem(coin, p, T::Coin, nullptr, false);
        }
    }
}

Routine PlatformBuilderPlacement::SpringRoutine(Vector3 start, Transform* parent)
{
    const PatternItemData* coin = ItemNamed("Coin");
    // Held as a Ref because the parent may go away during the waits below; hadParent tells that
    // case from a call that had no parent at all.
    Ref<Transform> owner = parent;
    bool hadParent = parent != nullptr;
    for (int i = 0;; ++i) {
        // Rows lie at 10, 13, 16 and so on past the start. The last possible one is at 997, since
        // 1000 fails the limit below.
        float ahead = CoinShapes::kSpringLeadIn + CoinShapes::kCoinGap * static_cast<float>(i);
        float z = start.z + ahead;
        if (!(ahead < CoinShapes::kSpringMaxAhead))
            co_return;
        auto ready = [z] {
            PlatformNode* newest = Newest();
            return newest && newest->bounds.max > z;
        };
        co_await Until(ready);
        // A parent despawned meanwhile is gone: stop rather than lay coins on nothing.
        if (hadParent && !owner.get())
            co_return;
        ZibRunnerController* runner = ZibRunnerController::Player();
        if (!runner)
            co_return;
        float height = 0.0f;
        // False means the pogo curve no longer reaches z; it is passed on negated as the curve's
        // end, which brings the bonus items instead of another coin row.
        bool running = SpringCurveHeight(*runner, z, height);
        bool onPogo = runner->m_jumpType == ZibRunnerController::JUMPTYPE::POGO;
        switch (CoinShapes::NextSpringSheetStep(ahead, onPogo, !running)) {
        case CoinShapes::SpringSheetStep::CoinRow:
            for (int lane = -1; lane <= 1; ++lane)
                AddItem(coin, {static_cast<float>(lane), height + 1.0f, z}, T::Coin, owner.get(), false);
            break;
        case CoinShapes::SpringSheetStep::BonusSetThenStop:
            AddBonusItemSet({0.0f, height + 1.0f, z}, T::Spring, owner.get());
            co_return;
        case CoinShapes::SpringSheetStep::Stop:
            co_return;
        }
    }
}

void PlatformBuilderPlacement::AddBonusItemSet(Vector3 pos, ZibInGameObjectType /*type*/, Transform* parent)
{
    std::array<std::string_view, 3> lanes = CoinShapes::PickBonusItemSet(Random::Global());
    for (int i = 0; i < 3; ++i) {
        // An empty name is a lane that drew nothing; index 0 to 2 maps to lanes -1 to 1.
        if (lanes[static_cast<size_t>(i)].empty())
            continue;
        AddItem(ItemNamed(lanes[static_cast<size_t>(i)]), {static_cast<float>(i - 1), pos.y, pos.z}, T::None, parent,
                false);
    }
}

void PlatformBuilderPlacement::Dispose(float z)
{
    // Rows are added with rising z, so the ones to drop form the front of the list; a row exactly
    // at z stays. Only the records are erased here, the spawned objects are not touched.
    auto keep = std::find_if(m_platformObjects.begin(), m_platformObjects.end(),
                             [z](const PlatformObject& row) { return !(row.m_z < z); });
    m_platformObjects.erase(m_platformObjects.begin(), keep);
}

} // namespace zib
