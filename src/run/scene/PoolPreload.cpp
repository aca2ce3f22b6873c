/*
 * Fills the named pools with idle copies at Start, skipping entries whose pool or template is
 * unknown.
 */
#include "run/scene/PoolPreload.hpp"

#include "engine/pool/ObjectPool.hpp"

namespace zib {

void PoolPreload::Start()
{
    for (const Entry& e : entries)
        if (engine::ObjectPool* pool = engine::ObjectPool::Find(e.pool); pool && pool->HasTemplate(e.name))
            pool->Preload(e.name, e.count);
}

} // namespace zib
