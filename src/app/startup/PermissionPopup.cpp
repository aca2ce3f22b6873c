/*
 * Fills and shows the notice for the given open type, and passes control back through a callback
 * held until Close.
 */
#include "app/startup/PermissionPopup.hpp"

#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/platform/DeviceInfo.hpp"
#include "engine/platform/Services.hpp"
#include "engine/ui/Text.hpp"

namespace zib {

void PermissionPopup::Open(OpenType openType, std::function<void()> callBack)
{
    m_callback = std::move(callBack);
    Show();
    const bool korean = engine::Services::GetDeviceInfo().SystemLanguage() == "Korean";
    if (i_txtTitle)
        i_txtTitle->SetText(korean ? TITLE_KO : "");
    if (i_txtInfo)
        i_txtInfo->SetText(!korean ? "" : openType == OpenType::ASK ? INFO_ASK_KO : INFO_END_KO);
    if (i_objButtonType_OK)
        i_objButtonType_OK->SetActive(openType == OpenType::ASK);
    if (i_objButtonType_Quit)
        i_objButtonType_Quit->SetActive(openType == OpenType::End);
}

void PermissionPopup::Close()
{
    // A second close finds the popup hidden and returns, so the callback does not run twice.
    if (!IsOpen())
        return;
    Hide();
    // Emptied before the call, so a callback that opens the popup again keeps the new one it
    // stores.
    std::function<void()> callback = std::exchange(m_callback, nullptr);
    if (callback)
        callback();
}

} // namespace zib
