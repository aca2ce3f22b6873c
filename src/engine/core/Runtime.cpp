/*
 * Drives the life of game objects and components: waking, enabling, starting, visiting them each
 * frame, cloning, tearing down and replacing the active scene. Changes of activity arrive through
 * Sync and SyncComponent, which compare the wanted state with flags kept on the component, or
 * queue the object until EndBuild while a build scope is open. Destruction has two stages:
 * NotifyDestroyed runs the callbacks, unregisters and buries, and EndFrame later frees the memory.
 * Because of that delay, and because Unregister leaves null slots instead of shrinking lists,
 * callbacks can create and destroy things while a walk is in progress. The frame phases visit only
 * components that RunStarts has already started.
 */
#include "engine/core/Runtime.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

namespace {
// Not owned. Null means that nothing is installed, and Current() then hands out its own fallback.
Runtime* g_current = nullptr;

// Appends in depth-first order, an object's own components before those of its children. Callers
// walk the resulting snapshot, not the live tree, since callbacks may add or remove components and
// children.
void CollectComponents(GameObject* go, std::vector<Component*>& out)
{
    for (const auto& c : go->components())
        out.push_back(c.get());
    for (const auto& child : go->children())
        CollectComponents(child.get(), out);
}

// The write comes in as a function because GameObject's fields are private: the lambdas passed
// here are written inside Runtime members, which are friends. Instantiate also uses it to set
// another flag and ignores the scene argument.
void SetSceneOfSubtree(GameObject* go, Scene* scene, void (*assign)(GameObject*, Scene*))
{
    assign(go, scene);
    for (const auto& child : go->children())
        SetSceneOfSubtree(child.get(), scene, assign);
}
} // namespace

Runtime::Runtime() : m_active(std::make_unique<Scene>("Untitled")), m_kept(std::make_unique<Scene>("DontDestroyOnLoad")) {}

Runtime::~Runtime()
{
    // Callbacks of dying objects may reach the world through Current(), so this runtime has to be
    // the current one until its objects and modules are gone.
    Runtime* previous = g_current;
    g_current = this;
    DestroyEverything();
    routines.StopEverything();
    // Modules last, newest first: objects unregister from them while dying.
    while (!m_modules.empty())
        m_modules.pop_back();
    // If this runtime was the installed one, restoring it would leave a dangling pointer, so the
    // slot is emptied instead.
    g_current = previous == this ? nullptr : previous;
}

Runtime& Runtime::Current()
{
    if (g_current)
        return *g_current;
    // Built on the first call that finds nothing installed, then shared by later such calls.
    static Runtime fallback;
    return fallback;
}

void Runtime::Install(Runtime* runtime) { g_current = runtime; }

// The pointers are borrowed. The first one dangles once PerformLoad replaces the active scene, so
// don't hold the list across a load.
const std::vector<Scene*> Runtime::LoadedScenes() const { return {m_active.get(), m_kept.get()}; }

// ---------------------------------------------------------------- registration

void Runtime::Register(Component* c, bool hasUpdate, bool hasLateUpdate, bool hasFixedUpdate)
{
    c->m_creationIndex = NextCreationIndex();
    // Each index is the component's position in the matching list, so Unregister finds its slot
    // without a search. The third component registered in an empty world gets 2 here; lists it
    // does not join keep their index as it was.
    c->m_allIndex = static_cast<int32_t>(m_all.size());
    m_all.push_back(c);
    if (hasUpdate) {
        c->m_updateIndex = static_cast<int32_t>(m_update.size());
        m_update.push_back(c);
    }
    if (hasLateUpdate) {
        c->m_lateUpdateIndex = static_cast<int32_t>(m_lateUpdate.size());
        m_lateUpdate.push_back(c);
    }
    if (hasFixedUpdate) {
        c->m_fixedUpdateIndex = static_cast<int32_t>(m_fixedUpdate.size());
        m_fixedUpdate.push_back(c);
    }
    ++m_liveComponents;
}

