#pragma once

#include "engine/ui/PointerEventData.hpp"

namespace engine {

// Interfaces a component implements to receive pointer events from the event
// system. An event goes to the first object, from the raycast target up through
// its parents, that has an enabled component implementing the interface, and
// there to every such component in component order.

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

// A press and release on the same object, with no drag taking the press away
// and the object still active and uncovered at the release. A handler that
// would ignore the click now (a button turned non-interactable while the
// pointer was down) says so, and the click counts as refused.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
    virtual bool AcceptsClick() const { return true; }
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& e) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& e) = 0;
};

// At the press, to the object that would receive a drag (a scroll view stops its glide).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(const PointerEventData& e) = 0;
};

// Once the pointer has moved past the drag threshold.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
    // False for a handler that follows the pointer from the press (a slider):
    // its drag begins with the first move, whatever the threshold.
    virtual bool UsesDragThreshold() const { return true; }
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

} // namespace engine
