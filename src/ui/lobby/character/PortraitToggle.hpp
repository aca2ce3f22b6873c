#pragma once

#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Color.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Image;
class Toggle;
}

namespace zib {

// A portrait toggle of a choosing row (the characters, the wings): dim, lit while it is the one chosen.
class PortraitToggle : public Component {
public:
    static constexpr engine::Color COLOR_NORMAL = engine::Color::FromBytes(150, 150, 150, 255);
    static constexpr engine::Color COLOR_SELECT = engine::Color::FromBytes(255, 255, 255, 255);

    // Scene values.
    engine::Ref<engine::Toggle> i_objToggle;
    engine::Ref<engine::Image> i_imgPortrait;

    // The normal colour follows the toggle: lit while on.
    void SetStateItem();
    void Select(bool on);

protected:
    // The portrait from `sprite`, the toggle's colours, and on (without telling anyone) when `on`.
    void SetPortrait(std::string_view sprite, bool on);
};

} // namespace zib