// Blanks the component's slots instead of erasing them: the other components' stored indexes stay
// right, and a Visit in progress neither skips nor repeats anyone. A second call does nothing,
// because the indexes are already -1 and the pending flag is off.
void Runtime::Unregister(Component* c)
{
    auto clear = [this, c](std::vector<Component*>& list, int32_t& index) {
        if (index >= 0 && index < static_cast<int32_t>(list.size()) && list[index] == c) {
            list[index] = nullptr;
            ++m_holes;
        }
        index = -1;
    };
    // Must run before the clear below, which sets this index to -1. It keeps the live count from
    // dropping twice for one component.
    if (c->m_allIndex >= 0)
        --m_liveComponents;
    clear(m_all, c->m_allIndex);
    clear(m_update, c->m_updateIndex);
    clear(m_lateUpdate, c->m_lateUpdateIndex);
    clear(m_fixedUpdate, c->m_fixedUpdateIndex);
    // The component waits either in the queue or, while RunStarts is running, in the batch being
    // worked through, so both are searched. RunStarts skips the nulls.
    if (c->m_startPending) {
        std::replace(m_pendingStart.begin(), m_pendingStart.end(), c, static_cast<Component*>(nullptr));
        std::replace(m_startBatch.begin(), m_startBatch.end(), c, static_cast<Component*>(nullptr));
        c->m_startPending = false;
    }
}

// ------------------------------------------------------------------- lifecycle

std::vector<Component*>& Runtime::Scratch()
{
    // Lists are kept and reused, one per nesting depth. Each call must be paired with
    // ReleaseScratch, in reverse order, or an outer walk's list would be cleared under it.
    if (static_cast<int>(m_scratch.size()) <= m_syncDepth)
        m_scratch.emplace_back();
    auto& v = m_scratch[m_syncDepth++];
    v.clear();
    return v;
}

// Brings one component in line with its object's state. It acts only on a difference between what
// is wanted and what was last notified, so repeated calls without a change call nothing. Awake
// comes first, then OnEnable, while Start is left to RunStarts.
void Runtime::SyncOne(Component* c)
{
    // Components are freed only at the end of the frame, so a pointer collected
    // earlier in this frame is still safe to test.
    if (c->IsDestroyed() || !c->m_gameObject)
        return;
    GameObject* go = c->m_gameObject;
    // Nothing in a subtree being destroyed wakes or shows again, whatever its
    // callbacks switch on while it goes.
    const bool active = go->activeInHierarchy() && !go->m_destroying;
    if (active && !c->m_awoken) {
        // Set before the call, so that an Awake which triggers another Sync of this object does
        // not wake the component twice.
        c->m_awoken = true;
        c->Awake();
        if (c->IsDestroyed())
            return;
    }
    // Read again: Awake may have hidden the object or destroyed its parent.
    bool want = go->activeInHierarchy() && !go->m_destroying && c->m_enabled;
    if (want && !c->m_enabledNotified) {
        c->m_enabledNotified = true;
        // Queued once until RunStarts takes it. A component switched off and on again before then
        // still has its pending flag, so it is not added a second time.
        if (!c->m_started && !c->m_startPending) {
            c->m_startPending = true;
            m_pendingStart.push_back(c);
        }
        c->OnEnable();
    } else if (!want && c->m_enabledNotified) {
        c->m_enabledNotified = false;
        c->OnDisable();
    }
    // A hidden object's routines end with it (a disabled component keeps its own).
    if (!go->activeInHierarchy() && c->m_routineCount > 0 && !c->IsDestroyed())
        routines.StopAll(c);
}

void Runtime::SyncComponent(Component* c)
{
    if (Building()) {
        // Several components added in a row to one object give a single entry. Additions to A, B,
        // then A again give three, which is harmless since syncing an object that is already up to
        // date changes nothing.
        if (m_buildQueue.empty() || m_buildQueue.back().get() != c->m_gameObject)
            m_buildQueue.emplace_back(c->m_gameObject);
        return;
    }
    SyncOne(c);
}

void Runtime::Sync(GameObject* root)
{
    if (Building()) {
        m_buildQueue.emplace_back(root);
        return;
    }
    // A callback may call Sync again. That inner walk takes the next depth's list, so this one
    // stays intact.
    auto& list = Scratch();
    CollectComponents(root, list);
    for (size_t i = 0; i < list.size(); ++i)
        SyncOne(list[i]);
    ReleaseScratch();
}

