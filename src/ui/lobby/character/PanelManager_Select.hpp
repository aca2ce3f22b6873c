#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/math/Vector3.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class DragTrigger;
class RectTransform;
class Transform;
struct PointerEventData;
}

namespace zib {

// A one-item-at-a-time panel whose shown model the player spins with a drag: the spin speeds up the longer
// the finger stays down and coasts to a stop within about two seconds after it lifts.
class PanelManager_Select final : public Component {
public:
    using ON_CHANGE_SELECTED = engine::Event<int32_t>;

    static constexpr float m_maxSpeedRotation = 25.0f;
    static constexpr float m_accelerationRotation = 1.5f;
    static constexpr float m_decelerationRotation = 0.5f;

    // Scene values.
    engine::Ref<engine::RectTransform> i_rtfmClip;
    engine::Ref<engine::RectTransform> i_rtfmItemHolder;
    engine::Ref<engine::RectTransform> i_rtfmPanelRotate;

    ON_CHANGE_SELECTED OnChangeSelectedEventHandler;

    engine::Ref<engine::Transform> m_trfRotator;
    int32_t m_nItemCount = 0;
    int32_t m_nSelectedItem = 0;
    float m_timeTouchBegin = 0.0f;
    float m_speedRotation = 0.0f;

    PanelManager_Select() = default;
    PanelManager_Select(const PanelManager_Select& other);

    // The item goes under the holder; only the first one is shown.
    void AddItem(GameObject* item);
    // Every item detached, hidden and destroyed at once.
    void RemoveAll();
    // Shows item i alone.
    void SelectItemForce(int32_t i);
    // The transform a drag turns, set to those world angles.
    void SetDisplayModelTransform(engine::Transform* rotator, engine::Vector3 angles = engine::Vector3::zero());
    // Stops the coasting and turns the rotator back.
    void ResetRotationDisplay();

    void OnBeginDrag(const engine::PointerEventData& e);
    void OnDrag(const engine::PointerEventData& e);
    void OnEndDrag(const engine::PointerEventData& e);

protected:
    void Start() override;

private:
    engine::Routine Coast(float dx);
    void Turn(float dx);
};

} // namespace zib
