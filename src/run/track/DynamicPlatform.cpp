/*
 * Keeps a window of track pieces alive around the player and turns lane coordinates into world
 * positions on them. UpdatePlayerPosition drives it: pieces outside the window go back through
 * DisposePlatform, and new ones are chained onto the newest piece until the far end is covered.
 * The piece list is the shared state, and Convert, GetNode and IsInDumpZone answer from whatever
 * it holds at that moment. Run state changes call Init, which empties the list, resets the builder
 * and refills the window from the origin. RunStartProblem is a separate check that reports why a
 * run could not begin.
 */
#include "run/track/DynamicPlatform.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/pool/ObjectPool.hpp"
#include "engine/render/Camera.hpp"
#include "run/manager/ZibInGameManager.hpp"
#include "run/object/ZibInGameObject.hpp"
#include "run/track/PlatformBuilder.hpp"
#include "run/track/PlatformDataLoader.hpp"
#include "run/track/PlatformNode.hpp"
#include "run/track/ZibInGameConfig.hpp"

namespace zib {

using engine::Mathf;
using engine::Vector3;

const char* DynamicPlatform::PatternName(PatternType type)
{
    // Without a default label the compiler can warn about a new enumerator; None and any value
    // outside the enumeration end at the return below.
    switch (type) {
    case PatternType::Start: return "Start";
    case PatternType::VeryEasy: return "VeryEasy";
    case PatternType::Easy: return "Easy";
    case PatternType::Normal: return "Normal";
    case PatternType::Hard: return "Hard";
    case PatternType::None: break;
    }
    return "None";
}

// Copies just the builder reference and the camera distances. The piece list, player position and
// reset count start fresh, so a copy never holds pieces that belong to the original.
DynamicPlatform::DynamicPlatform(const DynamicPlatform& other)
    : engine::Component(other),
      engine::SceneInstance<DynamicPlatform>(),
      IStateReceiver(),
      m_builder(other.m_builder),
      cameraFar(other.cameraFar),
      cameraFogStart(other.cameraFogStart)
{
}

engine::ObjectPool* DynamicPlatform::defaultPool()
{
    return engine::ObjectPool::Find("Default");
}

void DynamicPlatform::Awake()
{
    ClaimInstance(this);
}

void DynamicPlatform::OnEnable()
{
    ClaimInstance(this);
}

void DynamicPlatform::OnDestroy()
{
    ReleaseInstance(this);
}

void DynamicPlatform::Start()
{
    // The run's camera, or the main camera of a scene without a run manager.
    const ZibInGameManager* manager = ZibInGameManager::Instance();
    engine::Camera* camera = manager ? manager->m_mainCamera.get() : nullptr;
    if (!camera)
        camera = engine::Camera::main();
    if (camera) {
        // The fog ends exactly at the far clip, and the window in UpdatePlayerPosition reaches
        // equally far, so new pieces are attached where the fog is already full.
        camera->SetFarClipPlane(cameraFar);
        camera->SetFogDistances(cameraFogStart, cameraFar);
    }
}

PlatformNode* DynamicPlatform::GetNode(Vector3 p) const
{
    // Searches in list order, so if two pieces both contain p at their shared border, the one
    // added first wins. References whose piece is gone are skipped.
    for (const auto& ref : m_platformList)
        if (PlatformNode* piece = ref.get())
            if (piece->Contains(p))
                return piece;
    return nullptr;
}

PlatformNode* DynamicPlatform::TheLatest() const
{
    for (auto it = m_platformList.rbegin(); it != m_platformList.rend(); ++it)
        if (PlatformNode* piece = it->get())
            return piece;
    return nullptr;
}

PlatformNode* DynamicPlatform::TheOldest() const
{
    for (const auto& ref : m_platformList)
        if (PlatformNode* piece = ref.get())
            return piece;
    return nullptr;
}

// x counts lanes, not units: x = -1 lies one letralLineWidth to the left of the centre line. Off
// the track the result is null, but out is still filled, with a position shifted by andromeda and
// unrotated axes.
PlatformNode* DynamicPlatform::Convert(float x, float y, float z, TrackFrame& out) const
{
    const Vector3 p(x, y, z);
    PlatformNode* piece = GetNode(p);
    if (!piece) {
        out.position = ZibInGameObject::andromeda + p;
        out.forward = Vector3::forward();
        out.up = Vector3::up();
        out.right = Vector3::right();
        out.center = out.position;
        return nullptr;
    }
    PlatformNode::Frame f;
    piece->GetTransformedPositionAndDirection(p, f);
    out.forward = f.direction.normalized();
    out.up = f.up;
    out.center = f.position;
    // Up cross forward gives right here: (0,1,0) x (0,0,1) = (1,0,0). Swapping the operands would
    // mirror the lanes.
    out.right = Vector3::Cross(f.up, out.forward);
    out.position = out.center + out.right * (x * letralLineWidth) + out.up * y;
    return piece;
}

void DynamicPlatform::UpdatePlayerPosition(float x, float y, float z)
{
    // NaN fails every comparison, so a window built from one could not be tested against the
    // pieces. The last good player position stays in place.
    if (!Mathf::IsFinite(x) || !Mathf::IsFinite(y) || !Mathf::IsFinite(z)) {
        engine::Log::Warning("DynamicPlatform: ignoring a non-finite player position");
        return;
    }
    PlatformNode::Bounds window;
    window.min = z - windowBehind;
    window.max = z + cameraFar;
    PlatformBuilder* builder = m_builder.get();

    // The stage ends where its own rows end (one row pitch past the last), not at the border of the piece that
    // holds them: the stage is as long as it is written. A challenge run has no end of its own.
    const InGameManager* manager = InGameManager::Instance();
    if (manager && manager->GetState() == IRunState::STATE::PLAYING && !is_challengeMode && is_loaded_stage_ &&
        builder && z >= builder->StageEndZ()) {
        // Init raises m_resets and runs this method again for the origin. Going on with the old z
        // afterwards would discard the pieces that reset had just placed.
        const uint64_t resets = m_resets;
        InGameManager::Instance()->EndGame();
        // A state handler reset the track from inside EndGame: that reset built its own window.
        if (m_resets != resets)
            return;
    }

    // Starts as an empty span at the window's centre and grows over each piece that is kept.
    PlatformNode::Bounds covered(window.center(), 0.0f);
    // Pieces to drop are gathered first, because DisposePlatform erases from m_platformList and
    // would invalidate this loop's iterators.
    m_scratch.clear();
    for (const auto& ref : m_platformList) {
        PlatformNode* piece = ref.get();
        if (!piece)
            continue;
        if (piece->bounds.Intersects(window))
            covered.Encapsulate(piece->bounds);
        else
            m_scratch.push_back(piece);
    }
    for (PlatformNode* piece : m_scratch)
        DisposePlatform(piece);
    m_scratch.clear();
    std::erase_if(m_platformList, [](const engine::Ref<PlatformNode>& r) { return !r; });

    // Pieces are only added at the far end, so the near side counts as covered. At z = 0 nothing
    // lies behind the start, and without this line the loop would run on to its limit.
    covered.min = window.min;
    int attached = 0;
    while (!covered.Contains(window)) {
        if (attached >= maxAttachPerUpdate) {
            engine::Log::Error("DynamicPlatform: the window is still not covered after ", attached,
                               " pieces; stopping");
            break;
        }
        // If coverage ends at 90, the window at 170 and pieces are 30 long, three passes reach
        // 180. TheLatest is asked anew each time, so a new piece must be in the list by the next
        // pass or its successor would start at the same place.
        PlatformNode* piece = AttachNewPlatform(TheLatest());
        if (!piece)
            break;
        ++attached;
        const float size = piece->bounds.max - piece->bounds.min;
        // The negated test also catches NaN. A piece without length would never move the coverage
        // forward.
        if (!(size > 0.0f) || !Mathf::IsFinite(size)) {
            engine::Log::Error("DynamicPlatform: piece ", piece->gameObject()->name(),
                               " has no usable length; stopping");
            DisposePlatform(piece);
            break;
        }
        covered.Encapsulate(piece->bounds);
    }
    // Written last, so handlers that run during the disposals above still see the previous
    // position.
    m_playerPos = Vector3(x, y, z);
}

PlatformNode* DynamicPlatform::AttachNewPlatform(PlatformNode* previous)
{
    PlatformBuilder* builder = m_builder.get();
    if (!builder)
        return nullptr;
    if (builder->CheckFinishPattern() && is_loaded_stage_)
        builder->AttatchEndPattern();
    // The first piece after a flush has no predecessor and starts at the origin; later ones start
    // where the previous one ends.
    PlatformNode* piece = builder->NewPlatform(previous ? previous->GetMax() : Vector3::zero());
    if (!piece)
        return nullptr;
    piece->transform()->SetParent(transform(), false);
    piece->Link(previous);
    return piece;
}

// Appends, so list order is the order of adding, which TheLatest and TheOldest rely on.
// AttachNewPlatform does not append its piece itself.
void DynamicPlatform::Add(PlatformNode* piece)
{
    if (piece)
        m_platformList.emplace_back(piece);
}

void DynamicPlatform::DisposePlatform(PlatformNode* piece)
{
    if (!piece)
        return;
    // The builder is told the piece's far end before Despawn, while the bounds still describe this
    // stretch of track.
    if (PlatformBuilder* builder = m_builder.get())
        builder->Dispose(piece->bounds.max);
    auto it = std::find_if(m_platformList.begin(), m_platformList.end(),
                           [piece](const engine::Ref<PlatformNode>& r) { return r.get() == piece; });
    if (it != m_platformList.end())
        m_platformList.erase(it);
    // Comes after the erase, so a despawn handler no longer finds the piece in the list.
    piece->Despawn();
}

// Skips the builder's Dispose for each piece; Init resets the whole builder right afterwards.
void DynamicPlatform::FlushPools()
{
    // Taken out first: a despawn handler that disposes a piece finds it gone instead of changing the list
    // under this loop.
    std::vector<engine::Ref<PlatformNode>> pieces = std::move(m_platformList);
    m_platformList.clear();
    for (auto& ref : pieces)
        if (PlatformNode* piece = ref.get())
            piece->Despawn();
}

const PlatformBuilderPlacement::PlatformObject* DynamicPlatform::GetPlatformObject(float z) const
{
    const PlatformBuilder* builder = m_builder.get();
    return builder ? builder->GetPlatformObject(z) : nullptr;
}

bool DynamicPlatform::IsEndWall(const engine::Collider* collider) const
{
    const PlatformBuilder* builder = m_builder.get();
    const ZibInGameObject* wall = builder ? builder->EndWall() : nullptr;
    // The null test on wall matters: a collider without a game object would otherwise equal a
    // missing wall.
    return wall && collider && ZibInGameObject::GetZibInGameObject(collider) == wall;
}

float DynamicPlatform::GetEstimatedArrivalTimeFromPlayer(Vector3 p) const
{
    const float dz = p.z - m_playerPos.z;
    const ITrackPlayer* player = ZibInGameObject::Player();
    const float speed = player ? player->GetTrackMoveSpeed() : 0.0f;
    // A point 30 ahead at speed 15 gives 2 seconds; one already passed gives a negative time.
    if (speed > 0.0f && Mathf::IsFinite(speed))
        return dz / speed;
    // Standing still: never arrives (or arrived long ago).
    if (dz > 0.0f)
        return Mathf::Infinity;
    if (dz < 0.0f)
        return -Mathf::Infinity;
    return 0.0f;
}

bool DynamicPlatform::IsInDumpZone(Vector3 p) const
{
    // Being off the track is not enough: a point beyond the far end has no piece either, but lies
    // ahead of the player.
    return !GetNode(p) && p.z < m_playerPos.z;
}

void DynamicPlatform::Blowup(Vector3 p, float radius, float force, float despawnTime)
{
    const int ground = engine::LayerMask::NameToLayer("Ground");
    const int character = engine::LayerMask::NameToLayer("Character");
    std::vector<ZibInGameObject*> done;
    for (const auto& ref : engine::Physics::OverlapSphere(p, radius, engine::Physics::AllLayers)) {
        engine::Collider* c = ref.get();
        if (!c)
            continue;
        const int layer = c->gameObject()->layer();
        if ((ground >= 0 && layer == ground) || (character >= 0 && layer == character))
            continue;
        ZibInGameObject* obj = ZibInGameObject::GetZibInGameObject(c);
        // Pieces and runners have no kind: a blow-up never takes the track or a runner away.
        if (!obj || obj->m_type == ZibInGameObject::TYPE::None)
            continue;
        // Done before the duplicate check, so every collider found on an object stops blocking,
        // while force and despawn are applied once per object.
        c->SetIsTrigger(true);
        if (std::find(done.begin(), done.end(), obj) != done.end())
            continue;
        done.push_back(obj);
        obj->AddForceAtPosition(force, p, 0.001f);
        obj->Despawn(despawnTime);
    }
}

void DynamicPlatform::CheckPattern(float t)
{
    if (!is_challengeMode)
        return;
    const ZibInGameConfig::Config* row = ZibInGameConfig::config();
    if (!row)
        return;
    // Each range includes its lower bound. With thresholds 20, 60 and 120, t = 60 gives Normal,
    // and t = 15 leaves the type as it was, which is Start after Init.
    if (t >= row->easyPatternTime && t < row->normalPatternTime)
        m_PatternType = PatternType::Easy;
    else if (t >= row->normalPatternTime && t < row->hardPatternTime)
        m_PatternType = PatternType::Normal;
    else if (t >= row->hardPatternTime)
        m_PatternType = PatternType::Hard;
}

std::string DynamicPlatform::RunStartProblem() const
{
    if (!ZibInGameConfig::config())
        return "The run cannot start: the tuning table (CONFING) is not loaded.";
    if (const PlatformBuilder* builder = m_builder.get(); builder && !builder->HasGround())
        return "The run cannot start: no ground piece is registered.";
    const PlatformDataLoader& patterns = PlatformDataLoader::Instance();
    if (is_challengeMode) {
        // Either kind of pattern is enough; the challenge is refused only when both are missing.
        if (patterns.CountPatterns("Start") == 0 && patterns.CountPatterns("") == 0)
            return "The challenge cannot start: there is no \"Start\" pattern and no unnamed pattern.";
        return {};
    }
    const std::string name = PlatformDataLoader::StageName(current_stageID_);
    if (patterns.CountPatterns(name) == 0)
        return "The stage cannot start: its pattern " + name + " is missing.";
    return {};
}

void DynamicPlatform::Init(bool ingameStart)
{
    // Counted before anything else, so an UpdatePlayerPosition further up the call stack can tell
    // that its window is outdated.
    ++m_resets;
    m_PatternType = PatternType::Start;
    StopAllRoutines();
    FlushPools();
    is_loaded_stage_ = false;
    if (PlatformBuilder* builder = m_builder.get())
        builder->Init(ingameStart);
    // The list is empty by now, so this lays the opening window from the origin.
    UpdatePlayerPosition(0.0f, 0.0f, 0.0f);
}

void DynamicPlatform::OnStateChanged(IRunState::STATE s)
{
    // Other states keep the track as it stands, so play continues on the pieces laid at
    // START_INGAME.
    switch (s) {
    case IRunState::STATE::INITIALIZED:
    case IRunState::STATE::LOBBY: Init(false); break;
    case IRunState::STATE::START_INGAME: Init(true); break;
    default: break;
    }
}

} // namespace zib
