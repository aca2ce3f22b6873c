/*
 * Fills the reward popup with an item and its count and closes it after a delay, unless something
 * closes it sooner. Open stores the callback and starts the timer; the timer and the tap both end
 * in Close, which hands the callback out.
 */
#include "ui/frame/ADRewardPopup.hpp"

#include <utility>

#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/text/Format.hpp"
#include "library/localization/LocalizationManager.hpp"
#include "run/resources/ResourceManager.hpp"

namespace zib {

void ADRewardPopup::Open(int32_t nRewardItemID, int64_t nRewardCount, ONCLOSE fnOnClose)
{
    m_fnOnClose = std::move(fnOnClose);
    UIScreen::Open();
    const LocalizationManager& phrases = LocalizationManager::Instance();
    if (i_txtAwardName)
        i_txtAwardName->SetText(engine::Format(phrases.GetText("UI", "ADS_REWARD_TEXT"), nRewardCount));
    if (i_imgRewardIcon)
        i_imgRewardIcon->SetSprite(ResourceManager::Instance().GetIcon(nRewardItemID));
    if (i_txtRewardCount)
        i_txtRewardCount->SetText(engine::Format("x {0}", nRewardCount));
    if (i_txtOK)
        i_txtOK->SetText(phrases.GetText("UI", "BUTTON_CONFIRM"));
    // Without the stop, a wait left from an earlier Open could close the newly opened popup too
    // soon.
    StopRoutine("AutoClose");
    StartRoutine(AutoClose(), "AutoClose");
}

engine::Routine ADRewardPopup::AutoClose()
{
    co_await engine::Seconds(kAutoCloseSeconds);
    Close();
}

void ADRewardPopup::Close()
{
    if (!PopAndHide())
        return;
    // Emptied before the call, so a callback that opens this popup again can store a new one
    // without losing it.
    ONCLOSE fn = std::exchange(m_fnOnClose, nullptr);
    if (fn)
        fn();
}

} // namespace zib