void Runtime::Wake(GameObject* root)
{
    if (!root || root->m_destroying)
        return;
    auto& list = Scratch();
    CollectComponents(root, list);
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        // Tested for each entry as it comes up, because the Awake of an earlier one may have
        // destroyed it or woken it already. Activity is not looked at; when the object is switched
        // on later, SyncOne finds m_awoken set and goes straight to OnEnable.
        if (c->IsDestroyed() || !c->m_gameObject || c->m_gameObject->m_destroying || c->m_awoken)
            continue;
        c->m_awoken = true;
        c->Awake();
    }
    ReleaseScratch();
}

void Runtime::EndBuild()
{
    // Only the outermost scope wakes anything: closing an inner one takes the depth from 2 to 1
    // and leaves the queue for the outer one.
    if (--m_buildDepth > 0)
        return;
    std::vector<Ref<GameObject>> queue;
    // Taken out before the walk, since a callback may open a build scope of its own and append to
    // m_buildQueue. That scope then drains its own entries when it closes.
    queue.swap(m_buildQueue);
    for (auto& ref : queue)
        if (GameObject* go = ref.get())
            Sync(go);
}

// Tears down a whole subtree in passes: flag the objects, OnDisable for all, OnDestroy for all,
// then unregister, mark and bury. Separate passes mean that no OnDestroy runs while a component
// collected here has yet to get its OnDisable. The raw pointers stay valid throughout because
// buried objects and components are not freed before the end of the frame.
void Runtime::NotifyDestroyed(GameObject* root)
{
    std::vector<GameObject*> objects;
    root->CollectSubtree(objects);
    // Must precede the callbacks: SyncOne reads this flag and refuses to wake or enable anything
    // in the subtree from here on.
    for (GameObject* go : objects)
        go->m_destroying = true;
    std::vector<Component*> list;
    CollectComponents(root, list);
    for (Component* c : list) {
        if (c->IsDestroyed())
            continue;
        if (c->m_enabledNotified) {
            c->m_enabledNotified = false;
            c->OnDisable();
        }
        if (c->m_routineCount > 0)
            routines.StopAll(c);
    }
    for (Component* c : list) {
        if (c->IsDestroyed())
            continue;
        // A component that never ran Awake gets no OnDestroy. The flag is set first, so a callback
        // that destroys the component again cannot repeat the call.
        if (c->m_awoken && !c->m_destroyNotified) {
            c->m_destroyNotified = true;
            c->OnDestroy();
        }
    }
    // Components added during those callbacks go too.
    list.clear();
    CollectComponents(root, list);
    for (Component* c : list) {
        // OnDestroy may have started routines after the first pass stopped them.
        if (c->m_routineCount > 0)
            routines.StopAll(c);
        c->m_listens.clear();
        Unregister(c);
        c->MarkDestroyed();
    }
    objects.clear();
    root->CollectSubtree(objects);
    for (GameObject* go : objects)
        go->MarkDestroyed();
    std::unique_ptr<GameObject> owned;
    Detach(root, owned);
    // Stays empty when neither a parent nor the scene still holds the object, for instance when
    // EmptyScene buried it while its callbacks were running. There is nothing left to bury then.
    if (owned)
        Bury(std::move(owned));
}

void Runtime::NotifyDestroyed(Component* c)
{
    if (c->m_enabledNotified) {
        c->m_enabledNotified = false;
        c->OnDisable();
    }
    if (c->m_routineCount > 0)
        routines.StopAll(c);
    if (c->m_awoken && !c->m_destroyNotified && !c->IsDestroyed()) {
        c->m_destroyNotified = true;
        c->OnDestroy();
    }
    // Its own callbacks may have destroyed it, for example by destroying its game object. In that
    // case the work below is already done.
    if (c->IsDestroyed())
        return;
    if (c->m_routineCount > 0)
        routines.StopAll(c);
    c->m_listens.clear();
    Unregister(c);
    c->MarkDestroyed();
    GameObject* go = c->m_gameObject;
    auto& comps = go->m_components;
    for (auto it = comps.begin(); it != comps.end(); ++it) {
        if (it->get() == c) {
            // Ownership moves to the graveyard instead of ending here, as the component being
            // destroyed may be the one whose method is still on the call stack. The erase
            // invalidates the iterator, hence the break.
            std::unique_ptr<Component> owned = std::move(*it);
            comps.erase(it);
            Bury(std::move(owned));
            break;
        }
    }
}

