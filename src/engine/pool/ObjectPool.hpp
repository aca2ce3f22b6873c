#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/pool/PooledObject.hpp"

namespace engine {

class Transform;

// A named pool of reusable objects ("Default", "Effect"), on a scene object
// that also holds the idle instances (inactive, as its children). Templates
// are scene objects registered under a name; instances are Instantiate copies
// of them, made on demand or preloaded.
//
// Spawn activates an instance under the given parent with a reset local pose
// and tells its ISpawnable components. Despawn first sends back every pooled
// instance parented below it (each to its own pool), then tells the
// components, deactivates the instance and puts it back under its pool. It is
// idempotent; a delayed despawn (game time) is dropped when the instance is
// despawned earlier or spawned again in between. Despawn always goes to the
// pool the instance came from, whichever pool it is called on.
class ObjectPool : public Component {
public:
    ObjectPool();
    // A copy of a pool object is an empty pool of the same name.
    ObjectPool(const ObjectPool& other);
    ~ObjectPool() override;

    // Scene value: the name the pool is found by (empty: the object's name).
    std::string i_poolName;

    const std::string& poolName() const;
    // The live pool of that name; none when there is none.
    static ObjectPool* Find(std::string_view poolName);
    // A new object named after the pool, holding an empty pool.
    static ObjectPool* Create(std::string_view poolName, Transform* parent = nullptr);

    // Registers `templateObject` as template `name` (default: the object's
    // name) and preloads `preload` instances. The template stays where it is;
    // the caller usually deactivates it. False (logged) for a missing object or
    // a name already taken by another template.
    bool CreateTemplatePool(GameObject* templateObject, std::string_view name = {}, int preload = 0);
    bool HasTemplate(std::string_view name) const;
    // Makes idle instances until the template has at least `count` in all.
    void Preload(std::string_view name, int count);

    // None (logged) for an unknown template name.
    GameObject* Spawn(std::string_view name, Transform* parent = nullptr);
    void Despawn(GameObject* instance);
    void Despawn(GameObject* instance, float delaySeconds);
    // Every spawned instance of this pool goes back now.
    void DespawnAll();

    int CountSpawned(std::string_view name) const;
    int CountAvailable(std::string_view name) const;

    static bool IsSpawned(const GameObject* instance);
    static SpawnHandle HandleOf(GameObject* instance);

protected:
    void Update() override;

private:
    friend class PooledObject;

    struct Template {
        std::string name;
        Ref<GameObject> original;
        Vector3 scale = Vector3::one();
        // Idle instances, oldest first from `availableHead` on: taking the oldest
        // one takes the first of the pool's children, which is cheap to detach.
        std::vector<Ref<PooledObject>> available;
        size_t availableHead = 0;
        std::vector<Ref<PooledObject>> spawned;
        size_t idleCount() const { return available.size() - availableHead; }
    };
    struct Pending {
        Ref<PooledObject> instance;
        uint32_t generation = 0;
        double due = 0.0;
    };

    int TemplateIndex(std::string_view name) const;
    PooledObject* MakeInstance(int templateIndex);
    static PooledObject* TakeIdle(Template& t);
    void DespawnNow(PooledObject& marker);
    void Forget(PooledObject& marker);
    static PooledObject* MarkerOf(const GameObject* instance);

    std::vector<std::unique_ptr<Template>> m_templates;
    std::vector<Pending> m_pending;
};

} // namespace engine
