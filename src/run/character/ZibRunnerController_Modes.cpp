// The runner's moving modes (jetpack, gold pocket, climbing, cat box, ride, shoes, the companion's rolling
// jump), the pickup test along its path with the magnet and shoes pulls, the props and effects that hang on
// it, and the gold pocket's countdown.
#include <cmath>
#include <string>

#include "data/content/InGameConfigData.hpp"
#include "data/run/GameDataManager.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/pool/ObjectPool.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/resources/ModelLibrary.hpp"
#include "library/util/Util.hpp"
#include "run/character/GoldPocketController.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/content/RunContentPaths.hpp"
#include "run/manager/GameUIHub.hpp"
#include "run/manager/RunTrackLink.hpp"
#include "run/manager/ZibInGameManager.hpp"
#include "run/object/EffectManager.hpp"
#include "run/object/ZibInGameItem.hpp"
#include "run/sound/SoundManager.hpp"
#include "run/track/DynamicPlatform.hpp"
#include "run/track/PlatformBuilder.hpp"

namespace zib {

namespace {

using MOVING_TYPE = ZibRunnerController::MOVING_TYPE;
using T = ZibInGameObjectType;

// Item ids of the run's timed and instant items.
constexpr int32_t kPeanut = 1;
constexpr int32_t kUseRide = 6;
constexpr int32_t kRandomBox = 7;
constexpr int32_t kMegaHeadStart = 8;
constexpr int32_t kBooster = 15;
constexpr int32_t kShoesItem = 16;
constexpr int32_t kMagnetItem = 17;
constexpr int32_t kCatBoxItem = 18;
constexpr int32_t kDoubleScore = 19;
constexpr int32_t kWeeklyItem = 27;

constexpr float kPickupReach = 1.0f;
// Compared with the distance already shortened by kPickupReach, so the magnet really pulls coins
// up to 11 units away.
constexpr float kMagnetReach = 10.0f;
constexpr float kTouchDelaySeconds = 2.0f;
constexpr const char* kJetpackProp = "JetpackForAttachment";
constexpr const char* kGoldProp = "GoldForAttachment";
constexpr const char* kCatBoxTemplate = "CatBox_Runner";

void Sound(SoundManager::EFFECT e)
{
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayEffect(e);
}

// Looked up afresh on each call and possibly null; the callers check it before they spawn or
// despawn.
engine::ObjectPool* DefaultPool()
{
    return engine::ObjectPool::Find("Default");
}

// Null while there is no track. The track keeps ownership of the builder, so callers use the
// pointer at once and don't store it.
PlatformBuilder* Builder()
{
    DynamicPlatform* track = DynamicPlatform::Instance();
    return track ? track->m_builder.get() : nullptr;
}

// Seconds of one play of an effect's own animation (its pulse); an effect without one counts as one
// default pulse.
float OnePulseSeconds(const engine::GameObject* effect)
{
    constexpr float kDefaultPulse = 0.6f;
    const engine::Animator* a = engine::Animator::FindFirst(effect);
    if (!a)
        return kDefaultPulse;
    const engine::AnimatorStateInfo info = a->GetCurrentStateInfo();
    // The state's own speed and the animator's multiply, and a clip played backwards still takes a
    // positive time. A clip of 1.2 s at state speed 2 and animator speed 1 gives 0.6 s.
    const float speed = std::fabs(info.speed * a->speed());
    // Written as "not greater than zero" so that a NaN falls back to the default as well as zero,
    // which also keeps the division below valid.
    if (!(info.length > 0.0f) || !(speed > 0.0f))
        return kDefaultPulse;
    return info.length / speed;
}

// Returns an iterator rather than the value so that the detach methods can erase the entry. The
// first match is enough, because both attach methods remove an entry of the same name before
// adding theirs.
template <class List>
auto FindEntry(List& list, std::string_view name)
{
    return std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.first == name; });
}

} // namespace

// ---- modes ----------------------------------------------------------------------------------------------

