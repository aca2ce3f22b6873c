#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Text;
}

namespace zib {

// One row of the language list: the language's name written in that language, in the look of the language in
// use or of the others. A tap asks before switching.
class LanguageItem final : public Component {
public:
    enum class State : int32_t { Enable = 0, Disable = 1 };

    // Scene values.
    engine::Ref<GameObject> i_objEnable;
    engine::Ref<engine::Text> i_txtEnable;
    engine::Ref<GameObject> i_objDisable;
    engine::Ref<engine::Text> i_txtDisable;

    // The language's name as the phrase store knows it ("English").
    std::string currentLanguageText;
    std::string displayed_language_text_;

    void SetUI(State eState, const std::string& language);
    void StateButton(State eState);
    void OnClick_Select();
};

} // namespace zib
