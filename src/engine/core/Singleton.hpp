#pragma once

#include <memory>

#include "engine/core/Object.hpp"

namespace engine {

// A process-wide manager made on first use. `DestroyInstance` drops it (the in-process restart does), so the
// next `Instance()` builds a fresh one from the stored values; nobody keeps the old one alive except through
// `InstancePtr`, which the table registry uses to share a holder with the loaders.
//
//   class ItemDataManager : public engine::Singleton<ItemDataManager> {
//       friend class engine::Singleton<ItemDataManager>;
//       ItemDataManager() = default;
//   };
//
// A type that must do work once it is reachable through `Instance()` (work that calls back into `Instance()`)
// defines `void OnSingletonCreated()`.
template <class T>
class Singleton {
public:
    static T& Instance()
    {
        if (!s_instance) {
            s_instance = std::shared_ptr<T>(new T());
            if constexpr (requires(T& t) { t.OnSingletonCreated(); })
                s_instance->OnSingletonCreated();
        }
        return *s_instance;
    }

    static std::shared_ptr<T> InstancePtr()
    {
        Instance();
        return s_instance;
    }

    static bool HasInstance() { return s_instance != nullptr; }
    static void DestroyInstance() { s_instance.reset(); }

protected:
    Singleton() = default;
    ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

private:
    static inline std::shared_ptr<T> s_instance;
};

// The scene-side counterpart: a component that is "the" one of its kind while it lives. The instance is held
// as a `Ref`, so after its object is destroyed (a scene load, the restart) `Instance()` reads null instead of
// freed memory. The first live claimant wins; a later copy is not the instance.
template <class T>
class SceneInstance {
public:
    static T* Instance() { return s_instance.get(); }

protected:
    // True when `self` is now (or already was) the instance.
    static bool ClaimInstance(T* self)
    {
        if (s_instance)
            return s_instance.get() == self;
        s_instance = self;
        return true;
    }

    static void ReleaseInstance(const T* self)
    {
        if (s_instance.get() == self)
            s_instance = nullptr;
    }

private:
    static inline Ref<T> s_instance;
};

} // namespace engine
