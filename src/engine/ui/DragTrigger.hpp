#pragma once

#include "engine/core/Component.hpp"
#include "engine/ui/CallList.hpp"
#include "engine/ui/PointerHandlers.hpp"

namespace engine {

// Reports the drags that start on its node (or on raycast targets below it):
// the start, every move with its pointer delta, and the end with the delta of
// the last move. The node needs a raycast target to be hit (a transparent
// image will do).
class DragTrigger : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    CallList<const PointerEventData&>& onBeginDrag() { return m_onBeginDrag; }
    CallList<const PointerEventData&>& onDrag() { return m_onDrag; }
    CallList<const PointerEventData&>& onEndDrag() { return m_onEndDrag; }

    void OnBeginDrag(const PointerEventData& e) override { m_onBeginDrag.Invoke(e); }
    void OnDrag(const PointerEventData& e) override { m_onDrag.Invoke(e); }
    void OnEndDrag(const PointerEventData& e) override { m_onEndDrag.Invoke(e); }

private:
    CallList<const PointerEventData&> m_onBeginDrag;
    CallList<const PointerEventData&> m_onDrag;
    CallList<const PointerEventData&> m_onEndDrag;
};

} // namespace engine
