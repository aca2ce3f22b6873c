#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"

namespace engine {

class ObjectPool;

// Marks the root of a pooled instance and keeps its pool bookkeeping. Added by
// the pool; game code reads it, never adds it. A copy of an instance (made by
// Instantiate) belongs to no pool.
class PooledObject : public Component {
public:
    PooledObject() = default;
    PooledObject(const PooledObject& other) : Component(other) {}

    ObjectPool* pool() const;
    // Counts spawns of this instance; a handle taken at one spawn is stale after the next.
    uint32_t generation() const { return m_generation; }
    bool isSpawned() const { return m_spawned; }
    bool belongsToPool() const { return m_template >= 0; }

protected:
    void OnDestroy() override;

private:
    friend class ObjectPool;

    Ref<ObjectPool> m_pool;
    int m_template = -1;
    int m_spawnIndex = -1;
    uint32_t m_generation = 0;
    bool m_spawned = false;
    double m_despawnDue = std::numeric_limits<double>::infinity();
};

// A reference to one spawn of a pooled instance: it reads as dead once that
// instance is despawned, even after it is spawned again for someone else.
struct SpawnHandle {
    Ref<GameObject> object;
    uint32_t generation = 0;

    bool IsLive() const;
    GameObject* get() const { return IsLive() ? object.get() : nullptr; }
};

} // namespace engine
