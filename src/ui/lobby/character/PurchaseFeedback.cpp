/*
 * Turns the outcome of a purchase into a popup or into analytics events. The two functions share
 * no state; the caller picks one by whether the purchase succeeded.
 */
#include "ui/lobby/character/PurchaseFeedback.hpp"

#include "data/hooks/IAnalyticsEvent.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "ui/frame/ConfirmPopup.hpp"
#include "ui/frame/PopupManager.hpp"
#include "ui/lobby/LobbyWidgetSupport.hpp"

namespace zib::PurchaseFeedback {

void ShowFailure(BUY_RESULT_TYPE result, int64_t price)
{
    // May be null, in which case the two plain notices are skipped; the offers for a missing
    // currency do not use it.
    ConfirmPopup* confirm = ConfirmPopup::Instance();
    switch (result) {
    case BUY_RESULT_TYPE::FAIL_INVALID_ARGUMENT:
        if (confirm)
            confirm->Open("", LobbyWidget::Phrase("NOTIGY_INAPP_PURCHASE_FAIL"), nullptr, ConfirmPopup::BUTTON_TYPE::OK);
        break;
    case BUY_RESULT_TYPE::FAIL_NOT_ENOUGH_COIN:
        PopupManager::OpenNotEnoughAsset(ITEM_PREDEFINED_ID::COIN, price, nullptr);
        break;
    case BUY_RESULT_TYPE::FAIL_NOT_ENOUGH_KEY:
        PopupManager::OpenNotEnoughAsset(ITEM_PREDEFINED_ID::PEANUT, price, nullptr);
        break;
    case BUY_RESULT_TYPE::FAIL_NEED_BASE_COSTUME:
        if (confirm)
            confirm->Open("Sorry", "Unlock base costume first", nullptr, ConfirmPopup::BUTTON_TYPE::OK);
        break;
    default:
        break;
    }
}

void ReportPurchase(std::string_view modelEvent, std::string_view firstEvent, const std::shared_ptr<PlayerPrefsInteger>& firstFlag)
{
    if (!modelEvent.empty())
        IAnalyticsEvent::Log(modelEvent);
    // With a stored value of 0 the first call logs firstEvent and stores 1, and later calls log
    // the model event alone. A null flag means no first-time event.
    if (firstFlag && firstFlag->Value() != 1) {
        IAnalyticsEvent::Log(firstEvent);
        firstFlag->SetValue(1);
    }
}

} // namespace zib::PurchaseFeedback
