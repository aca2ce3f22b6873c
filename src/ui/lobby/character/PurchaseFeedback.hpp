#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/prefs/PlayerPrefsInteger.hpp"
#include "data/store/BuyResultType.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// What the character and wing tabs tell the player after a purchase that did not go through, and the
// analytics a purchase that did sends.
namespace PurchaseFeedback {

// A failed purchase of something priced `price`: the purchase-failed notice, the offer of the currency that
// fell short, or the notice that the base costume comes first. Other results show nothing.
void ShowFailure(BUY_RESULT_TYPE result, int64_t price);

// The purchase's own event (the model's file name), then `firstEvent` the first time only: the stored flag is
// set once it has gone out.
void ReportPurchase(std::string_view modelEvent, std::string_view firstEvent, const std::shared_ptr<PlayerPrefsInteger>& firstFlag);

} // namespace PurchaseFeedback

} // namespace zib
