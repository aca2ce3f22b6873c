#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Rect.hpp"
#include "engine/ui/UiDrawItem.hpp"

namespace engine {

class Canvas;
class Component;
class GameObject;
class ILayoutController;
class ScrollRect;

// The UI's share of the frame, one per running application: the registry of
// canvases, layout controllers and scroll views, the event system, and two
// hooks into the frame loop: pointer events at the input phase, and at the
// layout phase (every frame, headless too) canvas sizes, layout when something
// it depends on changed, then scroll views (glide, clamping, value changed).
// Widgets register themselves while enabled; nothing needs to be created by hand.
class UiSystem {
public:
    // The running application's; made on first use.
    static UiSystem& Get();
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    EventSystem& eventSystem() { return m_eventSystem; }

    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);
    // Enabled root canvases, lowest sort order first (drawing order).
    const std::vector<Canvas*>& CanvasesInOrder();

    void RegisterLayoutController(Component* controller);
    void UnregisterLayoutController(Component* controller);
    void RegisterScrollRect(ScrollRect* scroll);
    void UnregisterScrollRect(ScrollRect* scroll);

    // The layout phase's first half (also Canvas::ForceUpdateCanvases).
    void UpdateLayout();
    // How many UI trees have been laid out since start (tests and benchmarks
    // check that an unchanged screen is not laid out again).
    uint64_t layoutRebuildCount() const { return m_rebuilds; }

    // Everything visible, back to front. The vector is reused (no allocation
    // once it has grown).
    void BuildDrawList(std::vector<UiDrawItem>& out);

    // The topmost raycast target under a screen point, by canvas order, then
    // sibling order (later siblings on top), inside every mask above it.
    GameObject* RaycastTopmost(Vector2 screen);

private:
    UiSystem();
    void Attach();
    bool Attached() const;
    void OnLayoutPhase();
    void UpdateScrollRects();
    void SortCanvases();

    struct ControllerEntry {
        Ref<Component> owner;
        ILayoutController* controller = nullptr;
        uint64_t signature = 0;
        bool known = false;
    };

    EventSystem m_eventSystem;
    std::vector<Ref<Canvas>> m_canvases;
    std::vector<Canvas*> m_ordered;
    std::vector<Canvas*> m_dirtyCanvases;
    std::vector<ControllerEntry> m_controllers;
    std::vector<Ref<ScrollRect>> m_scrollRects;
    Connection m_inputHook;
    Connection m_layoutHook;
    bool m_attached = false;
    uint64_t m_rebuilds = 0;
};

} // namespace engine
