#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class RectTransform;
}

namespace zib {

// One item of a carousel or a scroller: the rotating holder whose first child receives the shown model, and a
// pivot that places and sizes it.
class CenterSelectItem final : public Component {
public:
    // Scene values.
    engine::Ref<engine::RectTransform> i_rtfmRotController;
    engine::Ref<engine::RectTransform> i_rtfmPivot;
    // The rotating holder's resting height.
    float i_fOriginY = 0.0f;

    // The rotating holder at that size (all three axes).
    void SetScale(float s);
    // The rotating holder raised by dy over its resting height (its x kept).
    void AdjustPositionY(float dy);
    // The pivot at that height (x kept) and size.
    void SetPivot(float y, float s);

    // Where the model goes: the rotating holder's first child (the holder itself when it has none).
    engine::Transform* ModelSlot() const;
    // Puts the model in the slot keeping its local values (through the slot's model holder, which draws it
    // in the screen, when it has one) and shows it.
    void PlaceModel(GameObject* model) const;
};

} // namespace zib
