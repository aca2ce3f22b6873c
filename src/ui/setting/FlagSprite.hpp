#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/ui/Sprite.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The country flags by code, shared by every screen that shows one. The first one made is kept across scene
// loads; later ones stay unregistered.
class FlagSprite final : public Component {
public:
    // Scene value: the flags, each named after its country code.
    std::vector<Sprite> i_asprFlag;

    static FlagSprite* Instance() { return s_instance.get(); }
    // The flag named exactly `code`; none for a code without one.
    Sprite GetFlag(std::string_view code) const;

protected:
    void Awake() override;

private:
    static inline engine::Ref<FlagSprite> s_instance;
};

} // namespace zib
