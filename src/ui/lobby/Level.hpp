#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Text;
}

namespace zib {

// The score multiplier's level ("Lv.3"), read in its first frame and after every rise of the level (a
// spent level shows at the next rise or the next time the screen is built).
class Level final : public Component {
public:
    // Scene values.
    engine::Ref<engine::Text> i_txtLevel;

    void UpdateLevel();

protected:
    void Awake() override;
    void Start() override { UpdateLevel(); }
    void OnDestroy() override { m_listeners.clear(); }

private:
    std::vector<engine::Connection> m_listeners;
};

} // namespace zib
