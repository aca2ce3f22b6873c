#pragma once

#include <cstdint>
#include <type_traits>
#include <unordered_map>

namespace engine {

class Object;

// The shared cell a Ref points through. The object clears `target` when it is
// destroyed; the cell itself lives as long as any Ref (or the object) holds it.
struct RefBlock {
    Object* target = nullptr;
    uint32_t refs = 0;
};

// While an Instantiate copies components, every Ref copied is redirected from an
// object of the original subtree to its counterpart in the copy, so a clone's
// references point into the clone, never back into the template.
class CloneMap {
public:
    void Add(RefBlock* from, RefBlock* to) { m_map[from] = to; }
    RefBlock* Map(RefBlock* b) const
    {
        auto it = m_map.find(b);
        return it == m_map.end() ? b : it->second;
    }
    static const CloneMap* Active() { return s_active; }

    // Installs a map for the duration of a scope.
    class Scope {
    public:
        explicit Scope(const CloneMap& map) : m_previous(s_active) { s_active = &map; }
        ~Scope() { s_active = m_previous; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        const CloneMap* m_previous;
    };

private:
    std::unordered_map<RefBlock*, RefBlock*> m_map;
    static thread_local const CloneMap* s_active;
};

// Base of everything that lives in a scene (game objects and components).
// Copying an Object gives the copy a fresh identity: Refs to the original keep
// pointing at the original.
class Object {
public:
    Object() = default;
    Object(const Object&) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    // True from the moment Destroy is called on it (or its game object).
    bool IsDestroyed() const { return m_destroyed; }

    RefBlock* AcquireBlock();
    RefBlock* PeekBlock() const { return m_block; }
    // Used by Instantiate: the copy takes over a cell made before it existed.
    void AdoptBlock(RefBlock* block);

protected:
    void MarkDestroyed();

private:
    RefBlock* m_block = nullptr;
    bool m_destroyed = false;
};

namespace detail {
inline void Retain(RefBlock* b)
{
    if (b)
        ++b->refs;
}
inline void Release(RefBlock* b)
{
    if (b && --b->refs == 0)
        delete b;
}
inline RefBlock* Remapped(RefBlock* b)
{
    const CloneMap* map = CloneMap::Active();
    return map && b ? map->Map(b) : b;
}
} // namespace detail

// A non-owning reference to a game object or component that reads as null once
// the target is destroyed. Every reference other than the owning one is a Ref.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_block(target ? static_cast<Object*>(target)->AcquireBlock() : nullptr) { detail::Retain(m_block); }
    Ref(const Ref& other) : m_block(detail::Remapped(other.m_block)) { detail::Retain(m_block); }
    Ref(Ref&& other) noexcept : m_block(other.m_block) { other.m_block = nullptr; }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get())
    {
    }
    ~Ref() { detail::Release(m_block); }

    Ref& operator=(const Ref& other)
    {
        RefBlock* b = detail::Remapped(other.m_block);
        detail::Retain(b);
        detail::Release(m_block);
        m_block = b;
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept
    {
        if (this != &other) {
            detail::Release(m_block);
            m_block = other.m_block;
            other.m_block = nullptr;
        }
        return *this;
    }
    Ref& operator=(T* target) { return *this = Ref(target); }
    Ref& operator=(std::nullptr_t)
    {
        Reset();
        return *this;
    }

    T* get() const
    {
        return m_block && m_block->target ? static_cast<T*>(m_block->target) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void Reset()
    {
        detail::Release(m_block);
        m_block = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    RefBlock* m_block = nullptr;
};

template <class U, class T>
Ref<U> RefCast(const Ref<T>& r)
{
    return Ref<U>(dynamic_cast<U*>(r.get()));
}

} // namespace engine
