#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/ui/PointerEventData.hpp"

namespace engine {

class GameObject;
class UiSystem;
struct Touch;

// Turns the pointer into UI events (see PointerHandlers.hpp). The UI follows one
// pointer: the first finger down, until it lifts; other fingers are ignored
// meanwhile. At the press it delivers pointer down to the topmost raycast target
// (UiSystem::RaycastTopmost) or its nearest parent that handles it; a press
// that moves past the drag threshold becomes a drag of the nearest drag handler,
// which takes the press away from a different pressed object; a press that
// became a drag never clicks. At the release, a click goes to the pressed
// object's click handler only if that handler is still active, still the one
// under the pointer and accepts it (a button must still be interactable); a
// click is recorded (lastClick) only then. A drag handler that follows the
// pointer from the press (a slider) starts its drag on the first move. A
// destroyed or hidden object receives nothing more.
//
// The drag threshold follows the screen density so a drag is the same physical
// distance on every phone:
//   pixels = trunc(dragThresholdCm * Screen::dpi() / 2.54)
// 0.5 cm gives 31 px at 160 dpi, 62 px at 320 dpi, 94 px at 480 dpi.
class EventSystem {
public:
    static constexpr float kDefaultDragThresholdCm = 0.5f;

    explicit EventSystem(UiSystem& owner) : m_owner(owner) {}

    // The running application's event system.
    static EventSystem& current();

    static int DragThresholdForDensity(float centimetres, float dpi);
    int pixelDragThreshold() const;
    // Follows the screen density from now on.
    void SetDragThresholdCm(float centimetres);
    float dragThresholdCm() const { return m_thresholdCm; }
    // Fixed in pixels whatever the density (negative: back to following it).
    void SetPixelDragThreshold(int pixels) { m_thresholdPixels = pixels; }

    // Polling helpers for screens that watch the input themselves.
    // A first finger (or the mouse) went down this frame.
    static bool PrimaryPointerPressedThisFrame();
    // The back key went down this frame.
    static bool BackKeyDownThisFrame();

    bool pointerDown() const { return m_tracking; }
    const PointerEventData& pointer() const { return m_data; }

    // The last click delivered, and the last press whose click was refused with
    // the reason (for the test driver's messages).
    struct ClickRecord {
        Ref<GameObject> target;
        uint64_t frame = 0;
        std::string refusal;
    };
    const ClickRecord& lastClick() const { return m_lastClick; }

    // The object, from `start` up through its parents, that would receive a
    // click (or a drag): the first active one with an enabled handler.
    static GameObject* FindClickHandler(GameObject* start);
    static GameObject* FindDragHandler(GameObject* start);
    // "Canvas/Panel/Button": how refusals and the test driver name a node.
    static std::string PathOf(const GameObject* go);

    // The input phase: reads this frame's touches and delivers events.
    void Process();
    // Forgets the pointer (no events sent).
    void Reset();

private:
    void Press(const Touch& t);
    void Move(const Touch& t);
    void Release(const Touch& t, bool allowClick);
    void UpdateHover(GameObject* hit);
    void Refuse(std::string reason);

    UiSystem& m_owner;
    PointerEventData m_data;
    Ref<GameObject> m_pressClick;
    std::vector<Ref<GameObject>> m_hovered;
    std::vector<GameObject*> m_chain;
    ClickRecord m_lastClick;
    float m_thresholdCm = kDefaultDragThresholdCm;
    int m_thresholdPixels = -1;
    int m_fingerId = 0;
    bool m_tracking = false;
    bool m_hadPressClick = false;
    bool m_dragUsesThreshold = true;
};

} // namespace engine