void ZibRunnerController::SetMovingType(MOVING_TYPE m, bool on, float duration)
{
    // On foot is what remains when nothing else is on; it has no flag of its own.
    if (m == MOVING_TYPE::FOOT || m >= static_cast<MOVING_TYPE>(m_movingTypeOn.size()))
        return;
    ZibInGameManager* manager = ZibInGameManager::Instance();

    if (m == MOVING_TYPE::CLIMBING)
        Sound(SoundManager::EFFECT::Jump);
    if (m == MOVING_TYPE::JETPACK && manager) {
        // The end animation is left out in the lobby, where Init() takes a leftover jetpack off
        // through ResetItems().
        if (on)
            manager->PlayAnimation("Effect_JetpackStart", 0.0f);
        else if (manager->GetState() != IRunState::STATE::LOBBY)
            manager->PlayAnimation("Effect_JetpackEnd", 0.0f);
    }

    // The gold pocket takes the ride and the shoes away until it ends; a climb takes the shoes. Only a mode
    // being turned on suspends: turning one off never takes anything away.
    if (on && m == MOVING_TYPE::GOLDPOCKET && CurrentMovingType() == MOVING_TYPE::BOARD) {
        // The flag is cleared directly, not by a nested SetMovingType() call, so no leaving step
        // runs and the board's object is left as it is. With the ride out of the way
        // CurrentMovingType() can report the shoes beneath it, which is why the shoes test comes
        // second and asks again.
        isPrevBoad = true;
        m_movingTypeOn[static_cast<size_t>(MOVING_TYPE::BOARD)] = false;
    }
    if (on && (m == MOVING_TYPE::GOLDPOCKET || m == MOVING_TYPE::CLIMBING) && CurrentMovingType() == MOVING_TYPE::SHOES) {
        isPrevShoes = true;
        m_movingTypeOn[static_cast<size_t>(MOVING_TYPE::SHOES)] = false;
    }

    // Read after the suspensions above: a ride set aside for the gold pocket is no longer `prev`,
    // so the leaving steps don't put the board away.
    const MOVING_TYPE prev = CurrentMovingType();
    m_movingTypeOn[static_cast<size_t>(m)] = on;
    MOVING_TYPE current = CurrentMovingType();

    // Leaving.
    if (prev == MOVING_TYPE::BOARD && m != MOVING_TYPE::CLIMBING && m != MOVING_TYPE::GOLDPOCKET &&
        current != MOVING_TYPE::BOARD)
        DetachBoard();
    // This tests what is current, not what is on. A pocket that is merely outranked loses its prop
    // too, and gets it back through the switch below when it becomes current again.
    if (prev == MOVING_TYPE::GOLDPOCKET && current != MOVING_TYPE::GOLDPOCKET)
        Detach(kGoldProp);
    if (prev == MOVING_TYPE::JETPACK && current != MOVING_TYPE::JETPACK)
        Detach(kJetpackProp);

    // Entering whatever is current now (also after a mode was turned off: the outranking mode left on).
    switch (current) {
    case MOVING_TYPE::JETPACK:
        m_jumpType = JUMPTYPE::NONE;
        // A jetpack that was already current keeps its prop. It is attached again only if the
        // entry is gone or its handle no longer leads to a live object.
        if (prev != MOVING_TYPE::JETPACK || !HasAttachment(kJetpackProp))
            Attach(kJetpackProp, "Point_Jetpack");
        // The coin trail belongs to the jetpack's start: another mode changing under it must not cut it.
        if (m == MOVING_TYPE::JETPACK && on) {
            // Counts each time the jetpack is turned on, including a second one taken in flight
            // and a start without a builder to lay the trail.
            ++jetpackTrailsStarted;
            if (PlatformBuilder* builder = Builder())
                builder->AddSpecialCoinPattern(platformPos, T::Jetpack, duration);
        }
        break;
    case MOVING_TYPE::GOLDPOCKET:
        if (!HasAttachment(kGoldProp))
            Attach(kGoldProp, "Bone_Gold");
        if (DynamicPlatform* track = DynamicPlatform::Instance())
            track->Blowup(transform()->position(), 2000.0f, 10000.0f, 0.0f);
        break;
    case MOVING_TYPE::CLIMBING:
        m_jumpType = JUMPTYPE::NORMAL;
        break;
    case MOVING_TYPE::CAT_BOX:
        m_jumpType = JUMPTYPE::NORMAL;
        // Spawned with no end time, so it stays until UpdateCatBox() finds the mode off and
        // detaches it, or until ClearAllAttachments() does.
        if (!HasEffect("Fx_Box"))
            AttachEffect("Fx_Box", 0.0f, engine::Vector3::zero());
        break;
    case MOVING_TYPE::BOARD:
        // May run repeatedly while the ride stays current, which is harmless because it only
        // activates the board's object.
        AttachBoard();
        break;
    default:
        break;
    }

    // Giving back what the ending mode suspended: the ride and the shoes each on their own, so a gold pocket
    // taken riding on shoes gives both back.
    bool givenBack = false;
    // The flag is used up here, so one suspension gives the ride back once. The switch has already
    // run, so AttachBoard() is not called for it; suspending the ride did not deactivate the board
    // either.
    if (!on && prev == MOVING_TYPE::GOLDPOCKET && isPrevBoad) {
        isPrevBoad = false;
        m_movingTypeOn[static_cast<size_t>(MOVING_TYPE::BOARD)] = true;
        givenBack = true;
    }
    if (!on && (prev == MOVING_TYPE::GOLDPOCKET || prev == MOVING_TYPE::CLIMBING) && isPrevShoes) {
        isPrevShoes = false;
        m_movingTypeOn[static_cast<size_t>(MOVING_TYPE::SHOES)] = true;
        givenBack = true;
    }
    // Asked again because a mode given back above may now be the current one, and the choice of
    // animation depends on it.
    current = CurrentMovingType();

    if (on || givenBack) {
        if (current != MOVING_TYPE::CLIMBING && current != MOVING_TYPE::HAMSTER_ROLLING_JUMP)
            PlayAnimation("run", 0.2f);
    } else if (isGrounded()) {
        // Playing the remembered state again lets AnimationNameFor() choose its name for the new
        // mode: with "run" remembered, a jetpack going off on the ground moves from "Jet_run" to
        // "run". After Init() has cleared the name there is nothing to repeat.
        if (!curAniState.empty())
            PlayAnimation(curAniState, 0.2f);
    } else if (prev == MOVING_TYPE::BOARD && current != MOVING_TYPE::BOARD && current != MOVING_TYPE::GOLDPOCKET) {
        PlayAnimation("run", 0.2f);
    }
}