// Takes an object out of the list that owns it, its parent's children or the scene's roots, and
// hands the ownership to out. If it is not found there, out is left untouched, and callers test
// for that.
void Runtime::Detach(GameObject* go, std::unique_ptr<GameObject>& out)
{
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->get() == go) {
                out = std::move(*it);
                list.erase(it);
                return true;
            }
        }
        return false;
    };
    if (go->m_parent) {
        take(go->m_parent->m_children);
        go->m_parent = nullptr;
    } else if (go->m_scene) {
        take(go->m_scene->m_roots);
    }
}

void Runtime::Bury(std::unique_ptr<GameObject> object) { m_graveObjects.push_back(std::move(object)); }
void Runtime::Bury(std::unique_ptr<Component> component) { m_graveComponents.push_back(std::move(component)); }

void Runtime::DestroyLater(GameObject* object, float seconds)
{
    // A Ref, not a pointer: if the object dies earlier by other means the entry turns empty and
    // EndFrame drops it. Called at time 10 with 2.5 seconds, the entry falls due at 12.5.
    m_timedDestroys.push_back({Ref<GameObject>(object), time.time + seconds});
}

// Moves a whole tree from its scene to the kept one, which PerformLoad does not empty. Given a
// child, it moves the entire tree up to the root.
void Runtime::Keep(GameObject* object)
{
    GameObject* root = object;
    if (root->m_parent) {
        Log::Warning("DontDestroyOnLoad works on root objects; keeping the root of '", object->name(), "'");
        while (root->m_parent)
            root = root->m_parent;
    }
    if (root->m_scene == m_kept.get())
        return;
    std::unique_ptr<GameObject> owned;
    Detach(root, owned);
    if (!owned)
        return;
    SetSceneOfSubtree(root, m_kept.get(), [](GameObject* g, Scene* s) { g->m_scene = s; });
    m_kept->m_roots.push_back(std::move(owned));
}

// ------------------------------------------------------------------ instantiate

namespace {

// One object and its empty copy. The position in the plan also selects the matching row of
// componentBlocks.
struct ClonePlan {
    const GameObject* original;
    GameObject* copy;
};

// Records one object and prepares targets for references to it. Component copies do not exist yet,
// so a component that already has a block gets a fresh one mapped in advance; a reference cloned
// early can then point to a component cloned later.
void PlanShells(const GameObject* original, GameObject* copy, CloneMap& map, std::vector<ClonePlan>& plan,
                std::vector<std::vector<RefBlock*>>& componentBlocks)
{
    plan.push_back({original, copy});
    std::vector<RefBlock*> blocks;
    for (const auto& c : original->components()) {
        RefBlock* fresh = nullptr;
        if (RefBlock* old = c->PeekBlock()) {
            fresh = new RefBlock;
            fresh->refs = 1; // held by the plan until the copy adopts it
            map.Add(old, fresh);
        }
        // Null is stored too, so that entry k still belongs to component k.
        blocks.push_back(fresh);
    }
    componentBlocks.push_back(std::move(blocks));
    if (RefBlock* old = original->PeekBlock())
        map.Add(old, copy->AcquireBlock());
}

} // namespace

