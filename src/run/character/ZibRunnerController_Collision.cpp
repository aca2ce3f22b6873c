// The runner's collision step: no contact callbacks, only casts once a frame after the next position is known.
// It decides whether the runner stands on an object, is hit head-on or from the side, passes, is bumped back
// into its lane or dies; plus the ground trap, invincibility and the death sequence.
#include <array>
#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/RaycastHit.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/content/RunContentPaths.hpp"
#include "run/manager/ZibInGameManager.hpp"
#include "run/obstacle/Bus.hpp"
#include "run/sound/SoundManager.hpp"
#include "run/track/DynamicPlatform.hpp"
#include "run/track/PlatformNode.hpp"

namespace zib {

namespace {

using T = ZibInGameObjectType;
using engine::Vector3;

float Now()
{
    return engine::Time::time();
}

void PlaySound(SoundManager::EFFECT e)
{
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayEffect(e);
}

// Writes over whatever shake is still running, so the last caller wins; the same amount goes to
// all three axes.
void Shake(float time, float amount)
{
    if (ZibInGameManager* manager = ZibInGameManager::Instance()) {
        manager->shakingTime = time;
        manager->shakingAmount = Vector3(amount, amount, amount);
    }
}

// The unit vector along v; zero for a vector too short to have a direction (a frozen frame does not move).
Vector3 Direction(const Vector3& v)
{
    const float len = v.magnitude();
    return len > 1e-5f ? v / len : Vector3::zero();
}

// The runner reached the stage's end: the stage is cleared, and nothing met after it kills.
bool StageCleared()
{
    const InGameManager* manager = InGameManager::Instance();
    return manager && manager->GetState() == IRunState::STATE::GAME_END;
}

bool IsOneOf(T t, std::initializer_list<T> kinds)
{
    for (T k : kinds)
        if (t == k)
            return true;
    return false;
}

} // namespace

// RunLayers::CHARACTER is a layer index, not a mask, hence the shift. With index 8 the mask would
// clear bit 256 and leave the other bits set, so the casts ignore colliders on the characters' own
// layer.
int ZibRunnerController::CastLayerMask()
{
    return ~(1 << RunLayers::CHARACTER);
}

// Radius zero takes the line cast; a positive radius sweeps a sphere along the same segment.
// Trigger colliders are reported too, so the look ahead in UpdatePhysics tests isTrigger before it
// reacts.
bool ZibRunnerController::CheckCollision(const Vector3& start, const Vector3& end, float radius,
                                         engine::RaycastHit& hit) const
{
    if (radius <= 0.0f)
        return engine::Physics::Linecast(start, end, hit, CastLayerMask(), engine::QueryTriggerInteraction::Collide);
    const Vector3 d = end - start;
    return engine::Physics::SphereCast(start, radius, Direction(d), hit, d.magnitude(), CastLayerMask(),
                                       engine::QueryTriggerInteraction::Collide);
}

bool ZibRunnerController::CheckFrontCollision(const Vector3& start, const Vector3& end, engine::RaycastHit& hit) const
{
    // At most three hits are weighed per look.
    std::array<engine::RaycastHit, 3> hits;
    const Vector3 d = end - start;
    const int n = engine::Physics::RaycastAll(start, Direction(d), hits, d.magnitude(), CastLayerMask(),
                                              engine::QueryTriggerInteraction::Collide);
    if (n <= 0)
        return false;
    // Of the hits, the one whose track object lies farthest from the point ahead of the runner.
    const engine::Transform* front = pos_front_.get();
    const Vector3 probe = front ? front->position() : transform()->position();
    int best = -1;
    // Starting at zero with a strict comparison means the larger distance wins and the earlier hit
    // wins a tie: of objects 4 and 9 units from the probe, the one at 9 is chosen.
    float bestDistance = 0.0f;
    for (int i = 0; i < n; ++i) {
        // Distances are measured between object positions, not hit points, so a collider without a
        // track object cannot compete.
        const ZibInGameObject* o = ZibInGameObject::GetZibInGameObject(hits[i].collider.get());
        if (!o)
            continue;
        const float dist = Vector3::Distance(o->transform()->position(), probe);
        if (dist > bestDistance) {
            bestDistance = dist;
            best = i;
        }
    }
    // When no hit qualified, the first one is reported, so a plain collider ahead still counts as
    // a hit.
    hit = hits[best >= 0 ? best : 0];
    return true;
}

// Fills out from the front and returns how many entries are valid. A missing marker or an empty
// span gives zero, which UpdatePhysics reads as nothing close ahead, so a side contact can end as
// a mere bump.
int ZibRunnerController::CloseFrontHits(std::span<engine::RaycastHit> out) const
{
    const engine::Transform* closeFront = pos_closeFront_.get();
    if (!closeFront || out.empty())
        return 0;
    const Vector3 from = transform()->position();
    const Vector3 toward = closeFront->position() - from;
    // Larger than the two entries UpdatePhysics asks for, because hits at the runner's feet take
    // up slots here before they are filtered out.
    std::array<engine::RaycastHit, 4> hits;
    const int n = engine::Physics::RaycastAll(from, Direction(toward), hits, toward.magnitude(), CastLayerMask(),
                                              engine::QueryTriggerInteraction::Collide);
    // The ray starts at the runner's feet, on the surface it stands on; that surface is no obstacle ahead.
    int kept = 0;
    for (int i = 0; i < n && kept < static_cast<int>(out.size()); ++i)
        if (hits[i].distance > 1e-3f)
            out[static_cast<size_t>(kept++)] = hits[i];
    return kept;
}

// nextPos and groundPos are both input and output: they arrive as the planned move and leave
// corrected for landing or contact. The step also writes platformPos, the foothold and the side
// move. FRONT means the runner has just died and the rest of the step was skipped; SIDE means it
// was bumped back towards its lane.
ZibRunnerController::COLLISION_DIRECTION ZibRunnerController::UpdatePhysics(Vector3& nextPos, Vector3& groundPos,
                                                                          float deltaTime, const Vector3& currentPos,
                                                                          const Vector3& forward, const Vector3& right,
                                                                          const Vector3& groundCenter)
{
    // The member called gravity serves as the up direction here: heights are added along it.
    const Vector3 up = gravity;
    const float now = Now();
    const bool player = isPlayerCharacter();
    float y = platformPos.y;

    // 1, 2: what is below the next position.
    m_footholdObject = {};
    ZibInGameObject* objectBelow = nullptr;
    bool landed = false;
    {
        // The cast starts over the next position but 5 above the current height, so a fast fall
        // cannot skip a surface lying between the two heights. Falling from height 2 to 1.4, it
        // starts at 7 and runs down to groundPos.
        const Vector3 s = nextPos + Vector3::Project(currentPos - nextPos, up) + up * 5.0f;
        engine::RaycastHit hit;
        if (CheckCollision(s, groundPos, 0.0f, hit)) {
            const Vector3 h = hit.point;
            objectBelow = ZibInGameObject::GetZibInGameObject(hit.collider.get());
            // 90 - a is the steepness of the way up from the runner to H. With H one unit ahead
            // and one above, a is 45 and the slope is 45 degrees; with H straight below, a is 180
            // and the result is -90, which passes a slope limit of zero or more.
            const float a = Vector3::Angle(currentPos - h, -up);
            // Straight ahead, b is 90. More than 15 degrees off that means H lies to the side, and
            // a runner still going up while it shifts sideways must not be caught by the surface.
            const float b = Vector3::Angle(right, currentPos - h);
            const bool rising = (b < 75.0f || b > 105.0f) && m_verticalSpeed > 0.0f;
            // H carries the runner if the slope to it is not too steep, if the move reaches past
            // it, or if it is within a step of the next position. One of the three is enough.
            const bool carries = 90.0f - a <= slopeLimitAngle || Vector3::Dot(currentPos - h, nextPos - h) < 0.01f ||
                                 Vector3::Distance(nextPos, h) <= stepOffset;
            // How far H lies above the next position. Within a millimetre the runner rests on the surface rather than
            // lands on it: it keeps its foothold on an object (a roof), and its look ahead is not skipped for it.
            const float gap = Vector3::Distance(s, nextPos) - hit.distance;
            if (carries && !isCatBoxOn() && !rising && !isClimbing()) {
                // With the cast starting at 7, the next position at 1.4 and a roof at 1.5, the gap
                // is 5.6 - 5.5 = 0.1, so the runner lands. Over road at height 0, y becomes 1.5.
                if (gap > 1e-3f) {
                    landed = true;
                    m_footholdObject = TrackObjectRef(objectBelow);
                    y = Vector3::Distance(groundPos, h);
                    // A landing on the road itself leaves no height but the cast's rounding.
                    if (y < 1e-3f)
                        y = 0.0f;
                    // nextPos has to be built before groundPos moves up to H, or the height would
                    // be counted twice.
                    nextPos = groundPos + up * y;
                    groundPos = h;
                } else if (gap >= -1e-3f && y > 1e-3f) {
                    m_footholdObject = TrackObjectRef(objectBelow);
                    groundPos = h;
                }
            }
        }
    }
    // Stored before the look ahead because some of its outcomes return early, and the landing
    // height must not be lost with them.
    platformPos.y = y;

    // 3: what is ahead along the move.
    COLLISION_DIRECTION result = COLLISION_DIRECTION::NONE;
    // The look ahead runs one sphereRadius above the feet, clear of the surface the runner stands
    // on.
    const Vector3 origin = currentPos + up * sphereRadius;
    const Vector3 move = nextPos - currentPos;
    const Vector3 d = Direction(move);
    engine::RaycastHit hit;
    bool hitAhead = false;
    if (!landed && d != Vector3::zero()) {
        // Lengthened by sphereRadius so that the body's front edge, not its centre, meets the
        // obstacle. The side contact below subtracts the same radius again.
        const Vector3 end = origin + d * (move.magnitude() + sphereRadius);
        hitAhead = player ? CheckFrontCollision(origin, end, hit) : CheckCollision(origin, end, 0.0f, hit);
    }

    engine::Collider* c = hitAhead ? hit.collider.get() : nullptr;
    if (c && !c->isTrigger()) {
        const T kind = ZibInGameObject::GetType(c);
        ZibInGameManager* manager = ZibInGameManager::Instance();
        // Sent before the contact is judged, so it also goes out for obstacles that are then
        // rolled under or passed while invincible.
        if (player && manager)
            manager->NotifyTaskManager_OnBump(m_sideMoveData.GetTargetX(), kind);
        const Vector3 toHit = hit.point - origin;
        // Straight ahead gives f 0 and r 90; a move at 45 degrees to the right gives f 45 and r
        // 45, which is a side contact.
        const float f = Vector3::Angle(forward, toHit);
        const float r = Vector3::Angle(right, toHit);
        // A face looking straight back at the runner measures 180 degrees here; 125 still admits
        // one turned by up to 55 degrees.
        const bool facesTheWay = Vector3::Angle(hit.normal, forward) >= 125.0f;
        const bool side = f < 120.0f && (r <= 75.0f || r >= 105.0f);
        // A jump (or fall) that meets a face across the way steeply is no glancing blow either: it is as
        // frontal as a level one, or the runner would pass into the solid and run on inside it.
        const bool steepIntoFace = !side && f < 90.0f && r > 70.0f && r < 110.0f && facesTheWay;
        // For r between 70 and 75, or 105 and 110, both side and frontal can hold. Moving 17
        // degrees to the right gives f 17 and r 73, and as frontal is tested first, a face across
        // the way counts as head-on. A SlideObstacle is frontal from whatever angle it is met.
        const bool frontal = kind == T::SlideObstacle || (f < 35.0f && r > 70.0f && r < 110.0f && facesTheWay) || steepIntoFace;
        if (frontal) {
            if ((kind == T::GroundTrap || kind == T::Climbable_Object) && isClimbing())
                return COLLISION_DIRECTION::NONE;
            // The climbed object may still be in the way just as the climb ends, so it cannot kill
            // until 0.1 seconds have passed.
            if (kind == T::Climbable_Object && now < climb_end_time + 0.1f)
                return COLLISION_DIRECTION::NONE;
            // These kinds are rolled under: the result stays NONE and the step carries on to
            // grounding. A Slope never counts as a frontal hit, rolling or not.
            const bool passesRolling = IsOneOf(kind, {T::SlideObstacle, T::SlideObstacle2, T::Fence3, T::Airplane_Up});
            if (!(rolling && passesRolling) && kind != T::Slope) {
                result = FrontCollision(c->transform());
                if (result == COLLISION_DIRECTION::FRONT)
                    return result;
            }
        } else if (side) {
            // A side contact: pulled back to where it touches, then bumped, killed or let through. Only a death
            // ends the step here; every other outcome still grounds the runner and moves its height below.
            const engine::Animator* a = animator();
            // While a wall climb is starting, or with the cat box on, the sideways position is
            // left alone. Without an animator no climb counts as starting.
            const bool climbStarting = a && (a->IsInState("Wall_Left_Start") || a->IsInState("Wall_Right_Start"));
            float x = platformPos.x;
            if (!climbStarting && !isCatBoxOn()) {
                // The distance travelled before contact, taken along right and turned into lane
                // units. With lanes 2 wide, a move straight to the right, a hit at 1.4 and a
                // radius of 0.4, x grows by (1.4 - 0.4) / 2 = 0.5.
                x = prevPlatfromPos.x +
                    Vector3::Dot(d * (hit.distance - sphereRadius), right) / DynamicPlatform::letralLineWidth;
                // A lane width of zero would give infinity or NaN here; such a value must reach
                // neither platformPos nor the side move, so the old x is kept. A good value goes
                // to both, which keeps them in step.
                if (std::isfinite(x)) {
                    platformPos.x = x;
                    m_sideMoveData.Set(x);
                } else {
                    x = platformPos.x;
                }
            }
            nextPos = groundPos + up * y;
            groundPos = groundCenter + right * (x * DynamicPlatform::letralLineWidth);
            // The normal points away from the obstacle, so one pointing left means the obstacle is
            // on the right.
            const bool onTheRight = Vector3::Dot(hit.normal, right) < 0.0f;

            bool decided = false;
            if (isCatBoxOn()) {
                BlowAwayByCatBox(c->transform());
                decided = true;
            } else if (kind == T::Climbable_Object) {
                // Met from the side, a climbable object is as deadly as head-on, except during a
                // climb and the 0.1 seconds after it. Either way the contact is settled and no
                // bump follows.
                if (!isClimbing() && now > climb_end_time + 0.1f) {
                    result = FrontCollision(c->transform());
                    if (result == COLLISION_DIRECTION::FRONT)
                        return result;
                }
                decided = true;
            } else {
                std::array<engine::RaycastHit, 2> close;
                const int n = CloseFrontHits(close);
                if (n > 0) {
                    const bool busOrBench =
                        IsOneOf(kind, {T::Bus, T::BusStatic, T::ShiftBus, T::LongBench, T::LongBenchJumpCoin});
                    // Equal values mean the runner is not between lanes.
                    const bool laneChangeDone = m_sideMoveData.GetPrevX() == m_sideMoveData.GetTargetX();
                    // With something close ahead, a side contact turns frontal at once, unless it
                    // is a bus or bench touched by a runner settled in its lane. That case needs a
                    // second obstacle, checked next.
                    bool blocked = !busOrBench || !laneChangeDone;
                    if (!blocked) {
                        const engine::Transform* front = pos_front_.get();
                        const Vector3 probe = front ? front->position() : transform()->position();
                        const float own = Vector3::Distance(c->transform()->position(), probe);
                        for (int i = 0; i < n && !blocked; ++i) {
                            const engine::Collider* other = close[i].collider.get();
                            // Only another collider nearer to the point ahead than the touched one
                            // blocks the way. If the bus is 6 from the probe, an obstacle at 4
                            // makes the hit frontal, while one at 8 leaves it a bump.
                            blocked = other && other != c && Vector3::Distance(other->transform()->position(), probe) < own;
                        }
                    }
                    if (blocked) {
                        result = FrontCollision(c->transform());
                        if (result == COLLISION_DIRECTION::FRONT)
                            return result;
                        decided = true;
                    }
                }
            }
            if (!decided) {
                PlayAnimation(onTheRight ? "Right_Bump" : "Left_Bump", 0.0f);
                // The runner is sent back to the lane it came from, at sidestep speed.
                m_sideMoveData.Move(engine::Mathf::Min(m_sideMoveData.GetPrevX(), DynamicPlatform::maxLineX),
                                    sidestepSpeed(), Transistor::Mode::LINEAR);
                PlayCollisionSound();
                result = COLLISION_DIRECTION::SIDE;
            }
        }
    }

    // 6: grounding and vertical motion.
    if (y <= 0.0f && m_verticalSpeed <= 0.0f) {
        nextPos = groundPos;
        y = 0.0f;
        m_footholdObject = TrackObjectRef(onPlatform);
    }
    platformPos.y = y;
    // Height and foothold have to be final by now: OnGrounded reads both to decide what was jumped
    // over. The vertical speed comes last and takes effect with the next frame's height.
    if (isGrounded())
        OnGrounded();
    else
        OnTheAir(objectBelow);
    UpdateVerticalSpeed(deltaTime);
    return result;
}

void ZibRunnerController::BlowAwayByCatBox(engine::Transform* target)
{
    ZibInGameObject* o = target ? ZibInGameObject::GetZibInGameObject(target) : nullptr;
    // Some transforms resolve to no track object directly, so the bus lookup gets a second try.
    if (!o && target)
        o = Bus::CheckIfBus(target);
    // An object already being destroyed or switched off is not pushed again, and the slam sound
    // stays silent with it.
    if (!o || o->destroying || !o->gameObject()->activeInHierarchy())
        return;
    // The integer range yields 0 or 1, so the force is applied 3 units to one side of the runner
    // or the other, at even odds.
    const float side = engine::Random::Range(0, 2) == 0 ? -3.0f : 3.0f;
    o->AddForceAtPosition(4000.0f, transform()->position() + Vector3(side, 0.0f, 0.0f), 0.001f);
    PlaySound(SoundManager::EFFECT::BikeSlam);
}

// Returns FRONT only when the runner dies. The exemptions come first, then the cat box, then the
// ride, and each of them returns NONE so that the caller finishes its step.
ZibRunnerController::COLLISION_DIRECTION ZibRunnerController::FrontCollision(engine::Transform* target)
{
    if (!isPlayerCharacter() || isInvincible || CurrentMovingType() == MOVING_TYPE::JETPACK || StageCleared())
        return COLLISION_DIRECTION::NONE;
    if (isCatBoxOn()) {
        BlowAwayByCatBox(target);
        return COLLISION_DIRECTION::NONE;
    }
    PlayCollisionSound();
    if (!isBoarding()) {
        const Bus* bus = target ? Bus::CheckIfBus(target) : nullptr;
        // A bus standing still counts as an ordinary obstacle; only a moving one selects the other
        // death sequence and the stronger shake.
        const bool movingBus = bus && bus->moveSpeed != 0.0f;
        // Written before the state changes, so whatever reacts to Death reads the cause of this
        // death and not of the last one.
        lastDeathByMovingBus = movingBus;
        SetState(State::Death);
        Shake(0.3f, movingBus ? 0.1f : 0.05f);
        m_deathRoutine = StartRoutine(ProcessDeathAni(movingBus), "ProcessDeathAni");
        return COLLISION_DIRECTION::FRONT;
    }
    // Riding, the vehicle takes the hit and clears the way.
    if (DynamicPlatform* track = DynamicPlatform::Instance())
        track->Blowup(transform()->position(), 100.0f, 5000.0f, 2.0f);
    PlaySound(SoundManager::EFFECT::Crush);
    AttachEffect("FX_Smoke_explosion", 5.0f, gravity * 0.6f);
    if (ZibInGameManager* manager = ZibInGameManager::Instance())
        manager->CancelRide();
    return COLLISION_DIRECTION::NONE;
}

// Works on colliders the caller has gathered, not on a cast, and returns true when a trap killed
// the runner. The first solid trap ends the search, so one call starts at most one death routine.
bool ZibRunnerController::CheckGroundTrap(std::span<const engine::Ref<engine::Collider>> around)
{
    // Climbing protects only from 0.1 seconds after its start: with a climb begun at 10.0, a trap
    // still kills at 10.05 but no longer at 10.2.
    if (isCatBoxOn() || (isClimbing() && Now() >= climb_start_time + 0.1f) || isBoarding() || isInvincible ||
        StageCleared())
        return false;
    for (const auto& ref : around) {
        const engine::Collider* c = ref.get();
        if (!c || c->isTrigger() || ZibInGameObject::GetType(c) != T::GroundTrap)
            continue;
        lastDeathByMovingBus = false;
        SetState(State::Death);
        Shake(0.3f, 0.1f);
        m_deathRoutine = StartRoutine(ProcessDeathAni(false), "ProcessDeathAni");
        return true;
    }
    return false;
}

void ZibRunnerController::PlayCollisionSound()
{
    if (!isPlayerCharacter())
        return;
    if (SoundManager* sound = SoundManager::Instance())
        if (ZibCharacterSound* voice = sound->CharacterSound(m_characterID))
            voice->PlayCollision();
}

// ---- invincibility -------------------------------------------------------------------------------------

void ZibRunnerController::SetInvicible(float invincibleTime, bool isEffect, bool isBlink)
{
    if (isEffect)
        AttachEffect("SplashEffect", 0.0f, Vector3::zero());
    // A call with zero time ends invincibility and leaves the blink setting as it was.
    if (invincibleTime > 0.0f)
        onInvincibleBlink = isBlink;
    if (invincibleTime == 0.0f) {
        // Whatever switched them off last, every renderer comes back on.
        m_renderersShown = true;
        SetActiveRenderer(true);
    }
    // Despite its name this holds the end time, not a length: 3 seconds granted at time 12 store
    // 15. With zero time it equals the present, so isInvincible turns false and the next
    // UpdateInvincibleTime detaches the effect.
    invincibleDuration = Now() + invincibleTime;
    isInvincible = invincibleDuration > Now();
}

void ZibRunnerController::UpdateInvincibleTime()
{
    // Zero marks that nothing is running.
    if (invincibleDuration <= 0.0f)
        return;
    const float now = Now();
    isInvincible = invincibleDuration > now;
    // PingPong climbs to 0.1 and back in 0.2 seconds, so the runner is hidden for about 0.1
    // seconds and shown for 0.1. Once the time is up the second condition forces the renderers on,
    // and the blink cannot end on a hidden runner.
    if (onInvincibleBlink)
        ShowRenderers(engine::Mathf::PingPong(now, 0.1f) > 0.05f || !isInvincible);
    if (!isInvincible) {
        DetachEffect("SplashEffect");
        invincibleDuration = 0.0f;
    }
}

void ZibRunnerController::ShowRenderers(bool on)
{
    // The renderer walk is only paid when the blink changes.
    if (m_renderersShown == on)
        return;
    // Must match what SetActiveRenderer was last given, or the early return above would swallow a
    // needed change; SetInvicible sets both together for the same reason.
    m_renderersShown = on;
    SetActiveRenderer(on);
}

// ---- the death sequence --------------------------------------------------------------------------------

engine::Routine ZibRunnerController::ProcessDeathAni(bool hitByMovingBus)
{
    destroying = true;
    m_verticalSpeed = 0.0f;
    if (!hitByMovingBus) {
        // An ordinary crash sets the runner back one unit along the track, then keeps the routine
        // alive for three seconds while the animation plays.
        platformPos.z -= 1.0f;
        PlayAnimationWithoutMovingType("Dead", 0.2f);
        co_await engine::Seconds(3.0f);
        co_return;
    }
    if (engine::GameObject* shadow = m_shadow.get())
        shadow->SetActive(false);
    PlayAnimationWithoutMovingType("Dead_Sp", 0.2f);
    ZibInGameManager* manager = ZibInGameManager::Instance();
    if (manager)
        manager->PlayAnimation("Bump", 0.0f);
    // Offset and angle are drawn once, before the loop; drawn per frame, the body would jitter.
    // The offset is flattened in the frame's own space and only then rotated with it.
    Vector3 offset = engine::Random::insideUnitSphere() * 0.25f;
    offset.y = 0.0f;
    const float angle = engine::Random::Range(0.0f, 180.0f);
    const float end = Now() + 5.0f;
    while (Now() < end) {
        // Fetched again after each suspension, because the manager may have gone in the meantime;
        // without it or its frame the body just stays where it is.
        manager = ZibInGameManager::Instance();
        if (const engine::Transform* frame = manager ? manager->m_bumpPosition.get() : nullptr) {
            const engine::Quaternion rotation = frame->rotation();
            transform()->SetPosition(frame->position() + rotation * offset);
            transform()->SetRotation(rotation * engine::Quaternion::AngleAxis(angle, Vector3::forward()));
        }
        // Time does not advance within a frame, so without this wait the loop would never end.
        co_await engine::NextFrame();
    }
}

} // namespace zib
