#pragma once

#include "engine/ui/CallList.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

// Calls its handlers on a click, only while it is interactable at that moment.
class Button : public Selectable, public IPointerClickHandler {
public:
    CallList<>& onClick() { return m_onClick; }

    void OnPointerClick(const PointerEventData& e) override;
    bool AcceptsClick() const override { return IsInteractable(); }

private:
    CallList<> m_onClick;
};

} // namespace engine
