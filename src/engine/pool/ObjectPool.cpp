#include "engine/pool/ObjectPool.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/pool/ISpawnable.hpp"

namespace engine {

namespace {

// Every pool alive, for Find. Pools add themselves when made and leave when freed.
std::vector<ObjectPool*>& Registry()
{
    // Built on first use, so it exists before the first pool adds itself, whatever the order of
    // static initialisation.
    static std::vector<ObjectPool*> pools;
    return pools;
}

// Calls `f` on each component of an instance: the root's subtree, without
// descending into other pooled instances parented inside it. Index loops with
// the sizes read again, because handlers may add or move objects.
template <class F>
void ForEachOwnComponent(GameObject* go, bool isRoot, F&& f)
{
    // The root carries a marker of its own, so only the objects below it are tested for being
    // another instance.
    if (!isRoot) {
        const PooledObject* marker = go->GetComponent<PooledObject>();
        if (marker && marker->belongsToPool())
            return;
    }
    for (size_t i = 0; i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        if (!c->IsDestroyed())
            f(c);
        // The handler may have destroyed this object; its other components and its children are
        // then left alone.
        if (go->IsDestroyed())
            return;
    }
    for (size_t i = 0; i < go->children().size(); ++i)
        ForEachOwnComponent(go->children()[i].get(), false, f);
}

// Sends back the spawned instances parented anywhere below `go` (deepest
// owners first, each through its own pool). A child that leaves is no longer
// in the list, so the index only moves on past children that stay.
void DespawnSpawnedBelow(GameObject* go)
{
    size_t i = 0;
    while (i < go->children().size()) {
        GameObject* child = go->children()[i].get();
        PooledObject* marker = child->GetComponent<PooledObject>();
        // An idle instance, or one whose pool is gone, is walked through like a plain child, so
        // spawned ones further down are still found.
        if (marker && marker->belongsToPool() && marker->isSpawned() && marker->pool()) {
            marker->pool()->Despawn(child);
            if (i < go->children().size() && go->children()[i].get() == child)
                ++i; // it stayed (a handler put it back); do not loop on it
            continue;
        }
        DespawnSpawnedBelow(child);
        ++i;
    }
}

} // namespace

// -------------------------------------------------------------------- ObjectPool

ObjectPool::ObjectPool() { Registry().push_back(this); }

// Templates and pending despawns are left out, because the instances in them belong to the other
// pool. The copy has to register itself as well, or Find would not see it.
ObjectPool::ObjectPool(const ObjectPool& other) : Component(other), i_poolName(other.i_poolName)
{
    Registry().push_back(this);
}

ObjectPool::~ObjectPool()
{
    auto& pools = Registry();
    pools.erase(std::remove(pools.begin(), pools.end(), this), pools.end());
}

const std::string& ObjectPool::poolName() const { return i_poolName.empty() ? name() : i_poolName; }

ObjectPool* ObjectPool::Find(std::string_view poolName)
{
    // When two pools share a name, the one registered first is found.
    for (ObjectPool* pool : Registry())
        if (!pool->IsDestroyed() && pool->gameObject() && pool->poolName() == poolName)
            return pool;
    return nullptr;
}

ObjectPool* ObjectPool::Create(std::string_view poolName, Transform* parent)
{
    GameObject* holder = GameObject::Create(std::string(poolName), parent);
    ObjectPool* pool = holder->AddComponent<ObjectPool>();
    pool->i_poolName = std::string(poolName);
    return pool;
}

// Returns -1 for an unknown name. An index stays valid for the pool's life because templates are
// only appended, which lets markers store it.
int ObjectPool::TemplateIndex(std::string_view name) const
{
    for (size_t i = 0; i < m_templates.size(); ++i)
        if (m_templates[i]->name == name)
            return static_cast<int>(i);
    return -1;
}

bool ObjectPool::HasTemplate(std::string_view name) const { return TemplateIndex(name) >= 0; }

bool ObjectPool::CreateTemplatePool(GameObject* templateObject, std::string_view name, int preload)
{
    if (!templateObject || templateObject->IsDestroyed()) {
        Log::Error("pool \"", poolName(), "\": no object to register as template \"", name, "\"");
        return false;
    }
    std::string key = name.empty() ? templateObject->name() : std::string(name);
    int existing = TemplateIndex(key);
    if (existing >= 0) {
        // Registering the same object again under its name succeeds and changes nothing; `preload`
        // is not looked at then.
        if (m_templates[static_cast<size_t>(existing)]->original.get() == templateObject)
            return true;
        Log::Error("pool \"", poolName(), "\" already has a template \"", key, "\"");
        return false;
    }
    // Held by pointer, so a Template& that DespawnNow keeps across its handlers stays valid when
    // one of them registers another template.
    auto t = std::make_unique<Template>();
    t->name = key;
    t->original = templateObject;
    // Kept apart because Spawn sets the scale anew each time, undoing any resizing from the last
    // use.
    t->scale = templateObject->transform()->localScale();
    m_templates.push_back(std::move(t));
    Preload(key, preload);
    return true;
}

// Makes an inactive copy that is in neither list yet; the caller must put it in one. Null when the
// template object is gone or the copy could not be made.
PooledObject* ObjectPool::MakeInstance(int templateIndex)
{
    Template& t = *m_templates[static_cast<size_t>(templateIndex)];
    const GameObject* original = t.original.get();
    if (!original) {
        Log::Error("pool \"", poolName(), "\": the template \"", t.name, "\" was destroyed");
        return nullptr;
    }
    PooledObject* marker = nullptr;
    {
        // Nothing of the copy may wake before it is parked inactive.
        BuildScope scope;
        GameObject* instance = Instantiate(original, transform());
        if (!instance)
            return nullptr;
        instance->SetActive(false);
        marker = instance->AddComponent<PooledObject>();
        marker->m_pool = this;
        marker->m_template = templateIndex;
    }
    return marker;
}

// Takes from the front by moving the head, so the rest of the list does not shift on each call.
// Null when no living idle instance is left.
PooledObject* ObjectPool::TakeIdle(Template& t)
{
    PooledObject* marker = nullptr;
    while (!marker && t.availableHead < t.available.size()) {
        marker = t.available[t.availableHead].get(); // a destroyed idle instance reads null: skip it
        t.available[t.availableHead].Reset();
        ++t.availableHead;
    }
    // Drop the used front once it is half the list, so the list stays small.
    if (t.availableHead > 32 && t.availableHead * 2 > t.available.size()) {
        // Taken one at a time from 70 entries, the cut comes when the head reaches 36 (72 > 70)
        // and leaves 34.
        t.available.erase(t.available.begin(), t.available.begin() + static_cast<std::ptrdiff_t>(t.availableHead));
        t.availableHead = 0;
    }
    return marker;
}

void ObjectPool::Preload(std::string_view name, int count)
{
    int index = TemplateIndex(name);
    if (index < 0) {
        Log::Warning("pool \"", poolName(), "\": no template \"", name, "\" to preload");
        return;
    }
    Template& t = *m_templates[static_cast<size_t>(index)];
    // The lists spawns and despawns walk have room for every copy (the idle list keeps its used front until it
    // is half the list), and so has the pool, which holds the idle copies.
    const size_t copies = static_cast<size_t>(std::max(count, 0));
    t.spawned.reserve(copies);
    t.available.reserve(2 * copies + 64);
    size_t idle = 0;
    for (const auto& other : m_templates)
        idle += other->idleCount() + other->spawned.size();
    gameObject()->ReserveChildren(idle + copies);
    while (static_cast<int>(t.idleCount() + t.spawned.size()) < count) {
        PooledObject* marker = MakeInstance(index);
        if (!marker)
            return;
        // Woken while idle: what a copy sets up once (bindings, handlers, lists) is done here, not in the frame
        // of its first spawn.
        Runtime::Current().Wake(marker->gameObject());
        t.available.emplace_back(marker);
    }
}

GameObject* ObjectPool::Spawn(std::string_view name, Transform* parent)
{
    int index = TemplateIndex(name);
    if (index < 0) {
        Log::Warning("pool \"", poolName(), "\": no template \"", name, "\" to spawn");
        return nullptr;
    }
    Template& t = *m_templates[static_cast<size_t>(index)];
    PooledObject* taken = TakeIdle(t);
    if (!taken)
        taken = MakeInstance(index);
    if (!taken)
        return nullptr;

    PooledObject& marker = *taken;
    GameObject* instance = marker.gameObject();
    // A new generation turns handles and queued despawns from the previous spawn stale.
    ++marker.m_generation;
    marker.m_spawned = true;
    marker.m_despawnDue = std::numeric_limits<double>::infinity();
    // The slot is read before the append, so it is the index the next line fills.
    marker.m_spawnIndex = static_cast<int>(t.spawned.size());
    t.spawned.emplace_back(taken);

    // The pose is set while the instance is still inactive, so nothing that runs on activation
    // sees the one from its last use.
    Transform* tr = instance->transform();
    tr->SetParent(parent ? parent : transform(), false);
    tr->SetLocalPosition(Vector3::zero());
    tr->SetLocalRotation(Quaternion::identity());
    tr->SetLocalScale(t.scale);
    instance->SetActive(true);

    // A handler may send the instance back and even spawn it again during the walk. The flag alone
    // would miss the second case, and the rest of the components would be told twice.
    const uint32_t generation = marker.m_generation;
    ForEachOwnComponent(instance, true, [&](Component* c) {
        if (marker.m_generation != generation || !marker.m_spawned)
            return; // a handler already sent it back
        if (auto* s = dynamic_cast<ISpawnable*>(c))
            s->OnSpawned();
    });
    // Returned even when a handler has already sent it back; IsSpawned tells the two cases apart.
    return instance;
}

// Null for a missing or destroyed object, for one without a marker, and for a copy of an instance,
// whose marker has no template.
PooledObject* ObjectPool::MarkerOf(const GameObject* instance)
{
    if (!instance || instance->IsDestroyed())
        return nullptr;
    PooledObject* marker = instance->GetComponent<PooledObject>();
    return marker && marker->belongsToPool() ? marker : nullptr;
}

void ObjectPool::Despawn(GameObject* instance)
{
    if (!instance || instance->IsDestroyed())
        return;
    PooledObject* marker = MarkerOf(instance);
    if (!marker) {
        Log::Warning("pool \"", poolName(), "\": '", instance->name(), "' did not come from a pool; left as it is");
        return;
    }
    if (!marker->m_spawned)
        return;
    ObjectPool* owner = marker->m_pool.get();
    if (!owner) {
        // Its pool is gone (the scene that held it was unloaded): nothing to go back to.
        Destroy(instance);
        return;
    }
    owner->DespawnNow(*marker);
}

void ObjectPool::Despawn(GameObject* instance, float delaySeconds)
{
    // The test is negated so that NaN, like a zero, negative or infinite delay, despawns at once.
    if (!(delaySeconds > 0.0f) || !std::isfinite(delaySeconds)) {
        Despawn(instance);
        return;
    }
    PooledObject* marker = MarkerOf(instance);
    if (!marker) {
        if (instance && !instance->IsDestroyed())
            Log::Warning("pool \"", poolName(), "\": '", instance->name(), "' did not come from a pool; left as it is");
        return;
    }
    if (!marker->m_spawned)
        return;
    ObjectPool* owner = marker->m_pool.get();
    if (!owner) {
        Destroy(instance);
        return;
    }
    double due = Time::timeAsDouble() + static_cast<double>(delaySeconds);
    // The earliest request wins: a later one would find the instance gone anyway.
    if (due >= marker->m_despawnDue)
        return;
    // An entry queued earlier with a later time stays in the list, and Update drops it because its
    // time no longer matches. Asked at time 10 for 5 seconds and then for 2, the marker holds 12
    // and the entry for 15 is skipped.
    marker->m_despawnDue = due;
    // Queued on the owner, whose Update carries it out, and not on the pool that was called.
    owner->m_pending.push_back({Ref<PooledObject>(marker), marker->m_generation, due});
}

void ObjectPool::DespawnNow(PooledObject& marker)
{
    GameObject* go = marker.gameObject();
    Template& t = *m_templates[static_cast<size_t>(marker.m_template)];
    // Cleared before any handler runs, so a nested Despawn of the same object returns at once. The
    // instance joins the idle list only at the end, so a handler that spawns from this pool cannot
    // be given it halfway.
    marker.m_spawned = false;
    marker.m_despawnDue = std::numeric_limits<double>::infinity();
    Forget(marker);

    DespawnSpawnedBelow(go);
    ForEachOwnComponent(go, true, [](Component* c) {
        if (auto* s = dynamic_cast<ISpawnable*>(c))
            s->OnDespawned();
    });
    // A handler destroyed it; it has already left the spawned list, so nothing remains to be done.
    if (go->IsDestroyed())
        return;
    go->SetActive(false);
    go->transform()->SetParent(transform(), false);
    t.available.emplace_back(&marker);
}

// Takes an instance off the spawned list without shifting the others. The slot is -1 afterwards,
// so a second call, or one for an idle instance being destroyed, does nothing.
void ObjectPool::Forget(PooledObject& marker)
{
    if (marker.m_template < 0 || marker.m_spawnIndex < 0)
        return;
    Template& t = *m_templates[static_cast<size_t>(marker.m_template)];
    size_t i = static_cast<size_t>(marker.m_spawnIndex);
    marker.m_spawnIndex = -1;
    if (i >= t.spawned.size())
        return;
    // Swap with the last one, which takes over the slot.
    if (i + 1 != t.spawned.size()) {
        // Removing slot 1 from A, B, C, D moves D there and sets its slot to 1; D may read null if
        // it was destroyed.
        t.spawned[i] = std::move(t.spawned.back());
        if (PooledObject* moved = t.spawned[i].get())
            moved->m_spawnIndex = static_cast<int>(i);
    }
    t.spawned.pop_back();
}

void ObjectPool::DespawnAll()
{
    for (auto& t : m_templates) {
        // The back is read again each round, because DespawnNow shortens the list and handlers may
        // send back others. Instances a handler spawns into this same list go back too.
        while (!t->spawned.empty()) {
            PooledObject* marker = t->spawned.back().get();
            if (!marker) {
                t->spawned.pop_back();
                continue;
            }
            DespawnNow(*marker);
        }
    }
}

void ObjectPool::Update()
{
    if (m_pending.empty())
        return;
    const double now = Time::timeAsDouble();
    size_t keep = 0;
    // Despawn handlers may queue more; the loop reads the size again and sees them.
    for (size_t i = 0; i < m_pending.size(); ++i) {
        // A copy, because a handler inside DespawnNow may add to m_pending and move its storage.
        Pending entry = m_pending[i];
        PooledObject* marker = entry.instance.get();
        if (!marker || !marker->m_spawned || marker->m_generation != entry.generation ||
            marker->m_despawnDue != entry.due)
            continue; // cancelled by an earlier despawn or a respawn
        if (TimeReached(now, entry.due)) {
            DespawnNow(*marker);
            continue;
        }
        // Entries not yet due are packed to the front in their order; `keep` never passes `i`, so
        // no unread entry is overwritten.
        m_pending[keep++] = std::move(entry);
    }
    m_pending.resize(keep);
}

int ObjectPool::CountSpawned(std::string_view name) const
{
    int index = TemplateIndex(name);
    if (index < 0)
        return 0;
    int n = 0;
    // References to destroyed instances read null and are not counted.
    for (const auto& r : m_templates[static_cast<size_t>(index)]->spawned)
        n += r ? 1 : 0;
    return n;
}

int ObjectPool::CountAvailable(std::string_view name) const
{
    int index = TemplateIndex(name);
    if (index < 0)
        return 0;
    const Template& t = *m_templates[static_cast<size_t>(index)];
    int n = 0;
    for (size_t i = t.availableHead; i < t.available.size(); ++i)
        n += t.available[i] ? 1 : 0;
    return n;
}

bool ObjectPool::IsSpawned(const GameObject* instance)
{
    const PooledObject* marker = MarkerOf(instance);
    return marker && marker->isSpawned();
}

// For an object that is not pooled the handle stays empty and reads as dead. One taken from an
// idle instance is dead too, and the next spawn does not revive it, since that raises the
// generation.
SpawnHandle ObjectPool::HandleOf(GameObject* instance)
{
    SpawnHandle h;
    if (const PooledObject* marker = MarkerOf(instance)) {
        h.object = instance;
        h.generation = marker->generation();
    }
    return h;
}

} // namespace engine
