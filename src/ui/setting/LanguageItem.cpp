/*
 * Shows one language row and asks for confirmation when it is tapped. SetUI stores the language
 * and fills the texts, and StateButton picks which of the two looks is visible. A confirmed tap
 * raises the popup's static event with this row, and the popup does the switching.
 */
#include "ui/setting/LanguageItem.hpp"

#include "engine/ui/Text.hpp"
#include "engine/ui/text/Format.hpp"
#include "library/localization/LanguageTag.hpp"
#include "library/localization/LocalizationManager.hpp"
#include "library/localization/LocalizationPhrase.hpp"
#include "ui/frame/ConfirmPopup.hpp"
#include "ui/setting/SelectLanguagePopup.hpp"

namespace zib {

void LanguageItem::StateButton(State eState)
{
    if (i_objEnable)
        i_objEnable->SetActive(eState == State::Enable);
    if (i_objDisable)
        i_objDisable->SetActive(eState == State::Disable);
}

void LanguageItem::SetUI(State eState, const std::string& language)
{
    StateButton(eState);
    currentLanguageText = language;
    // A language without a phrase for its own name falls back to the key, so the row is never left
    // without a caption source.
    const auto phrase = LocalizationManager::Instance().GetPhrase_Language("UI", "SETTING_LANGUAGE", language);
    displayed_language_text_ = phrase ? std::string(phrase->Text()) : language;
    // Each row in its own script's forms (Japanese Han under a Chinese interface, ...).
    const std::string_view tag = LanguageTagOf(language);
    // Both looks get the text, hidden or not, because StateButton can later swap them without
    // another SetUI.
    for (const auto& text : {i_txtEnable, i_txtDisable}) {
        if (!text)
            continue;
        text->SetLanguage(tag);
        text->SetText(displayed_language_text_);
    }
}

void LanguageItem::OnClick_Select()
{
    ConfirmPopup* confirm = ConfirmPopup::Instance();
    if (!confirm)
        return;
    // The dialog may be answered after this row is gone, so the callback holds a reference it can
    // test instead of a bare pointer.
    engine::Ref<LanguageItem> self(this);
    confirm->Open("NOTICE",
                  engine::Format(LocalizationManager::Instance().GetText("UI", "SETTING_LANGUAGE_SELECT_CONFIRM"),
                                 std::string_view(displayed_language_text_)),
                  [self](ConfirmPopup::RESULT eResult) {
                      if (self && eResult == ConfirmPopup::RESULT::OK)
                          SelectLanguagePopup::selectLanguageHandler.Raise(*self);
                  },
                  ConfirmPopup::BUTTON_TYPE::CANCEL_OK);
}

} // namespace zib
