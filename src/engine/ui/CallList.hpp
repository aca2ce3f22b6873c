#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"

namespace engine {

// A value a scene binds together with a handler ("this button calls
// OnBtnOptionClick with 2", "this toggle calls OnChange_Wing with its own object").
using BoundArgument = std::variant<std::monostate, int, float, bool, std::string, Ref<Object>>;

// What a widget calls when it fires (a click, a value change). Two kinds of
// handler:
//  - bound handlers (Bind): a target component, a method or a function of it,
//    and optionally a bound argument. They are data: an instantiated copy of the
//    widget keeps them, and a target or argument inside the copied subtree is
//    redirected to its counterpart in the copy. A destroyed target is skipped.
//  - subscriptions (Subscribe): plain functions held by a Connection, as with
//    Event; a copy starts without them.
// Bound handlers run first, in the order they were bound, then the subscribers.
template <class... Args>
class CallList {
public:
    CallList() = default;
    CallList(const CallList& other)
    {
        for (const auto& c : other.m_calls)
            if (!c->dead)
                m_calls.push_back(std::make_unique<Call>(*c));
    }
    CallList& operator=(const CallList& other)
    {
        if (this != &other) {
            RemoveAllBound();
            for (const auto& c : other.m_calls)
                if (!c->dead)
                    m_calls.push_back(std::make_unique<Call>(*c));
        }
        return *this;
    }

    [[nodiscard]] Connection Subscribe(std::function<void(Args...)> fn) { return m_subscribers.Subscribe(std::move(fn)); }

    // target->method(args...)
    template <class T>
    void Bind(T* target, void (T::*method)(Args...))
    {
        Add(target, {}, [method](Component& t, const BoundArgument&, Args... a) {
            (static_cast<T&>(t).*method)(a...);
        });
    }

    // target->method(), ignoring what the widget passes.
    template <class T>
        requires(sizeof...(Args) > 0)
    void Bind(T* target, void (T::*method)())
    {
        Add(target, {}, [method](Component& t, const BoundArgument&, Args...) { (static_cast<T&>(t).*method)(); });
    }

    // target->method(argument), the argument fixed when binding. A is an int,
    // float, bool, string, or a pointer to a game object or component (read as
    // null once that object is destroyed).
    template <class T, class A, class V>
    void Bind(T* target, void (T::*method)(A), V&& argument)
    {
        using Plain = std::remove_cvref_t<A>;
        BoundArgument stored;
        if constexpr (std::is_pointer_v<Plain>)
            stored = Ref<Object>(static_cast<Object*>(argument));
        else
            stored = Plain(std::forward<V>(argument));
        Add(target, std::move(stored), [method](Component& t, const BoundArgument& arg, Args...) {
            (static_cast<T&>(t).*method)(Extract<Plain>(arg));
        });
    }

    // fn(*target, args...): for handlers written in place. The function must not
    // capture pointers into the copied subtree; reach them through the target.
    template <class T, class F>
        requires std::is_invocable_v<F&, T&, Args...>
    void Bind(T* target, F fn)
    {
        Add(target, {}, [fn = std::move(fn)](Component& t, const BoundArgument&, Args... a) mutable {
            fn(static_cast<T&>(t), a...);
        });
    }

    void RemoveAllBound()
    {
        if (m_invoking > 0) {
            for (auto& c : m_calls)
                c->dead = true;
            m_hasDead = true;
        } else {
            m_calls.clear();
        }
    }
    int boundCount() const
    {
        int n = 0;
        for (const auto& c : m_calls)
            n += c->dead ? 0 : 1;
        return n;
    }
    bool HasSubscribers() const { return m_subscribers.HasSubscribers(); }

    // A handler may bind, unbind or destroy the widget; what it adds waits for
    // the next call.
    void Invoke(Args... args)
    {
        ++m_invoking;
        const size_t count = m_calls.size();
        for (size_t i = 0; i < count && i < m_calls.size(); ++i) {
            Call* c = m_calls[i].get();
            if (c->dead)
                continue;
            if (Component* t = c->target.get())
                c->fn(*t, c->argument, args...);
        }
        if (--m_invoking == 0 && m_hasDead) {
            std::erase_if(m_calls, [](const std::unique_ptr<Call>& c) { return c->dead; });
            m_hasDead = false;
        }
        m_subscribers.Raise(args...);
    }

private:
    struct Call {
        Ref<Component> target;
        BoundArgument argument;
        std::function<void(Component&, const BoundArgument&, Args...)> fn;
        bool dead = false;
    };

    template <class Plain>
    static Plain Extract(const BoundArgument& arg)
    {
        if constexpr (std::is_pointer_v<Plain>) {
            const Ref<Object>* r = std::get_if<Ref<Object>>(&arg);
            return r ? dynamic_cast<Plain>(r->get()) : nullptr;
        } else {
            const Plain* v = std::get_if<Plain>(&arg);
            return v ? *v : Plain{};
        }
    }

    void Add(Component* target, BoundArgument argument,
             std::function<void(Component&, const BoundArgument&, Args...)> fn)
    {
        if (!target)
            return;
        auto call = std::make_unique<Call>();
        call->target = Ref<Component>(target);
        call->argument = std::move(argument);
        call->fn = std::move(fn);
        m_calls.push_back(std::move(call));
    }

    std::vector<std::unique_ptr<Call>> m_calls;
    Event<Args...> m_subscribers;
    int m_invoking = 0;
    bool m_hasDead = false;
};

} // namespace engine
