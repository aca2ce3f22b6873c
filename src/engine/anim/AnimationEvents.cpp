/*
 * Routes a clip event's function name to the handlers registered under it, through one Event per
 * name that is created at the first registration.
 */
#include "engine/anim/AnimationEvents.hpp"

#include "engine/core/GameObject.hpp"

namespace engine {

Connection AnimationEvents::On(std::string_view function, std::function<void(int)> handler)
{
    auto it = m_handlers.find(function);
    if (it == m_handlers.end())
        it = m_handlers.emplace(std::string(function), Event<int>()).first;
    return it->second.Subscribe(std::move(handler));
}

Connection AnimationEvents::On(std::string_view function, std::function<void()> handler)
{
    // Drops the argument and joins the same list as the int handlers, so the two kinds keep one
    // common order.
    return On(function, std::function<void(int)>([h = std::move(handler)](int) { h(); }));
}

bool AnimationEvents::HasHandler(std::string_view function) const
{
    auto it = m_handlers.find(function);
    // Entries are not erased when their connections end, so finding the name does not prove that a
    // handler is left.
    return it != m_handlers.end() && it->second.HasSubscribers();
}

bool AnimationEvents::Dispatch(std::string_view function, int argument) const
{
    auto it = m_handlers.find(function);
    if (it == m_handlers.end() || !it->second.HasSubscribers())
        return false;
    it->second.Raise(argument);
    return true;
}

AnimationEvents* AnimationEvents::Of(GameObject* object)
{
    if (!object)
        return nullptr;
    if (auto* events = object->GetComponent<AnimationEvents>())
        return events;
    return object->AddComponent<AnimationEvents>();
}

} // namespace engine
