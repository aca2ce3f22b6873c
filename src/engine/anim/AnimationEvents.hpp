#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace engine {

class GameObject;

// The named handlers an animator's clip events call. Components on the
// animator's object (or the game, for a model it holds) register with
// On("FootL", fn) and keep the Connection: a destroyed handler's owner is never
// called. A copy (an instantiated model) starts with no handlers, since the
// original's belong to the original's components.
class AnimationEvents : public Component {
public:
    AnimationEvents() = default;
    AnimationEvents(const AnimationEvents& other) : Component(other) {}

    // The handler gets the event's whole-number argument (0 when it has none).
    [[nodiscard]] Connection On(std::string_view function, std::function<void(int)> handler);
    [[nodiscard]] Connection On(std::string_view function, std::function<void()> handler);

    bool HasHandler(std::string_view function) const;
    // Calls every handler of `function` in registration order; false when there is none.
    bool Dispatch(std::string_view function, int argument) const;

    // The registry on an object, added when it has none.
    static AnimationEvents* Of(GameObject* object);

private:
    std::map<std::string, Event<int>, std::less<>> m_handlers;
};

} // namespace engine