void ZibRunnerController::ResetItems()
{
    // Read live: a mode given back while an earlier one goes off is turned off in its turn.
    for (size_t i = 0; i < m_movingTypeOn.size(); ++i)
        if (m_movingTypeOn[i])
            SetMovingType(static_cast<MOVING_TYPE>(i), false);
    // Cleared after the loop, since turning a mode off in the loop reads these flags and may give
    // something back. Clearing them here keeps a suspension from reaching into the next run.
    isPrevBoad = false;
    isPrevShoes = false;
    // Left alive, the routine would go on counting and later play "run" and switch modes on a
    // runner already reset. Stopping it during its last wait leaves isTouchDelay set, so Init()
    // and FinishRun() clear that flag after calling this method.
    StopRoutine("GoldPocketMode");
    StopRoutine("TouchDelay");
    goldPocketTimeLeft = 0.0f;
    // Reads the member instead of calling goldPocketController(), so a reset doesn't build a
    // controller that was never needed.
    if (GoldPocketController* controller = m_GoldPocketController.get())
        controller->ResetController();
    // Comes last to collect what the mode changes above left hanging. The magnet's effect goes
    // here as well, because it belongs to no moving mode and the loop doesn't touch it.
    ClearAllAttachments();
}

void ZibRunnerController::RideBoard(bool ride)
{
    Sound(SoundManager::EFFECT::ItemGet);
    SetMovingType(MOVING_TYPE::BOARD, ride);
}

