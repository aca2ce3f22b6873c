#pragma once

#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/ui/UiNode.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class ScrollRect;
}

namespace zib {

// A list that scrolls by drag, clipped to its rectangle: rows put under `content` stack from the top with the
// given spacing, centred, and the content grows with them. Store pages, the awards, the language and the
// country lists are made with it.
namespace ScrollList {

struct Parts {
    GameObject* view = nullptr;
    GameObject* content = nullptr;
    engine::ScrollRect* scroll = nullptr;
};

Parts Vertical(GameObject* parent, std::string_view name, const engine::UiRect& rect, float spacing,
               float paddingTop = 8.0f);

} // namespace ScrollList

} // namespace zib
