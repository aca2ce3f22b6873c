/*
 * Ties an instance back to its pool: one that is destroyed leaves the spawned list, and a handle
 * is live only while its own spawn lasts.
 */
#include "engine/pool/PooledObject.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/pool/ObjectPool.hpp"

namespace engine {

ObjectPool* PooledObject::pool() const { return m_pool.get(); }

void PooledObject::OnDestroy()
{
    if (ObjectPool* pool = m_pool.get())
        pool->Forget(*this);
}

bool SpawnHandle::IsLive() const
{
    const GameObject* go = object.get();
    if (!go)
        return false;
    const PooledObject* marker = go->GetComponent<PooledObject>();
    return marker && marker->isSpawned() && marker->generation() == generation;
}

} // namespace engine
