#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {

class GameObject;
class Transform;
class Runtime;

// A behaviour attached to a game object. The engine calls, in this order:
//  Awake once, the first time its object is active in the hierarchy;
//  OnEnable each time it becomes active and enabled;
//  Start once, before its first Update;
//  FixedUpdate on each fixed step, Update each frame, LateUpdate after Update;
//  OnDisable when it stops being active and enabled;
//  OnDestroy when it (or its object) is destroyed, if it was ever awake.
// Nothing is called on a component after Destroy.
class Component : public Object {
public:
    Component() = default;
    // A copy (Instantiate) starts its own life: only `enabled` carries over.
    Component(const Component& other) : Object(other), m_enabled(other.m_enabled) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject* gameObject() const { return m_gameObject; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const { return m_enabledNotified; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Runs the routine's first step now; later steps follow its waits. The
    // routine ends when this component's object is hidden or destroyed.
    RoutineHandle StartRoutine(Routine routine, std::string_view name = {});
    void StopRoutine(RoutineHandle handle);
    // Stops every routine of this component started under this name.
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Subscribes for as long as this component lives: the subscription ends at
    // Destroy, before any later raise can reach it.
    template <class... A, class F>
    void Listen(Event<A...>& event, F&& handler)
    {
        m_listens.push_back(event.Subscribe(std::forward<F>(handler)));
    }
    void StopListening() { m_listens.clear(); }

    // Lifecycle, see the class comment. Overrides may be private.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The application went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Runtime;
    friend class RoutineScheduler;

    using Cloner = Component* (*)(const Component&);

    GameObject* m_gameObject = nullptr;
    Cloner m_cloner = nullptr;
    const char* m_typeName = "";
    uint64_t m_creationIndex = 0;
    int32_t m_updateIndex = -1;
    int32_t m_lateUpdateIndex = -1;
    int32_t m_fixedUpdateIndex = -1;
    int32_t m_allIndex = -1;
    uint32_t m_routineCount = 0;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_enabledNotified = false;
    bool m_started = false;
    bool m_startPending = false;
    bool m_destroyNotified = false;
    std::vector<Connection> m_listens;
};

namespace detail {

// Which per-frame hooks a component type overrides, found at compile time so
// the frame loop only visits components that do something there.
template <class T>
constexpr bool HasUpdate()
{
    if constexpr (requires { &T::Update; })
        return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    else
        return true; // private override: cannot tell, so visit it
}
template <class T>
constexpr bool HasLateUpdate()
{
    if constexpr (requires { &T::LateUpdate; })
        return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    else
        return true;
}
template <class T>
constexpr bool HasFixedUpdate()
{
    if constexpr (requires { &T::FixedUpdate; })
        return !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    else
        return true;
}

} // namespace detail

} // namespace engine
