/*
 * Fills and shows the reward popup, then closes it by timer or by tap. Open puts the screen up,
 * Init writes the texts and starts the countdown, and both ways of closing end in Close, which
 * runs the callback after hiding the popup.
 */
#include "ui/popup/AwardReward.hpp"

#include <utility>

#include "ui/popup/TopNotification.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/text/Format.hpp"
#include "library/localization/LocalizationManager.hpp"

namespace zib {

void AwardReward::Open(std::string_view strAwardName, int32_t nAwardType, int32_t nRewardItemID, int64_t lRewardCount,
                       ONCLOSE fnOnClose)
{
    m_fnOnClose = std::move(fnOnClose);
    // Read before Show, so a popup that is already up is not pushed twice; Close pops it once.
    const bool wasOpen = m_bOpened;
    Show();
    if (!wasOpen)
        PushSelf();
    Init(strAwardName, nAwardType, nRewardItemID, lRewardCount);
}

void AwardReward::Init(std::string_view strAwardName, int32_t nAwardType, int32_t nRewardItemID, int64_t lRewardCount)
{
    const LocalizationManager& phrases = LocalizationManager::Instance();
    if (i_txtAwardTitle)
        i_txtAwardTitle->SetText(phrases.GetText("UI", "AWARDS_TITLE"));
    if (i_txtAwardName)
        i_txtAwardName->SetText(strAwardName);
    static constexpr const char* kTiers[] = {"AWARDS_BRONZE", "AWARDS_SILVER", "AWARDS_GOLD"};
    if (i_txtAwardType && nAwardType >= 0 && nAwardType < 3)
        i_txtAwardType->SetText(phrases.GetText("UI", kTiers[nAwardType]));
    if (i_imgRewardIcon)
        i_imgRewardIcon->SetSprite(TopNotification::ItemIcon(nRewardItemID));
    if (i_txtRewardCount)
        i_txtRewardCount->SetText(engine::Format("x {0}", lRewardCount));
    if (i_txtOK)
        i_txtOK->SetText(phrases.GetText("UI", "EXIT_OK"));
    // Restarts the countdown, so a reopened popup gets its full time.
    StopRoutine("AutoClose");
    StartRoutine(AutoClose(), "AutoClose");
}

engine::Routine AwardReward::AutoClose()
{
    co_await engine::Seconds(kAutoCloseSeconds);
    Close();
}

void AwardReward::Close()
{
    // A second call, such as the timer after a tap, stops here.
    if (!m_bOpened)
        return;
    PopSelf();
    Hide();
    // Empties the member before the call, so a callback that reopens the popup can set a new one.
    if (ONCLOSE fn = std::exchange(m_fnOnClose, nullptr))
        fn();
}

} // namespace zib
