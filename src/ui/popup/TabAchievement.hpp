#pragma once

#include "engine/core/Object.hpp"
#include "ui/frame/TabWindow.hpp"

namespace engine {
class Text;
}

namespace zib {

// The character screens' awards page: its title over the awards list.
class TabAchievement final : public TabWindow {
public:
    // Scene value.
    engine::Ref<engine::Text> i_txtTitle;

protected:
    void Awake() override;
};

} // namespace zib
