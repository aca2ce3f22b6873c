#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Text;
}

namespace zib {

// The weekly hunt's count ("4/10"): read in its first frame and whenever the week, the count or the goal
// changes.
class WeeklyHunt final : public Component {
public:
    // Scene values.
    engine::Ref<engine::Text> i_txtCount;

    void UpdateCount();

protected:
    void Awake() override;
    void Start() override { UpdateCount(); }
};

} // namespace zib
