#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Image;
class Text;
}

namespace zib {

// One item slot of an event package: the item's icon and its count (bonus included).
class EventProductPackageItem final : public Component {
public:
    engine::Ref<engine::Image> i_imgIcon;
    engine::Ref<engine::Text> i_txtCount;
};

} // namespace zib
