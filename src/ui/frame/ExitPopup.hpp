#pragma once

#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"
#include "ui/frame/UIScreen.hpp"

namespace engine {
class Text;
}

namespace zib {

// The quit question of the start-up scene (its back key): OK writes the player's store to disk and quits,
// Cancel and the back key close it.
class ExitPopup final : public UIScreen {
public:
    // Scene values.
    engine::Ref<engine::Text> i_txtTitle;
    engine::Ref<engine::Text> i_txtContents;
    engine::Ref<engine::Text> i_txtOK;
    engine::Ref<engine::Text> i_txtCancel;

    void OnClick_OK();
    void OnClick_Close() { Close(); }

    // Writes the key-value store to disk, then asks the game to quit (the quit hooks flush first).
    static void SaveAndQuit();

protected:
    void OnOpen() override;
};

} // namespace zib
