#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Transform;
}

namespace zib {

// The free-coin offers still available, one row each, in table order.
class EarnCoinList final : public Component {
public:
    // Scene value: the row template (kept hidden, outside the holder).
    engine::Ref<GameObject> i_objItemSource;

    void SetData(engine::Transform* holder);
};

} // namespace zib