// Copies in two passes: first the tree of bare objects, then the components, with references
// inside the original redirected to the copy. Returns null, logged, for a null or destroyed
// original.
GameObject* Runtime::Instantiate(const GameObject* original, Transform* parent, bool keepWorld)
{
    if (!original || original->IsDestroyed()) {
        Log::Error("Instantiate: the original is missing or destroyed");
        return nullptr;
    }
    // Keeps the copied components asleep until the whole tree, its references and its transforms
    // are in place. The early return above must stay ahead of this line, or the depth would never
    // come back down.
    BeginBuild();
    // First every object of the copy, so that component copies can point at any of them.
    std::vector<ClonePlan> plan;
    std::vector<std::vector<RefBlock*>> componentBlocks;
    CloneMap map;
    struct Pending {
        const GameObject* original;
        GameObject* copy;
    };
    std::vector<Pending> stack;

    // Copies the object's plain values only; scene, parent, components and hierarchy state are
    // filled in later.
    auto makeShell = [](const GameObject* from) {
        std::unique_ptr<GameObject> go(new GameObject);
        go->m_name = from->m_name;
        go->m_tag = from->m_tag;
        go->m_layer = from->m_layer;
        go->m_activeSelf = from->m_activeSelf;
        return go;
    };

    std::unique_ptr<GameObject> rootOwned = makeShell(original);
    GameObject* root = rootOwned.get();
    root->m_name += "(Clone)";
    stack.push_back({original, root});
    while (!stack.empty()) {
        Pending p = stack.back();
        stack.pop_back();
        PlanShells(p.original, p.copy, map, plan, componentBlocks);
        // Children are added in order; the stack visits them in reverse, which is fine
        // because each child's place is fixed here.
        for (const auto& child : p.original->m_children) {
            if (child->IsDestroyed())
                continue;
            std::unique_ptr<GameObject> shell = makeShell(child.get());
            shell->m_parent = p.copy;
            GameObject* raw = shell.get();
            p.copy->m_children.push_back(std::move(shell));
            stack.push_back({child.get(), raw});
        }
    }

    // Place the copy, then copy components under the redirecting map.
    Scene* scene = parent && parent->gameObject() ? parent->gameObject()->m_scene : m_active.get();
    SetSceneOfSubtree(root, scene, [](GameObject* g, Scene* s) { g->m_scene = s; });
    if (parent && parent->gameObject()) {
        root->m_parent = parent->gameObject();
        parent->gameObject()->m_children.push_back(std::move(rootOwned));
    } else {
        scene->m_roots.push_back(std::move(rootOwned));
    }
    // The copy starts from its parent's state, or from active when it is a root. An inactive
    // parent therefore keeps it asleep.
    root->RecomputeActive(root->m_parent ? root->m_parent->m_activeInHierarchy : true);
    // A copy made under a parent being destroyed goes with it, never shown.
    if (root->m_parent && root->m_parent->m_destroying)
        SetSceneOfSubtree(root, scene, [](GameObject* g, Scene*) { g->m_destroying = true; });

    {
        // The map is in force only while components are being cloned, so the scope closes before
        // anything else runs.
        CloneMap::Scope scope(map);
        for (size_t i = 0; i < plan.size(); ++i) {
            const GameObject* from = plan[i].original;
            GameObject* to = plan[i].copy;
            const auto& comps = from->components();
            for (size_t k = 0; k < comps.size(); ++k) {
                const Component* src = comps[k].get();
                RefBlock* block = componentBlocks[i][k];
                if (src->IsDestroyed() || !src->m_cloner) {
                    if (!src->IsDestroyed())
                        Log::Error("Instantiate: component ", src->m_typeName, " on '", from->name(),
                                   "' cannot be copied; the copy goes without it");
                    detail::Release(block);
                    continue;
                }
                Component* made = src->m_cloner(*src);
                if (!made) {
                    detail::Release(block);
                    continue;
                }
                // PlanShells gave the block one count on behalf of the plan. The copy adopts the
                // block first, then the plan's count is returned; the other way round the block
                // could be freed before it is adopted.
                if (block) {
                    made->AdoptBlock(block);
                    detail::Release(block);
                }
                bool isTransform = src == from->m_transform;
                // A list index of 0 or more on the source means it is registered for that phase,
                // so the copy joins the same lists.
                to->AttachComponent(std::unique_ptr<Component>(made), src->m_cloner, src->m_typeName,
                                    src->m_updateIndex >= 0, src->m_lateUpdateIndex >= 0, src->m_fixedUpdateIndex >= 0);
                if (isTransform)
                    to->m_transform = static_cast<Transform*>(made);
            }
        }
    }
    // An original whose transform could not be copied still gives a placeable copy.
    for (auto& p : plan) {
        if (!p.copy->m_transform) {
            auto t = std::make_unique<Transform>();
            p.copy->AttachComponent(std::move(t), &detail::CloneComponent<Transform>, typeid(Transform).name(), false,
                                    false, false);
        }
        p.copy->m_transform->Invalidate();
    }
    // A copy under a parent keeps what its cloned transform holds, even when keepWorld is set.
    if (keepWorld && !parent) {
        root->m_transform->SetPositionAndRotation(original->m_transform->position(), original->m_transform->rotation());
    }
    // The copy wakes here if this was the outermost scope. Called inside another build scope, the
    // returned object has not woken yet.
    EndBuild();
    return root;
}