// A runner already flying keeps the present jetpack start: only the duration known to the builder
// is changed, so no second trail is laid and jetpackTrailsStarted stays as it is.
void ZibRunnerController::OnMegaHeadStart(float remainingSeconds)
{
    if (!isJetpackOn()) {
        SetMovingType(MOVING_TYPE::JETPACK, true, remainingSeconds);
    } else if (PlatformBuilder* builder = Builder()) {
        builder->UpdateJetpackDuration(remainingSeconds);
    }
}

void ZibRunnerController::OnExpireRunningItem(int32_t id)
{
    switch (id) {
    case kUseRide:
        SetMovingType(MOVING_TYPE::BOARD, false);
        break;
    // The mega head start and the booster share the one JETPACK mode, so the expiry of either ends
    // the flight. Only the booster adds invincibility.
    case kMegaHeadStart:
        SetMovingType(MOVING_TYPE::JETPACK, false);
        break;
    case kBooster:
        SetInvicible(3.0f, true, false);
        SetMovingType(MOVING_TYPE::JETPACK, false);
        break;
    case kShoesItem:
        SetMovingType(MOVING_TYPE::SHOES, false);
        break;
    case kMagnetItem:
        SetMagnet(false);
        break;
    case kCatBoxItem:
        SetInvicible(2.0f, false, true);
        // Has to come before UpdateCatBox(), which reads the mode to decide whether to show or
        // hide the box.
        SetMovingType(MOVING_TYPE::CAT_BOX, false);
        UpdateCatBox(true);
        break;
    default:
        break;
    }
}

// Handles the effect only. The pull itself depends on the manager's running item, which
// CheckItems() asks for, so calling this alone attracts no coins.
void ZibRunnerController::SetMagnet(bool on)
{
    if (on)
        AttachEffect("FX_Magnet", 0.0f, (transform()->forward() + transform()->up()) * 0.6f);
    else
        DetachEffect("FX_Magnet");
}

// Brings the box, the animator flag and the effect into line with isCatBoxOn(). It doesn't change
// the mode, so call it after SetMovingType(). `is_playing` says whether the runner should fall
// back to "run" when the box is off; Init() passes false because the lobby chooses its own
// animation.
void ZibRunnerController::UpdateCatBox(bool is_playing)
{
    const bool on = isCatBoxOn();
    if (!cat_box_ && on && isPlayerCharacter()) {
        // A scene without its own box gets the runner's box model under the runner on first use.
        if (engine::GameObject* box = engine::ModelLibrary::Instantiate(RunContentPaths::Runner(kCatBoxTemplate), transform())) {
            box->transform()->SetLocalPosition(engine::Vector3::zero());
            box->transform()->SetLocalRotation(engine::Quaternion::identity());
            // Remembered so that the next use finds this box instead of instantiating another. An
            // animator that was already assigned is kept.
            cat_box_ = box;
            if (!cat_box_animator)
                cat_box_animator = engine::Animator::FindFirst(box);
        }
    }
    if (engine::GameObject* box = cat_box_.get())
        box->SetActive(on);
    SetAnimationBool("isCatBoxOn", on);
    if (on) {
        if (engine::Animator* a = cat_box_animator.get()) {
            // Clears any turn left from earlier use before the box's run clip starts.
            a->transform()->SetLocalRotation(engine::Quaternion::identity());
            a->Play("Box_Run");
        }
    } else {
        DetachEffect("Fx_Box");
        if (is_playing)
            PlayAnimation("run", 0.2f);
    }
}

// ---- pickups ----------------------------------------------------------------------------------------------

void ZibRunnerController::CoinSound()
{
    const float pitch = GoldPocketController::NextCoinPitch(coinPitchTimer, coinPitch);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayEffect(SoundManager::EFFECT::Coin, pitch);
    // Placed one and a half sphere radii above the runner: with a radius of 0.4 the offset is 0.6.
    // It is attached with no end time because its length is only known once it has been spawned.
    AttachEffect("FX_coin_gain", 0.0f, transform()->up() * (sphereRadius * 1.5f));
    // The gain's template loops its pulse: it goes back once one pulse has played (the next coin's replaces it).
    if (engine::GameObject* fx = AttachedEffect("FX_coin_gain"))
        if (EffectManager* manager = EffectManager::Instance())
            manager->Despawn(fx, OnePulseSeconds(fx));
}

