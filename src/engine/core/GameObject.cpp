/*
 * Builds game objects into the scene tree, keeps their active flags, searches the tree and starts
 * destruction and copying. A parent's child list or a scene's root list owns each object created
 * here, and m_parent and m_scene point back without owning. Changes are made in the tree first and
 * then reported to the current Runtime, which does the registering, syncing, destroying and
 * cloning. The free functions at the end mostly filter out null or already destroyed objects
 * before handing over.
 */
#include "engine/core/GameObject.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

GameObject* GameObject::CreateWith(std::string name, Transform* parent, std::unique_ptr<Transform> transform,
                                   Component::Cloner cloner, const char* typeName)
{
    Runtime& rt = Runtime::Current();
    std::unique_ptr<GameObject> owned(new GameObject);
    // Kept because owned is moved into a list below.
    GameObject* go = owned.get();
    go->m_name = std::move(name);
    // A parent transform without an object counts as no parent, and the new object becomes a root
    // of the active scene.
    if (parent && parent->gameObject()) {
        GameObject* p = parent->gameObject();
        go->m_parent = p;
        go->m_scene = p->m_scene;
        go->m_activeInHierarchy = p->m_activeInHierarchy;
        go->m_destroying = p->m_destroying; // made under a dying parent: it goes with it, never shown
        p->m_children.push_back(std::move(owned));
    } else {
        Scene& scene = rt.ActiveScene();
        go->m_scene = &scene;
        go->m_activeInHierarchy = true;
        scene.m_roots.push_back(std::move(owned));
    }
    // Comes after linking, because AttachComponent syncs the component and the scene and active
    // flag must be set by then. The Transform asks for no per-frame calls.
    go->AttachComponent(std::move(transform), cloner, typeName, false, false, false);
    return go;
}

GameObject::~GameObject() = default;

void GameObject::AttachComponent(std::unique_ptr<Component> component, Component::Cloner cloner, const char* typeName,
                                 bool hasUpdate, bool hasLateUpdate, bool hasFixedUpdate)
{
    Component* c = component.get();
    c->m_gameObject = this;
    c->m_cloner = cloner;
    c->m_typeName = typeName;
    // The first Transform attached becomes the object's transform; a later one does not replace
    // it.
    if (!m_transform)
        if (auto* t = dynamic_cast<Transform*>(c))
            m_transform = t;
    m_components.push_back(std::move(component));
    Runtime& rt = Runtime::Current();
    // By now the component has its owner and its place in the list, so Runtime can follow either.
    // It is registered before it is synced.
    rt.Register(c, hasUpdate, hasLateUpdate, hasFixedUpdate);
    rt.SyncComponent(c);
}

void GameObject::SetActive(bool active)
{
    if (m_activeSelf == active || IsDestroyed())
        return;
    m_activeSelf = active;
    // A root has no parent to hide it, so it counts as having an active one. The whole subtree is
    // recomputed before Sync, which therefore never sees half-updated flags.
    RecomputeActive(m_parent ? m_parent->m_activeInHierarchy : true);
    Runtime::Current().Sync(this);
}

void GameObject::RecomputeActive(bool parentActive)
{
    // A child switched off itself stays inactive when its parent comes back, and so does
    // everything below it.
    m_activeInHierarchy = parentActive && m_activeSelf;
    for (auto& child : m_children)
        child->RecomputeActive(m_activeInHierarchy);
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out)
{
    // Parents come before their children. The list is appended to, not cleared.
    out.push_back(this);
    for (auto& child : m_children)
        child->CollectSubtree(out);
}

namespace {

GameObject* FindIn(const std::vector<std::unique_ptr<GameObject>>& list, std::string_view name)
{
    for (const auto& go : list) {
        // Skipping a destroyed object skips its whole subtree too.
        if (go->IsDestroyed())
            continue;
        // Depth first: an object is tested before its descendants, and those before its next
        // sibling. Activity is not checked, so inactive objects are found as well.
        if (go->name() == name)
            return go.get();
        if (GameObject* found = FindIn(go->children(), name))
            return found;
    }
    return nullptr;
}

void CollectTagged(const std::vector<std::unique_ptr<GameObject>>& list, std::string_view tag,
                   std::vector<GameObject*>& out)
{
    for (const auto& go : list) {
        if (go->IsDestroyed())
            continue;
        if (go->tag() == tag)
            out.push_back(go.get());
        // Goes on below a match, so tagged objects nested in tagged objects are all collected.
        CollectTagged(go->children(), tag, out);
    }
}

} // namespace

GameObject* GameObject::Find(std::string_view name)
{
    // "A/B/C" looks for a root "A" in each scene and hands "B/C" to its transform. If the rest of
    // the path is not found there, the next scene is tried.
    auto slash = name.find('/');
    for (Scene* scene : Runtime::Current().LoadedScenes()) {
        if (slash == std::string_view::npos) {
            if (GameObject* found = FindIn(scene->roots(), name))
                return found;
        } else if (GameObject* root = scene->FindRoot(name.substr(0, slash))) {
            if (Transform* t = root->transform()->Find(name.substr(slash + 1)))
                return t->gameObject();
        }
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag)
{
    std::vector<GameObject*> out;
    for (Scene* scene : Runtime::Current().LoadedScenes())
        CollectTagged(scene->roots(), tag, out);
    return out;
}

void Destroy(GameObject* object)
{
    // An object already being destroyed is left alone, so a repeated call does nothing.
    if (!object || object->IsDestroyed() || object->m_destroying)
        return;
    Runtime::Current().NotifyDestroyed(object);
}

void Destroy(Component* component)
{
    if (!component || component->IsDestroyed())
        return;
    if (component->gameObject() && component == component->gameObject()->transform()) {
        Log::Error("Destroy: a Transform cannot be destroyed on its own; destroy its GameObject '",
                   component->gameObject()->name(), "'");
        return;
    }
    Runtime::Current().NotifyDestroyed(component);
}

void Destroy(GameObject* object, float seconds)
{
    if (!object)
        return;
    // A zero or negative delay destroys at once.
    if (seconds <= 0.0f)
        Destroy(object);
    else
        Runtime::Current().DestroyLater(object, seconds);
}

void DontDestroyOnLoad(GameObject* object)
{
    if (!object || object->IsDestroyed())
        return;
    Runtime::Current().Keep(object);
}

} // namespace engine

namespace engine {

GameObject* Instantiate(const GameObject* original, Transform* parent)
{
    // The last argument is true only when there is no parent; the overload below passes false
    // either way and sets the pose itself.
    return Runtime::Current().Instantiate(original, parent, parent == nullptr);
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent)
{
    GameObject* copy = Runtime::Current().Instantiate(original, parent, false);
    // The pose is set after the copy is made, so code that runs during Instantiate does not see it
    // yet.
    if (copy)
        copy->transform()->SetPositionAndRotation(position, rotation);
    return copy;
}

} // namespace engine
