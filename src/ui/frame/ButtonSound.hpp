#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/PointerHandlers.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Button;
}

namespace zib {

// The click sound of a button: played on a click unless, when the press began, the button was hidden or not
// interactable (a press on a greyed button stays silent).
class ButtonSound final : public Component, public engine::IPointerDownHandler, public engine::IPointerClickHandler {
public:
    // The button on the same object (found when unset).
    engine::Ref<engine::Button> m_btn;
    bool m_bInhibitClickSound = false;

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerClick(const engine::PointerEventData& e) override;
    // A greyed button's click is no click for the sound either.
    bool AcceptsClick() const override;

protected:
    void Awake() override;
};

} // namespace zib