// Gives each item at most one outcome: collected, pulled or ignored. The distance is measured from
// `end`; `start` is used only as the point handed to a pulled coin.
void ZibRunnerController::CheckItems(const engine::Vector3& start, const engine::Vector3& end, float radius)
{
    ZibInGameManager* manager = ZibInGameManager::Instance();
    // Read once before the loop, so a magnet collected during this pass starts pulling coins on
    // the next call.
    const bool magnet = manager && manager->RunningItemValidity(kMagnetItem);
    ZibInGameItem::ForEachItem([&](ZibInGameItem& item) {
        // An item that is already disappearing, being destroyed or inactive can be neither
        // collected nor pulled.
        if (item.disappearTimer != 0.0f || item.destroying || !item.gameObject()->activeInHierarchy())
            return;
        const T kind = item.m_type;
        const float d = engine::Vector3::Distance(end, item.transform()->position()) - kPickupReach;
        const bool coin = kind == T::Coin || kind == T::BigCoin;
        if (d < radius) {
            switch (kind) {
            case T::CashItem:
                if (manager)
                    manager->OnGettingItem(kPeanut);
                break;
            case T::Coin:
                if (manager)
                    manager->OnGettingCoin();
                CoinSound();
                break;
            case T::BigCoin:
                if (manager)
                    manager->OnGettingBigCoin();
                CoinSound();
                break;
            case T::Magnet:
                if (manager)
                    manager->OnGettingItem(kMagnetItem);
                SetMagnet(true);
                break;
            case T::Jetpack:
                // The manager's answer for the booster becomes the duration of the coin trail, so
                // the item is reported before the mode starts. Without a manager the duration is
                // 0.
                SetMovingType(MOVING_TYPE::JETPACK, true, manager ? manager->OnGettingItem(kBooster) : 0.0f);
                break;
            case T::Shoes:
                if (manager)
                    manager->OnGettingItem(kShoesItem);
                SetMovingType(MOVING_TYPE::SHOES, true);
                break;
            case T::DailyItem:
                if (manager)
                    manager->OnGettingLetter();
                break;
            case T::GoldPocket:
                // Turned on before the routine starts, because this call plays "run" and the
                // routine's "Gold" has to follow it.
                SetMovingType(MOVING_TYPE::GOLDPOCKET, true);
                if (manager)
                    manager->OnStartPocket();
                // A second pocket restarts the countdown rather than running two.
                StopRoutine("GoldPocketMode");
                if (gameObject()->activeInHierarchy())
                    StartRoutine(GoldPocketMode(), "GoldPocketMode");
                break;
            case T::STAR:
                GameDataManager::Instance().AddStar();
                Sound(SoundManager::EFFECT::Get_Star);
                break;
            case T::RandomBox:
                if (manager)
                    manager->OnGettingItem(kRandomBox);
                break;
            case T::Spring:
                SetJump(JUMPTYPE::POGO);
                if (PlatformBuilder* builder = Builder())
                    builder->AddSpecialCoinPattern(platformPos, T::Spring, 0.0f);
                break;
            case T::WeeklyItem:
                if (manager)
                    manager->OnGettingItem(kWeeklyItem);
                break;
            case T::DoubleScore:
                if (manager)
                    manager->OnGettingItem(kDoubleScore);
                break;
            case T::CatBox:
                if (manager)
                    manager->OnGettingItem(kCatBoxItem);
                SetMovingType(MOVING_TYPE::CAT_BOX, true);
                // Needs the mode set on the line above; called earlier it would still find the box
                // off and hide it.
                UpdateCatBox(true);
                Sound(SoundManager::EFFECT::Get_Box);
                Sound(SoundManager::EFFECT::Rush_Box);
                break;
            default:
                break;
            }
            // Reached by every kind, including those the switch doesn't handle, so a touched item
            // disappears even when it grants nothing.
            item.StartDisappear();
            // A plain coin has its own sound and effect from CoinSound(). A big coin gets those
            // and the general item gain as well.
            if (kind != T::Coin) {
                AttachEffect("FX_Item_Gain", 3.0f, engine::Vector3::zero());
                Sound(SoundManager::EFFECT::ItemGet);
            }
            // Leaves the callback for this item only, so a collected coin isn't also magnetized;
            // the loop carries on with the next item.
            return;
        }
        if (!coin)
            return;
        // The shoes pull depends on the jump type, so it works during a shoes jump and not merely
        // because the shoes are on. The lane is compared for exact equality, and along the track
        // the coin must lie within `radius` plus kPickupReach.
        bool pull = false;
        if (d < kMagnetReach && magnet) {
            pull = true;
        } else if (m_jumpType == JUMPTYPE::SHOES) {
            // Shoes sweep up the coins of their own lane that they fly over.
            pull = item.platformPos.x == platformPos.x && item.platformPos.y < platformPos.y &&
                   std::fabs(item.platformPos.z - platformPos.z) - kPickupReach < radius;
        }
        // `start` is handed over in the runner's local space, which makes it a point relative to
        // the moving runner instead of a fixed place on the track.
        if (pull)
            item.SetMagnetized(transform(), transform()->InverseTransformPoint(start));
    });
}

