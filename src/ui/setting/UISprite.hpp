#pragma once

#include <cstdint>
#include <vector>

#include "data/hooks/IUISprite.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Sprite.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The award tiers' icons by tier index (0 bronze, 1 silver, 2 gold), which the awards hand to their screens.
// The data layer reaches it through IUISprite.
class UISprite final : public Component {
public:
    // Scene value.
    std::vector<Sprite> i_asprSubAchievement;

    static UISprite* Instance() { return s_instance.get(); }
    // None for an index past the icons.
    Sprite GetSubAchievement(int32_t index) const;

protected:
    void Awake() override;

private:
    static inline engine::Ref<UISprite> s_instance;
};

} // namespace zib
