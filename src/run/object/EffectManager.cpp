/*
 * Passes effect spawns and returns on to the pool registered as "Effect", so a call made while no
 * such pool exists simply does nothing.
 */
#include "run/object/EffectManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/pool/ObjectPool.hpp"

namespace zib {

engine::ObjectPool* EffectManager::effectPool()
{
    return engine::ObjectPool::Find("Effect");
}

engine::GameObject* EffectManager::Spawn(std::string_view name, float destroyTime)
{
    engine::ObjectPool* pool = effectPool();
    if (!pool)
        return nullptr;
    engine::GameObject* fx = pool->Spawn(name);
    if (fx && destroyTime != 0.0f)
        pool->Despawn(fx, destroyTime);
    return fx;
}

void EffectManager::Despawn(engine::GameObject* object, float time)
{
    engine::ObjectPool* pool = effectPool();
    // An effect already back in the pool, say through its own timed return, is skipped here.
    if (!pool || !object || !engine::ObjectPool::IsSpawned(object))
        return;
    if (time > 0.0f)
        pool->Despawn(object, time);
    else
        pool->Despawn(object);
}

} // namespace zib