// ---- props and effects -----------------------------------------------------------------------------------

bool ZibRunnerController::HasAttachment(std::string_view name) const
{
    auto it = std::find_if(attachments.begin(), attachments.end(), [&](const auto& e) { return e.first == name; });
    return it != attachments.end() && it->second.get();
}

bool ZibRunnerController::HasEffect(std::string_view name) const
{
    return AttachedEffect(name) != nullptr;
}

engine::GameObject* ZibRunnerController::AttachedEffect(std::string_view name) const
{
    auto it = std::find_if(effects.begin(), effects.end(), [&](const auto& e) { return e.first == name; });
    return it != effects.end() ? it->second.get() : nullptr;
}

void ZibRunnerController::Attach(std::string_view name, std::string_view target)
{
    // Keeps one prop per name: an older one goes back to the pool first, even if the spawn below
    // then fails.
    Detach(name);
    engine::ObjectPool* pool = DefaultPool();
    engine::GameObject* prop = pool && pool->HasTemplate(name) ? pool->Spawn(name) : nullptr;
    if (!prop) {
        engine::Log::Error("Not found");
        return;
    }
    // A handle is stored instead of the pointer, because a pooled object can be returned and
    // reused while this entry still exists.
    attachments.emplace_back(std::string(name), engine::ObjectPool::HandleOf(prop));
    engine::Transform* mount = Util::FindChildIncludingDeactivated(transform(), target);
    // Without the named mount the prop hangs on the runner itself. The local pose is set after
    // parenting, since it is relative to the new parent.
    prop->transform()->SetParent(mount ? mount : transform(), false);
    prop->transform()->SetLocalPosition(engine::Vector3::zero());
    prop->transform()->SetLocalRotation(engine::Quaternion::identity());
}

void ZibRunnerController::Detach(std::string_view name)
{
    auto it = FindEntry(attachments, name);
    if (it == attachments.end())
        return;
    // Copied before the erase, which destroys the entry and invalidates the iterator. Erasing
    // first also means the list never names a prop that is already back in the pool.
    const engine::SpawnHandle handle = it->second;
    attachments.erase(it);
    if (engine::GameObject* prop = handle.get())
        if (engine::ObjectPool* pool = DefaultPool())
            pool->Despawn(prop);
}

void ZibRunnerController::AttachEffect(std::string_view effectName, float destroyTime, const engine::Vector3& offset)
{
    // Replaces a running effect of the same name, so quick coins restart the gain effect instead
    // of stacking copies.
    DetachEffect(effectName);
    EffectManager* manager = EffectManager::Instance();
    engine::GameObject* effect = manager ? manager->Spawn(effectName, destroyTime) : nullptr;
    if (!effect)
        return;
    // Effects are not parented to the runner: they follow it through this component. The immediate
    // UpdateTransform() puts the effect in place now, without waiting for its own first update.
    if (ZibInGameEffect* follow = effect->GetComponent<ZibInGameEffect>()) {
        follow->target = transform();
        follow->offset = offset;
        follow->UpdateTransform();
    }
    effects.emplace_back(std::string(effectName), engine::ObjectPool::HandleOf(effect));
}

