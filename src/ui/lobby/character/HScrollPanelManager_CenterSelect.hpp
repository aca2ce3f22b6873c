#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class GridLayoutGroup;
class RectTransform;
class ScrollRect;
struct PointerEventData;
}

namespace zib {

// A horizontal scroller that shows every item, larger the nearer it is to the centre, and snaps the nearest
// one to the centre when a drag ends. Its grid's cell width is the pitch from one item to the next.
class HScrollPanelManager_CenterSelect final : public Component {
public:
    using ON_CHANGE_SELECTED = engine::Event<int32_t>;
    using ON_SCROLL_BEGIN = engine::Event<>;
    using ON_SCROLL_END = engine::Event<>;

    static constexpr float MIN_CHARACTER_SCALE = 0.7f;
    static constexpr float THRESHOLD_DISTANCE_MIN_CHARACTER_SCALE = 200.0f;

    // Scene values.
    engine::Ref<engine::RectTransform> i_rtfmClip;
    engine::Ref<engine::ScrollRect> i_objScrollRect;
    engine::Ref<engine::RectTransform> i_rtfmItemHolder;
    engine::Ref<engine::GridLayoutGroup> i_objGrid;
    float i_fDelta_Y_Selected = 0.0f;

    int32_t m_nItemCount = 0;
    int32_t m_nSelectedItem = 0;
    bool m_bAutoAdjustPosition = false;

    ON_CHANGE_SELECTED OnChangeSelectedEventHandler;
    ON_SCROLL_BEGIN OnScrollBeginEventHandler;
    ON_SCROLL_END OnScrollEndEventHandler;

    HScrollPanelManager_CenterSelect() = default;
    HScrollPanelManager_CenterSelect(const HScrollPanelManager_CenterSelect&) = delete;

    // The holder's x at which item i sits in the centre.
    float Calculate_Holder_X(int32_t i) const;
    // The holder as wide as the clip plus a pitch per further item.
    void AdjustHolderRectSize();
    // Sizes and raises every item by its distance from the centre; the index nearest it (the first on a tie).
    int32_t ResizeAllItem();
    void AddItem(GameObject* item);
    void RemoveAll();
    // Centres item i at once and always reports it.
    void SelectItemForce(int32_t i);
    void OnChangeSelected(int32_t i, bool force);

    // The scroll view's bindings.
    void OnScrollRectMoved() { ResizeAllItem(); }
    void OnScrollBegin();
    void OnScrollEnd();

    // The scale and the lift of an item `distance` away from the centre.
    static float ScaleAt(float distance);
    float LiftAt(float distance) const;

    float Pitch() const;
    float HolderX() const;

private:
    void SetHolderX(float x);
    engine::Routine Snap();
};

} // namespace zib
