/*
 * Writes the quit question's texts in OnOpen and, on OK, saves the key-value store before it asks
 * the game to quit.
 */
#include "ui/frame/ExitPopup.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Quit.hpp"
#include "engine/platform/Services.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/ui/Text.hpp"
#include "library/localization/LocalizationManager.hpp"

namespace zib {

void ExitPopup::OnOpen()
{
    const LocalizationManager& phrases = LocalizationManager::Instance();
    if (i_txtTitle)
        i_txtTitle->SetText(phrases.GetText("UI", "EXIT_TITLE"));
    if (i_txtContents)
        i_txtContents->SetText(phrases.GetText("UI", "EXIT_ASK"));
    if (i_txtOK)
        i_txtOK->SetText(phrases.GetText("UI", "BUTTON_CONFIRM"));
    if (i_txtCancel)
        i_txtCancel->SetText(phrases.GetText("UI", "EXIT_CANCEL"));
}

void ExitPopup::OnClick_OK() { SaveAndQuit(); }

// Static, so a flow without this popup can save and quit the same way.
void ExitPopup::SaveAndQuit()
{
    // A failed save is logged and the quit request still goes out.
    if (!engine::KeyValueStore::Main().Save())
        Log::Error("the player's store could not be written before quitting (see the log)");
    engine::Services::GetQuit().Request(0);
}

} // namespace zib
