#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

class Scene;
class Transform;

// A named node of a scene: owns its components (the Transform first) and its
// children. Created with Create, never with new; destroyed with Destroy.
class GameObject final : public Object {
public:
    // A new active object under `parent`, or at the root of the active scene.
    template <class TransformType = Transform>
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    int layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    // Inside a Destroy of this object or one above it (its OnDisable and OnDestroy run with this set): nothing
    // moves into or out of it any more.
    bool isBeingDestroyed() const { return m_destroying; }
    void SetActive(bool active);

    Transform* transform() const { return m_transform; }
    Scene* scene() const { return m_scene; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // On this object or below it, depth first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // On this object or above it.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return m_children; }
    // Room for this many children, so objects parented here later (a track piece's rows, a pool's idle
    // copies) do not grow the list in the middle of a run.
    void ReserveChildren(size_t count) { m_children.reserve(count); }
    GameObject* parent() const { return m_parent; }

    // Create's untyped form.
    static GameObject* CreateWith(std::string name, Transform* parent, std::unique_ptr<Transform> transform,
                                  Component::Cloner cloner, const char* typeName);

    // Finds an object by name in every loaded scene, inactive ones included.
    static GameObject* Find(std::string_view name);
    // Every object with this tag, inactive ones included.
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Transform;
    friend class Runtime;
    friend class Scene;
    friend void Destroy(GameObject* object);

    GameObject() = default;
    void AttachComponent(std::unique_ptr<Component> component, Component::Cloner cloner, const char* typeName,
                         bool hasUpdate, bool hasLateUpdate, bool hasFixedUpdate);
    void RecomputeActive(bool parentActive);
    void CollectSubtree(std::vector<GameObject*>& out);

    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_destroying = false;
    Scene* m_scene = nullptr;
    GameObject* m_parent = nullptr;
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    std::vector<std::unique_ptr<GameObject>> m_children;
};

// Destroys an object with its children, or one component: detached at once
// (counts and lookups see it gone in the same frame), freed at the end of the
// frame, and read as null through every Ref from now on.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Destroys after `seconds` of game time.
void Destroy(GameObject* object, float seconds);

// Copies an object with its children and components (Refs inside the copy are
// redirected into the copy). Under `parent` when given, keeping local values.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// Keeps a root object alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

namespace detail {

template <class T>
Component* CloneComponent(const Component& c)
{
    if constexpr (std::is_copy_constructible_v<T>)
        return new T(static_cast<const T&>(c));
    else
        return nullptr;
}

template <class T>
void CollectInChildren(const GameObject* go, bool includeInactive, std::vector<T*>* all, T** first)
{
    if (!includeInactive && !go->activeInHierarchy())
        return;
    for (const auto& c : go->components()) {
        if (c->IsDestroyed())
            continue;
        if (T* t = dynamic_cast<T*>(c.get())) {
            if (first) {
                *first = t;
                return;
            }
            all->push_back(t);
        }
    }
    for (const auto& child : go->children()) {
        CollectInChildren<T>(child.get(), includeInactive, all, first);
        if (first && *first)
            return;
    }
}

} // namespace detail

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args)
{
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Component::Cloner cloner = std::is_copy_constructible_v<T> ? &detail::CloneComponent<T> : nullptr;
    AttachComponent(std::move(component), cloner, typeid(T).name(), detail::HasUpdate<T>(),
                    detail::HasLateUpdate<T>(), detail::HasFixedUpdate<T>());
    return raw;
}

template <class T>
T* GameObject::GetComponent() const
{
    for (const auto& c : m_components)
        if (!c->IsDestroyed())
            if (T* t = dynamic_cast<T*>(c.get()))
                return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const
{
    std::vector<T*> out;
    for (const auto& c : m_components)
        if (!c->IsDestroyed())
            if (T* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const
{
    T* found = nullptr;
    detail::CollectInChildren<T>(this, includeInactive, nullptr, &found);
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> out;
    detail::CollectInChildren<T>(this, includeInactive, &out, nullptr);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const
{
    for (const GameObject* go = this; go; go = go->m_parent) {
        if (!includeInactive && !go->activeInHierarchy())
            continue;
        if (T* t = go->GetComponent<T>())
            return t;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const
{
    return m_gameObject ? m_gameObject->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const
{
    return m_gameObject ? m_gameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const
{
    return m_gameObject ? m_gameObject->GetComponentInParent<T>(includeInactive) : nullptr;
}

} // namespace engine

#include "engine/core/Transform.hpp"

namespace engine {

template <class TransformType>
GameObject* GameObject::Create(std::string name, Transform* parent)
{
    static_assert(std::is_base_of_v<Transform, TransformType>, "Create needs a Transform type");
    return CreateWith(std::move(name), parent, std::make_unique<TransformType>(), &detail::CloneComponent<TransformType>,
                      typeid(TransformType).name());
}

} // namespace engine