// ----------------------------------------------------------------- frame phases

template <class F>
void Runtime::Visit(std::vector<Component*>& list, F call)
{
    // Fixed up front, so components registered by a callback wait for the next run of the phase.
    // Access is by index since such a registration may reallocate the list. The list must not
    // shrink meanwhile: compaction belongs to EndFrame and DestroyEverything.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // Null slots are components unregistered since the last compaction. Requiring m_started
        // means that no component is updated, or told of a pause or quit, before its Start.
        if (c && c->m_enabledNotified && c->m_started && !c->IsDestroyed())
            call(c);
    }
}

void Runtime::RunStarts()
{
    if (m_pendingStart.empty())
        return;
    // Components enabled by a Start below are queued in the now empty m_pendingStart and wait for
    // the next call.
    m_startBatch.swap(m_pendingStart);
    for (size_t i = 0; i < m_startBatch.size(); ++i) {
        Component* c = m_startBatch[i];
        if (!c)
            continue;
        // Cleared before the test, so a component skipped because it is disabled can be queued
        // again when it is next enabled.
        c->m_startPending = false;
        if (c->IsDestroyed() || !c->m_enabledNotified || c->m_started)
            continue; // re-queued by its next OnEnable
        c->m_started = true;
        c->Start();
    }
    m_startBatch.clear();
}

void Runtime::RunFixedUpdate()
{
    Visit(m_fixedUpdate, [](Component* c) { c->FixedUpdate(); });
}

void Runtime::RunUpdate()
{
    Visit(m_update, [](Component* c) { c->Update(); });
}

void Runtime::RunLateUpdate()
{
    Visit(m_lateUpdate, [](Component* c) { c->LateUpdate(); });
}

void Runtime::BroadcastPause(bool paused)
{
    Visit(m_all, [paused](Component* c) { c->OnApplicationPause(paused); });
}

void Runtime::BroadcastQuit()
{
    Visit(m_all, [](Component* c) { c->OnApplicationQuit(); });
}

// Closes the gaps without changing the order, and renumbers the components that move. A, null, B,
// null becomes A, B with indexes 0 and 1.
void Runtime::CompactList(std::vector<Component*>& list, int32_t Component::*index)
{
    size_t out = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (Component* c = list[i]) {
            c->*index = static_cast<int32_t>(out);
            list[out++] = c;
        }
    }
    list.resize(out);
}

void Runtime::CompactAll()
{
    CompactList(m_all, &Component::m_allIndex);
    CompactList(m_update, &Component::m_updateIndex);
    CompactList(m_lateUpdate, &Component::m_lateUpdateIndex);
    CompactList(m_fixedUpdate, &Component::m_fixedUpdateIndex);
    m_holes = 0;
}

// Loops until the list is empty because teardown callbacks may add new roots. Each pass has to
// remove a root, or the loop would not end.
void Runtime::EmptyScene(Scene& scene)
{
    while (!scene.m_roots.empty()) {
        GameObject* go = scene.m_roots.back().get();
        if (go->IsDestroyed() || go->m_destroying) {
            // Already on its way out (destroyed from inside a callback): just bury it.
            std::unique_ptr<GameObject> owned = std::move(scene.m_roots.back());
            scene.m_roots.pop_back();
            Bury(std::move(owned));
        } else {
            Destroy(go);
        }
    }
}

