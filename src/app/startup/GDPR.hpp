#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "library/GameNamespace.hpp"
#include "ui/frame/ConfirmPopup.hpp"
#include "ui/frame/UIScreen.hpp"

namespace engine {
class Text;
}

namespace zib {

// The privacy-consent popup: at start-up in consent countries (Tile: agreeing goes on, refusing ends the game)
// and from the settings (Option: withdrawing asks first whether to end the game). It is on the back-key stack
// while open. Closing reports whether the stored "GDPRAgreed" is set.
class GDPR final : public UIScreen {
public:
    enum class OpenType : int32_t { Tile = 0, Option = 1 };
    using RESULT = ConfirmPopup::RESULT;
    using ON_CLOSE_GDPRPOPUP = std::function<void(RESULT)>;

    static constexpr const char* gdprTitleText = "Privacy Policy(GDPR)";
    static constexpr const char* gdprContentText =
        "Your agreement is required about service terms and privacy policy to use this app.";
    static constexpr const char* quitTitleText = "NOTICE";
    static constexpr const char* quitContentText = "The game won't able to use any longer, will you proceed it?";

    // Scene values.
    Ref<engine::Text> i_txtTitle;
    Ref<engine::Text> i_txtContent;
    Ref<engine::GameObject> i_objTitleButton;
    Ref<engine::GameObject> i_objOptionButton;
    Ref<engine::GameObject> i_objCloseButton;
    Ref<engine::GameObject> i_objQuitButton;

    void Open(OpenType openType, ON_CLOSE_GDPRPOPUP fnOnClosePopup);
    // Pops and hides, then reports the stored agreement to the callback; nothing when the popup is not open.
    void Close() override;
    OpenType openType() const { return m_openType; }
    bool IsQuitViewShown() const { return m_quitView; }

    void OnClick_Agree();
    void OnClick_Disagree(bool isClose);
    // The two bindings of the disagree buttons: asking first, and the close variant.
    void OnClick_Disagree_Ask() { OnClick_Disagree(false); }
    void OnClick_Disagree_Close() { OnClick_Disagree(true); }
    void OnClick_Quit_Yes();
    void OnClick_Quit_No();
    void OnClick_LearnMore();
    // In the settings it closes; at start-up the store is saved and the game ends a second later, the popup
    // still up.
    void OnClick_BackButton() override;

private:
    void ShowConsentView();
    void ShowQuitView();
    engine::Routine SaveAndQuit();

    OpenType m_openType = OpenType::Tile;
    ON_CLOSE_GDPRPOPUP m_fnOnClosePopup;
    bool m_quitView = false;
    bool m_quitting = false;
};

} // namespace zib
