#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Singleton.hpp"
#include "library/GameNamespace.hpp"
#include "ui/frame/UIScreen.hpp"

namespace engine {
class Text;
}

namespace zib {

// The shared question and message dialog: a title, a text and one of three button groups (Cancel and OK, OK
// alone, or the quit layout). Its close callback hears which button answered.
//
// Close pops the dialog, hides it, and only then calls back, so a callback may open the dialog again with a
// new message (the new message stays on screen). A flow that answers and keeps the dialog up sets a
// next-flag: that button reports and the dialog stays open.
class ConfirmPopup final : public UIScreen, public engine::SceneInstance<ConfirmPopup> {
public:
    enum class RESULT : int32_t { CANCEL = 0, OK = 1, MAX = 2 };
    enum class BUTTON_TYPE : int32_t { CANCEL_OK = 0, OK = 1, Exit = 2, MAX = 3 };
    using ON_CLOSE_CONFIRMPOPUP = std::function<void(RESULT)>;

    // Scene values.
    engine::Ref<GameObject> i_objConfirmPopup;
    engine::Ref<GameObject> i_objButtonType_CancelOK;
    engine::Ref<GameObject> i_objButtonType_OK;
    engine::Ref<GameObject> i_objButtonType_Exit;
    engine::Ref<engine::Text> i_txtTitle;
    engine::Ref<engine::Text> i_txtContents;
    // Every OK label shows "BUTTON_CONFIRM", every Cancel label "EXIT_CANCEL".
    std::vector<engine::Ref<engine::Text>> i_txtOK;
    std::vector<engine::Ref<engine::Text>> i_txtCancel;

    bool isNextOk = false;
    bool isNextCancel = false;

    ConfirmPopup() = default;
    ConfirmPopup(const ConfirmPopup&) = delete;

    // Shows the dialog (pushed on the back-key stack over whatever is there). Button type MAX keeps the
    // groups of the dialog's previous use.
    void Open(std::string_view strTitle, std::string_view strContents, ON_CLOSE_CONFIRMPOPUP fnOnCloseConfirmPopup,
              BUTTON_TYPE eButtonType, bool isNextOK = false, bool isNextCancel = false);
    // Refills an open dialog without pushing it again; CANCEL_OK and OK leave the quit group as it was.
    void ChangeContent(std::string_view strTitle, std::string_view strContents,
                       ON_CLOSE_CONFIRMPOPUP fnOnCloseConfirmPopup, BUTTON_TYPE eButtonType, bool isNextOK = false,
                       bool isNextCancel = false);

    void OnClick_OK();
    void OnClick_Cancel();
    // The back key answers as Cancel does.
    void OnClick_BackButton() override { OnClick_Cancel(); }
    // Pops, hides, then reports `eResult` to the callback (which stays stored).
    void Close(RESULT eResult);
    // Hides the dialog only.
    void Hide() { UIScreen::Hide(); }

    // The restart: drops the pending callback and the instance.
    static void DataClear();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Fill(std::string_view strTitle, std::string_view strContents, ON_CLOSE_CONFIRMPOPUP fn, BUTTON_TYPE type,
              bool isNextOK, bool isNextCancel, bool touchExitGroup);
    void Report(RESULT eResult);

    ON_CLOSE_CONFIRMPOPUP m_fnOnCloseConfirmPopup;
};

} // namespace zib