void Runtime::EndFrame()
{
    if (!m_timedDestroys.empty()) {
        // Collected first and destroyed after the loop: a callback may call DestroyLater, and
        // appending to m_timedDestroys would invalidate the iterator.
        std::vector<Timed> due;
        for (auto it = m_timedDestroys.begin(); it != m_timedDestroys.end();) {
            if (!it->object) {
                it = m_timedDestroys.erase(it);
            } else if (TimeReached(time.time, it->at)) {
                due.push_back(*it);
                it = m_timedDestroys.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& t : due)
            Destroy(t.object.get());
    }
    // Runs before the graves are emptied, so the objects of a scene replaced here are freed in the
    // same frame.
    AdvanceAsyncLoads();
    // Free what was destroyed; a destructor may not create or destroy more, but
    // loop in case a scene load above buried something new.
    while (!m_graveObjects.empty() || !m_graveComponents.empty()) {
        // Moved into locals so that the members are empty and usable while destructors run. Buried
        // components go before buried objects.
        auto objects = std::move(m_graveObjects);
        auto comps = std::move(m_graveComponents);
        m_graveObjects.clear();
        m_graveComponents.clear();
        comps.clear();
        objects.clear();
    }
    // Rebuilds the lists only when it pays off. With 65 holes, 200 slots in m_all give 260 > 200
    // and compact, while 400 slots do not. Holes are counted over all four lists, so one destroyed
    // component with an Update adds two.
    if (m_holes > 64 && m_holes * 4 > m_all.size())
        CompactAll();
    routines.Compact();
}

void Runtime::DestroyEverything()
{
    for (Scene* scene : LoadedScenes())
        EmptyScene(*scene);
    // Cleared after the scenes, since teardown callbacks may have asked for loads or timed
    // destroys.
    pendingLoads.clear();
    m_timedDestroys.clear();
    m_graveComponents.clear();
    m_graveObjects.clear();
    CompactAll();
    routines.Compact();
}

// ---------------------------------------------------------------- scene loads

void Runtime::AdvanceAsyncLoads()
{
    while (!pendingLoads.empty()) {
        PendingLoad& front = pendingLoads.front();
        // A load without an operation has no progress to report and goes ahead at once.
        if (front.op) {
            AsyncOperation& op = *front.op;
            // Starting with 3 frames left, progress reads 0.3, 0.6 and 0.9 over three calls, and
            // the fourth performs the load.
            if (op.m_framesLeft > 0) {
                --op.m_framesLeft;
                op.m_progress = 0.9f * (1.0f - static_cast<float>(op.m_framesLeft) / 3.0f);
                return;
            }
            op.m_progress = 0.9f;
            // The waiting load stays at the front, so loads queued behind it wait as well.
            if (!op.allowSceneActivation)
                return;
        }
        // Taken out of the queue first: callbacks and the builder may request further loads, which
        // could reallocate the vector and invalidate front. The local also keeps the name and the
        // operation alive until the end.
        PendingLoad load = std::move(front);
        pendingLoads.erase(pendingLoads.begin());
        PerformLoad(load.name);
        if (load.op) {
            load.op->m_progress = 1.0f;
            load.op->m_done = true;
            load.op->completed.Raise();
        }
        // One load a frame, as a player would see it.
        return;
    }
}

void Runtime::PerformLoad(const std::string& name)
{
    // Looked up before anything is destroyed, so an unknown name leaves the current scene as it
    // is.
    auto it = builders.find(name);
    if (it == builders.end()) {
        Log::Error("Scene '", name, "' is not registered");
        return;
    }
    // Roots go in their order; anything a teardown creates goes too.
    std::vector<GameObject*> roots;
    // A copy of the pointers, because each Destroy changes m_roots. A root already destroyed by
    // another's callback is still in memory, as the graves are emptied only after the load.
    for (const auto& r : m_active->m_roots)
        roots.push_back(r.get());
    for (GameObject* r : roots)
        Destroy(r);
    EmptyScene(*m_active);
    // In place before the builder runs, so that objects instantiated there without a parent land
    // in the new scene.
    m_active = std::make_unique<Scene>(name);
    SceneManager::Builder builder = it->second; // the builder may register scenes
    BeginBuild();
    builder(*m_active);
    EndBuild();
    // Comes after EndBuild, when the builder's objects have woken, so listeners find a running
    // scene.
    sceneLoaded.Raise(name);
}

} // namespace engine
