#pragma once

#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Singleton.hpp"

namespace engine {
class GameObject;
class ObjectPool;
} // namespace engine

namespace zib {

// The front of the effect pool "Effect".
class EffectManager final : public engine::Component, public engine::SceneInstance<EffectManager> {
public:
    // The pool "Effect", looked up on each use; none without one.
    static engine::ObjectPool* effectPool();
    // Spawns the effect template `name`; destroyTime != 0 returns it after that many seconds. None (logged by
    // the pool) for an unknown name or without a pool.
    engine::GameObject* Spawn(std::string_view name, float destroyTime);
    // Returns an effect after `time` seconds, or now for 0.
    void Despawn(engine::GameObject* object, float time);

protected:
    void Awake() override { ClaimInstance(this); }
    void OnDestroy() override { ReleaseInstance(this); }
};

} // namespace zib
