#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Transform;
}

namespace zib {

// The rows of the items a run can use (ride tickets, head starts, double score from the start, ride boosters).
class RunningProductList final : public Component {
public:
    // Scene value: the row template (kept hidden, outside the holder).
    engine::Ref<GameObject> i_objSource_ProductItem;
    engine::Ref<engine::Transform> m_tfmHolder;

    void SetData(engine::Transform* holder);
    void SetItemList();
};

} // namespace zib
