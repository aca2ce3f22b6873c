/*
 * Copies the message into the entry as its own string, so the caller's view need not outlive the
 * call.
 */
#include "ui/popup/MessageBox.hpp"

#include "engine/ui/Text.hpp"

namespace zib {

std::unique_ptr<TopNotificationData> MessageBox::CreateTopNotificationData(std::string_view strMessage)
{
    return std::make_unique<TopNotificationData_MessageBox>(this, std::string(strMessage));
}

void MessageBox::SetData(const std::string& strMessage)
{
    if (i_txtMessage)
        i_txtMessage->SetText(strMessage);
}

} // namespace zib
