#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class GridLayoutGroup;
class RectTransform;
}

namespace zib {

// Sizes a vertical grid list to its rows: the scrolled content is as tall as the rows and the spacing between
// them.
class VScrollPanelManager final : public Component {
public:
    // Scene values.
    engine::Ref<engine::RectTransform> ITEM_HOLDER_RECT;
    engine::Ref<engine::GridLayoutGroup> GRID;

    int32_t m_nItemCount = 0;

    void ApplyPreInsertItem();
    void AddItem(GameObject* item);
    void RemoveAll();
    void AdjustPanelSize();

protected:
    void Start() override { ApplyPreInsertItem(); }
};

} // namespace zib
