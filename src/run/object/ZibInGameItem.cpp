/*
 * Runs pickups, breakables and following effects through their pooled lives. A pickup enters a
 * shared static list when spawned and leaves it when despawned or destroyed, and ForEachItem walks
 * that list by index. Removal during a walk only blanks the slot; the gaps close when the
 * outermost walk ends. In each frame a pickup takes the base step first, then either shrinks out
 * or flies to its magnet target and, if it is a coin, spins.
 */
#include "run/object/ZibInGameItem.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/pool/ObjectPool.hpp"
#include "run/object/EffectManager.hpp"

namespace zib {

using engine::Mathf;
using engine::Vector3;

ZibInGameItem::ZibInGameItem(const ZibInGameItem& other)
    : ZibInGameObject(other),
      animationOffset(other.animationOffset),
      effect(other.effect),
      m_magnetizedTargetOffset(other.m_magnetizedTargetOffset)
{
}

ZibInGameItem::~ZibInGameItem()
{
    // The list holds raw pointers, so no entry may outlive its item. Unlist does nothing for an
    // item already gone, so despawn, destroy and this call can follow one another.
    Unlist();
}

void ZibInGameItem::SetMagnetized(engine::Transform* target, Vector3 offset)
{
    // A repeated call for the same target keeps the first start time and offset; restarting the
    // clock each frame would hold the flight near its beginning.
    if (m_magnetizedTarget.get() == target)
        return;
    m_magnetizedTarget = target;
    m_magnetizedTargetOffset = offset;
    m_magnetizedTime = engine::Time::time();
}

size_t ZibInGameItem::LiveItemCount()
{
    return static_cast<size_t>(std::count_if(s_items.begin(), s_items.end(), [](auto* i) { return i != nullptr; }));
}

bool ZibInGameItem::IsListed(const ZibInGameItem* item)
{
    // The null test matters because blanked slots are null too and would match.
    return item && std::find(s_items.begin(), s_items.end(), item) != s_items.end();
}

void ZibInGameItem::Unlist()
{
    auto it = std::find(s_items.begin(), s_items.end(), this);
    if (it == s_items.end())
        return;
    if (s_walkDepth > 0) {
        // A walk is under way: leave a hole so its indices stay put.
        *it = nullptr;
        s_needsCompact = true;
    } else {
        s_items.erase(it);
    }
}

void ZibInGameItem::Compact()
{
    if (!s_needsCompact)
        return;
    std::erase(s_items, nullptr);
    s_needsCompact = false;
}

void ZibInGameItem::OnSpawned()
{
    // The list of live pickups has room for a screenful from the first spawn on.
    if (s_items.capacity() < kListedRoom)
        s_items.reserve(kListedRoom);
    // The base step resets the local rotation, so the remembered spin must go back to identity
    // with it, or the next Update would take off a turn that is no longer there.
    ZibInGameObject::OnSpawned();
    m_spinApplied = engine::Quaternion::identity();
    if (!IsListed(this))
        s_items.push_back(this);
}

void ZibInGameItem::OnDespawned()
{
    ZibInGameObject::OnDespawned();
    // Undoes the shrink-out, since spawning does not touch the scale.
    transform()->SetLocalScale(Vector3::one());
    Unlist();
    m_magnetizedTarget = nullptr;
    disappearTimer = 0.0f;
    if (engine::GameObject* fx = effect.get()) {
        if (engine::ObjectPool::IsSpawned(fx)) {
            if (engine::ObjectPool* pool = engine::ObjectPool::Find("Effect"))
                pool->Despawn(fx);
        }
    }
}

void ZibInGameItem::OnDestroy()
{
    Unlist();
}

void ZibInGameItem::Update()
{
    BaseStep();
    if (!gameObject()->activeInHierarchy())
        return; // the step sent it back to the pool
    const float dt = engine::Time::deltaTime();
    // The timer falls by 10 a second and doubles as the scale: from 1, a 0.02 s frame leaves 0.8.
    // A shrinking item neither flies nor spins.
    if (disappearTimer != 0.0f) {
        disappearTimer -= 10.0f * dt;
        if (disappearTimer < 0.0f) {
            Despawn();
            return;
        }
        const float s = Mathf::Lerp(0.0f, 1.0f, disappearTimer);
        transform()->SetLocalScale(Vector3(s, s, s));
        return;
    }
    if (engine::Transform* target = m_magnetizedTarget.get()) {
        // The goal is worked out anew each frame, so a moving target is followed. The blend starts
        // from the current position: after 0.25 s it covers half of what remains, after 0.5 s all
        // of it.
        const Vector3 goal = target->TransformPoint(m_magnetizedTargetOffset);
        const float t = (engine::Time::time() - m_magnetizedTime) * 2.0f;
        transform()->SetPosition(Vector3::Lerp(transform()->position(), goal, t));
    }
    if (m_type == TYPE::Coin || m_type == TYPE::BigCoin) {
        // One eased turn per second: at time 12.5 the angle is 180 plus the offset. Last frame's
        // spin is taken off first, so turns do not add up and the placed rotation survives.
        const float now = engine::Time::time();
        const float angle = Mathf::SmoothStep(0.0f, 360.0f, now - std::floor(now)) + animationOffset;
        transform()->SetLocalRotation(transform()->localRotation() *
                                      engine::Quaternion::Inverse(m_spinApplied) *
                                      engine::Quaternion::AngleAxis(angle, Vector3::up()));
        m_spinApplied = engine::Quaternion::AngleAxis(angle, Vector3::up());
    }
}

void ZibInGameItemAlphabet::SetLetter(std::string_view letter)
{
    // An empty string gives 0, which matches no child and hides them all. The unsigned cast is
    // needed because toupper is undefined for negative char values.
    alphabet = letter.empty() ? 0 : static_cast<char>(std::toupper(static_cast<unsigned char>(letter.front())));
    for (char c = 'A'; c <= 'Z'; ++c) {
        const std::string name = std::string("Alphabet_") + c;
        if (engine::Transform* child = transform()->Find(name))
            child->gameObject()->SetActive(c == alphabet);
    }
}

void ZibInGameDestroyable::OnSpawned()
{
    // Its own spawn step instead of the base one.
    if (engine::Collider* c = gameObject()->GetComponentInChildren<engine::Collider>(true))
        c->SetEnabled(true);
    if (engine::Animator* animator = gameObject()->GetComponentInChildren<engine::Animator>(true))
        animator->Play("Idle");
}

void ZibInGameEffect::UpdateTransform()
{
    // Without a target, as after each spawn, the effect stays where it is.
    engine::Transform* t = target.get();
    if (!t)
        return;
    transform()->SetPositionAndRotation(t->TransformPoint(offset), t->rotation());
}

} // namespace zib
