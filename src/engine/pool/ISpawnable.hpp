#pragma once

namespace engine {

// Implemented by components that keep state across pool round trips: a
// component class derives from Component and ISpawnable, and the pool calls
// these on every component of the instance (inactive children included, other
// pooled instances parented below it excluded).
class ISpawnable {
public:
    virtual ~ISpawnable() = default;
    // After the instance is placed (parent set, local pose reset) and activated.
    virtual void OnSpawned() {}
    // Before the instance is deactivated and put back under its pool; the
    // pooled objects below it have already gone back.
    virtual void OnDespawned() {}
};

} // namespace engine
