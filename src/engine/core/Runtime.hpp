#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/RoutineScheduler.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"

namespace engine {

class Component;
class GameObject;

namespace detail {
template <class T>
inline constexpr char kModuleKey = 0;
}

// The engine's world: scenes, the components the frame loop visits, routines,
// time, pending destroys and scene loads. One per Application; code reaches it
// through the static facades (Time, SceneManager, GameObject::Find, ...).
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime of the running application (a default one when none runs).
    static Runtime& Current();
    static void Install(Runtime* runtime);

    TimeState time;
    RoutineScheduler routines;

    Scene& ActiveScene() { return *m_active; }
    Scene& KeptScene() { return *m_kept; }
    const std::vector<Scene*> LoadedScenes() const;

    // Frame phases (Application drives them in order).
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void BroadcastPause(bool paused);
    void BroadcastQuit();
    // End of frame: frees destroyed objects, carries out scene loads, compacts lists.
    void EndFrame();
    // Destroys every object of every scene (shutdown, tests).
    void DestroyEverything();

    // Per-world state of an engine module (physics, renderers), made on first
    // use and dropped after every object of this runtime is gone.
    template <class T>
    T& Module()
    {
        const void* key = &detail::kModuleKey<T>;
        for (auto& m : m_modules)
            if (m.first == key)
                return *static_cast<T*>(m.second.get());
        auto created = std::make_shared<T>();
        T& ref = *created;
        m_modules.emplace_back(key, std::move(created));
        return ref;
    }

    size_t LiveComponentCount() const { return m_liveComponents; }

    // Runs Awake on every component below root that has not woken, without
    // enabling anything (root may stay inactive). A pool's preload uses it so
    // that a first spawn costs what any later spawn costs.
    void Wake(GameObject* root);

private:
    // The bookkeeping below belongs to the core's own classes: objects, components and transforms report their
    // lifecycle here, the scene manager keeps its builders and loads here. Nothing outside engine/core may
    // call it, so the lists stay consistent with the lifecycle rules.
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class SceneManager;
    friend class BuildScope;
    friend void Destroy(GameObject* object);
    friend void Destroy(Component* component);
    friend void Destroy(GameObject* object, float seconds);
    friend void DontDestroyOnLoad(GameObject* object);
    friend GameObject* Instantiate(const GameObject* original, Transform* parent);
    friend GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent);

    // Lifecycle bookkeeping used by GameObject, Component and Transform.
    void Register(Component* c, bool hasUpdate, bool hasLateUpdate, bool hasFixedUpdate);
    void Unregister(Component* c);
    void Sync(GameObject* root);
    void SyncComponent(Component* c);
    void Bury(std::unique_ptr<GameObject> object);
    void Bury(std::unique_ptr<Component> component);
    void NotifyDestroyed(GameObject* root);
    void NotifyDestroyed(Component* c);
    void DestroyLater(GameObject* object, float seconds);
    void Keep(GameObject* root);
    GameObject* Instantiate(const GameObject* original, Transform* parent, bool keepWorld);

    // While a build scope is open, components do not wake up; on close every
    // object touched wakes up in creation order.
    void BeginBuild() { ++m_buildDepth; }
    void EndBuild();
    bool Building() const { return m_buildDepth > 0; }

    // Scene management.
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
    };
    std::vector<PendingLoad> pendingLoads;
    Event<const std::string&> sceneLoaded;
    void AdvanceAsyncLoads();
    void PerformLoad(const std::string& name);

    uint64_t NextCreationIndex() { return ++m_creationCounter; }

    struct Timed {
        Ref<GameObject> object;
        double at;
    };
    template <class F>
    void Visit(std::vector<Component*>& list, F call);
    static void CompactList(std::vector<Component*>& list, int32_t Component::*index);
    void SyncOne(Component* c);
    void CompactAll();
    void EmptyScene(Scene& scene);
    std::vector<Component*>& Scratch();
    void ReleaseScratch() { --m_syncDepth; }
    void Detach(GameObject* go, std::unique_ptr<GameObject>& out);

    std::vector<std::pair<const void*, std::shared_ptr<void>>> m_modules;
    std::unique_ptr<Scene> m_active;
    std::unique_ptr<Scene> m_kept;
    std::vector<Component*> m_all;
    std::vector<Component*> m_update;
    std::vector<Component*> m_lateUpdate;
    std::vector<Component*> m_fixedUpdate;
    std::vector<Component*> m_pendingStart;
    std::vector<Component*> m_startBatch;
    // One list per nesting level of Sync; a deque so a nested walk that adds a
    // level leaves the outer walks' lists where they are.
    std::deque<std::vector<Component*>> m_scratch;
    int m_syncDepth = 0;
    std::vector<std::unique_ptr<GameObject>> m_graveObjects;
    std::vector<std::unique_ptr<Component>> m_graveComponents;
    std::vector<Ref<GameObject>> m_buildQueue;
    std::vector<Timed> m_timedDestroys;
    uint64_t m_creationCounter = 0;
    size_t m_liveComponents = 0;
    size_t m_holes = 0;
    int m_buildDepth = 0;
};

// Opens a build scope for the duration of a block (see Runtime::BeginBuild).
class BuildScope {
public:
    BuildScope() { Runtime::Current().BeginBuild(); }
    ~BuildScope() { Runtime::Current().EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

} // namespace engine
