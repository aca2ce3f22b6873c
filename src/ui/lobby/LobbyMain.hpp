#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

class UITestLayer;

// The lobby's main panel; it holds the touch-to-close layer that lies over it.
class LobbyMain final : public Component {
public:
    // Scene values.
    engine::Ref<UITestLayer> i_objUITestLayer;
};

} // namespace zib
