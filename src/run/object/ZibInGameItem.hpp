#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "run/object/ZibInGameObject.hpp"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace zib {

// A pickup on the track. Live items are listed while spawned; the pickup check walks them with ForEachItem,
// which stays safe when a pickup spawns or despawns items during the walk.
class ZibInGameItem : public ZibInGameObject {
public:
    ZibInGameItem() = default;
    // A copy (a pool instance) starts unlisted.
    ZibInGameItem(const ZibInGameItem& other);
    ~ZibInGameItem() override;

    // The spin phase in degrees.
    void Init(float aniOffset) { animationOffset = aniOffset; }
    // Starts flying to target's point at offset, timed from now, unless it already flies there.
    void SetMagnetized(engine::Transform* target, engine::Vector3 offset);
    // Starts the 0.1 s shrink-out; the item then despawns.
    void StartDisappear() { disappearTimer = 1.0f; }
    bool IsDisappearing() const { return disappearTimer != 0.0f; }

    // Every item spawned at the start of the walk and still live when reached; items spawned during the walk
    // are left for the next one.
    template <class F>
    static void ForEachItem(F&& f)
    {
        ++s_walkDepth;
        const size_t n = s_items.size();
        for (size_t i = 0; i < n; ++i)
            if (ZibInGameItem* item = s_items[i])
                f(*item);
        if (--s_walkDepth == 0)
            Compact();
    }
    static size_t LiveItemCount();
    static bool IsListed(const ZibInGameItem* item);

    void OnSpawned() override;
    void OnDespawned() override;

    float animationOffset = 0.0f;
    // Scene value: an effect attached to the item, returned to the pool "Effect" with it.
    engine::Ref<engine::GameObject> effect;
    engine::Ref<engine::Transform> m_magnetizedTarget;
    float m_magnetizedTime = 0.0f;
    engine::Vector3 m_magnetizedTargetOffset;
    float disappearTimer = 0.0f;

protected:
    // The spin turned onto the placed rotation last frame, so each frame replaces it.
    engine::Quaternion m_spinApplied = engine::Quaternion::identity();

    void Update() override;
    void OnDestroy() override;

private:
    void Unlist();
    static void Compact();

    static inline std::vector<ZibInGameItem*> s_items;
    static constexpr size_t kListedRoom = 1024;
    static inline int s_walkDepth = 0;
    static inline bool s_needsCompact = false;
};

// The letter item of the daily word: 26 children "Alphabet_A" .. "Alphabet_Z", one shown.
class ZibInGameItemAlphabet final : public ZibInGameItem {
public:
    // Shows only the child of `letter` (its first character, upper-cased); none for a letter without a child.
    void SetLetter(std::string_view letter);
    char alphabet = 0;
};

// A breakable object: on spawn its collider is enabled and it plays "Idle".
class ZibInGameDestroyable final : public ZibInGameObject {
public:
    void OnSpawned() override;
};

// An effect that follows a transform at a local offset, after every frame's updates.
class ZibInGameEffect final : public engine::Component, public engine::ISpawnable {
public:
    void UpdateTransform();
    void OnSpawned() override { target = nullptr; }

    engine::Ref<engine::Transform> target;
    engine::Vector3 offset;

protected:
    void LateUpdate() override { UpdateTransform(); }
};

} // namespace zib
