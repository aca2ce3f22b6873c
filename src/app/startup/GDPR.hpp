#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class GameObject;
class Text;
}

namespace zib {

// The privacy-consent popup: at start-up in consent countries (Tile: agreeing goes on, refusing ends the game)
// and from the settings (Option: withdrawing asks first whether to end the game). Closing reports whether the
// stored "GDPRAgreed" is set.
class GDPR final : public engine::Component {
public:
    enum class OpenType : int32_t { Tile = 0, Option = 1 };
    enum class RESULT : int32_t { CANCEL = 0, OK = 1 };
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
    // Reports the stored agreement to the callback; nothing when the popup is not open.
    void Close();
    bool IsOpen() const { return m_open; }
    OpenType openType() const { return m_openType; }
    bool IsQuitViewShown() const { return m_quitView; }

    void OnClick_Agree();
    void OnClick_Disagree(bool isClose);
    void OnClick_Quit_Yes();
    void OnClick_Quit_No();
    void OnClick_LearnMore();
    // In the settings it closes; at start-up the store is saved and the game ends a second later.
    void OnClick_BackButton();

private:
    void ShowConsentView();
    void ShowQuitView();
    engine::Routine SaveAndQuit();

    OpenType m_openType = OpenType::Tile;
    ON_CLOSE_GDPRPOPUP m_fnOnClosePopup;
    bool m_open = false;
    bool m_quitView = false;
    bool m_quitting = false;
};

} // namespace zib
