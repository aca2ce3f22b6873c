#pragma once

#include "engine/core/Component.hpp"
#include "engine/ui/Color.hpp"
#include "engine/ui/PointerHandlers.hpp"

namespace engine {

class Graphic;

// The tints a selectable puts on its target graphic in each state.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
};

// Base of the widgets a player presses (buttons, toggles, sliders): an
// interactable flag and a tint on a target graphic that follows the state.
// Disabled wins over everything; pressed means the pointer went down on it and
// is still over it; highlighted means the pointer is over it without having
// pressed it (a finger sliding onto it). The tint changes at once.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    Selectable() = default;
    // A copy starts untouched by any pointer.
    Selectable(const Selectable& other);
    ~Selectable() override = default;

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool on);
    // Interactable and on an active node with the component enabled.
    bool IsInteractable() const { return m_interactable && isActiveAndEnabled(); }

    // The graphic that shows the state; the node's own graphic when not set.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g);
    const ColorBlock& colors() const { return m_colors; }
    void SetColors(const ColorBlock& c);
    Transition transition() const { return m_transition; }
    void SetTransition(Transition t);

    SelectionState currentSelectionState() const;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void ApplyState();

private:
    Ref<Graphic> m_targetGraphic;
    ColorBlock m_colors;
    Transition m_transition = Transition::ColorTint;
    bool m_interactable = true;
    bool m_pointerInside = false;
    bool m_pointerDown = false;
};

} // namespace engine