void ZibRunnerController::DetachEffect(std::string_view effectName)
{
    auto it = FindEntry(effects, effectName);
    if (it == effects.end())
        return;
    const engine::SpawnHandle handle = it->second;
    effects.erase(it);
    // An effect that ended by itself (or was reused since) is not someone else's to take.
    if (engine::GameObject* effect = handle.get())
        if (EffectManager* manager = EffectManager::Instance())
            manager->Despawn(effect, 0.0f);
}

void ZibRunnerController::ClearAllAttachments()
{
    // The list is moved out first, so it is already empty while the props are being despawned. The
    // clear is needed because a moved-from container is only promised to be valid, not empty.
    auto props = std::move(attachments);
    attachments.clear();
    for (const auto& [name, handle] : props)
        if (engine::GameObject* prop = handle.get())
            if (engine::ObjectPool* pool = DefaultPool())
                pool->Despawn(prop);
    auto fx = std::move(effects);
    effects.clear();
    for (const auto& [name, handle] : fx)
        if (engine::GameObject* effect = handle.get())
            if (EffectManager* manager = EffectManager::Instance())
                manager->Despawn(effect, 0.0f);
}

// The board is not pooled like the props: it is one object that is switched on and off.
void ZibRunnerController::AttachBoard()
{
    if (engine::GameObject* board = m_board.get())
        board->SetActive(true);
}

void ZibRunnerController::DetachBoard()
{
    if (engine::GameObject* board = m_board.get())
        board->SetActive(false);
}

void ZibRunnerController::SetActiveRenderer(bool isOn)
{
    // Switches the renderers below the model and leaves its objects active.
    if (engine::GameObject* model = m_model.get())
        engine::Renderer::SetEnabledBelow(model, isOn);
}

// ---- gold pocket -----------------------------------------------------------------------------------------

GoldPocketController* ZibRunnerController::goldPocketController()
{
    // Built under the runner on first use and reused afterwards. The result may still be null, so
    // callers check it.
    if (!m_GoldPocketController)
        m_GoldPocketController = GoldPocketController::Build(transform());
    return m_GoldPocketController.get();
}

void ZibRunnerController::CreateTapCoin()
{
    // Taps count only while the pocket is the current mode, so one that is on but outranked makes
    // no coins.
    if (CurrentMovingType() != MOVING_TYPE::GOLDPOCKET)
        return;
    if (GoldPocketController* controller = goldPocketController())
        controller->CreateTapCoin();
}

engine::Routine ZibRunnerController::GoldPocketMode()
{
    PlayAnimation("Gold", 0.2f);
    const InGameConfigData* row = RunTrackLink::Tuning();
    // Without a tuning row the time is 0. The loop still runs once, because it tests for "not
    // below zero", and the pocket ends one frame later.
    goldPocketTimeLeft = row ? row->goldPocketTime : 0.0f;
    if (GoldPocketController* controller = goldPocketController())
        controller->SetState(GoldPocketController::State::Tap);
    while (goldPocketTimeLeft >= 0.0f) {
        // Uses the game clock, so the countdown stands still while that clock is frozen.
        goldPocketTimeLeft -= engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    if (GoldPocketController* controller = goldPocketController())
        controller->SetState(GoldPocketController::State::End);
    // Has to precede the mode change: on the ground, turning a mode off repeats the remembered
    // animation, which would still be "Gold".
    PlayAnimation("run", 0.2f);
    SetMovingType(MOVING_TYPE::GOLDPOCKET, false);
    isTouchDelay = true;
    co_await engine::Seconds(kTouchDelaySeconds);
    isTouchDelay = false;
}

} // namespace zib
