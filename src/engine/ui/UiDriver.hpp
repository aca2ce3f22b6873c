#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/ui/Color.hpp"

namespace engine {

class Application;
class GameObject;

// The outcome of a driver action: ok, or the reason it could not be done.
struct UiCheck {
    bool ok = true;
    std::string reason;

    static UiCheck Ok() { return {}; }
    static UiCheck Fail(std::string why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

// A value read from a widget, or the reason there is none.
template <class T>
struct UiValue {
    std::optional<T> value;
    std::string reason;

    static UiValue Of(T v) { return {std::move(v), {}}; }
    static UiValue Fail(std::string why) { return {std::nullopt, std::move(why)}; }
    explicit operator bool() const { return value.has_value(); }
    // Reading a failed value gives T's default; check it (the reason says why).
    T operator*() const { return value.value_or(T{}); }
};

inline std::ostream& operator<<(std::ostream& os, const UiCheck& c) { return os << (c.ok ? "ok" : c.reason); }
template <class T>
std::ostream& operator<<(std::ostream& os, const UiValue<T>& v)
{
    if (v.value)
        return os << "value";
    return os << v.reason;
}

// Plays a screen the way a player would, for tests: every action queues pointer
// or key events and steps the application, so it goes through the real hit
// test, event delivery and frame loop. Before acting it checks what a player
// would see and says why not: the path is missing, the node hidden (naming the
// inactive node), not interactable, off screen, clipped by a mask (naming it),
// or covered (naming what covers it); after a click it checks the widget
// accepted the click. Paths start at a root
// object's name: "Canvas/Panel/Button".
class UiDriver {
public:
    explicit UiDriver(Application& app) : m_app(app) {}

    // Press and release at the centre of the node (two frames).
    UiCheck Click(std::string_view path);
    // A click on a toggle (fails when the node has none).
    UiCheck Toggle(std::string_view path);
    // Press at the node's centre, then one move per delta, one frame each with
    // dtPerEvent seconds, then the release in a frame of its own. Fails, with
    // the distance moved, when the press never became a drag (the release then
    // acts as a player's would: it may click what is under the pointer, and
    // the reason says so).
    UiCheck Drag(std::string_view path, std::span<const Vector2> deltas, float dtPerEvent = 1.0f / 60.0f);
    // The back key down and up (two frames).
    UiCheck PressBack();
    // A press and release at a screen point, the screen's centre by default,
    // whatever is there.
    UiCheck TapAnywhere();
    UiCheck TapAt(Vector2 screen);

    UiValue<std::string> Text(std::string_view path) const;
    UiValue<std::string> PlainText(std::string_view path) const;
    // Active in the hierarchy and under enabled canvases.
    UiValue<bool> Shown(std::string_view path) const;
    UiValue<bool> Interactable(std::string_view path) const;
    // The image's sprite path ("Sprite/ItemIcon/COIN"), empty for none.
    UiValue<std::string> Sprite(std::string_view path) const;
    UiValue<float> Fill(std::string_view path) const;
    // The graphic's own colour (without a selectable's tint).
    UiValue<engine::Color> Color(std::string_view path) const;
    UiValue<Vector2> AnchoredPosition(std::string_view path) const;
    // World Euler angles, each 0..360 degrees, of the model a node holds (a
    // UiModelHolder), else of the node itself (a 3D node such as a turning
    // holder); WorldYaw is the angle about the up axis.
    UiValue<Vector3> EulerAngles(std::string_view path) const;
    UiValue<float> WorldYaw(std::string_view path) const;

    // The node at a path; null with the reason when there is none.
    GameObject* Find(std::string_view path, std::string* why = nullptr) const;
    // Where a node's centre is on the screen.
    UiValue<Vector2> ScreenCentre(std::string_view path) const;

    void Step(int frames = 1);

private:
    // Why a player could not reach the node (empty when they can).
    std::string WhyNotReachable(GameObject& go, std::string_view path) const;
    // Why a press at `at` would not reach `handler` (empty when it would): off
    // screen, clipped by a mask above the node, or covered.
    std::string WhyNotHit(GameObject& go, std::string_view path, GameObject* handler, Vector2 at,
                          GameObject* (*findHandler)(GameObject*)) const;
    UiCheck Press(std::string_view path, bool wantToggle);

    Application& m_app;
};

} // namespace engine
