// The store's tables and stored texts as they may arrive from a download or a
// snapshot: the product, mystery-box and free-coin tables through their
// readers, the economy check over any product rows, and the stored box queue.
// Whatever the text, nothing crashes, and what is accepted keeps its rules.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/table/CSV2Class.hpp"
#include "data/store/EarnCoinManager.hpp"
#include "data/content/ItemDataManager.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "data/store/MysteryBoxDataManager.hpp"
#include "data/store/MysteryBoxManager.hpp"
#include "data/store/ProductDataManager.hpp"
#include "data/check/StoreDataCheck.hpp"
#include "engine/core/Log.hpp"

namespace {

// Item table shared by the checks below. It holds U_BOOSTER and T_RANDOM_BOX because CheckProducts
// and CheckBoxes look those two up by id.
constexpr std::string_view kItems = "ID,StartingPointConsumeLimit,StartingPointDisplayOrder,Category,ConsumePlace\n"
                                    "PEANUT,,,GAME_CASH,\nCOIN,,,GAME_CASH,\nT_USE_RIDE,,,TICKET,\n"
                                    "T_RANDOM_BOX,,,TICKET,\nU_BOOSTER,,,UPGRADE,\nCOIN_2X_OBTAIN,,,STAT,\n";

// Text that SetData refuses ends the check, since only an accepted table owes the rules tested
// here.
void CheckProducts(std::string_view text)
{
    zib::ProductDataManager& products = zib::ProductDataManager::Instance();
    // The manager is a singleton that outlives one input, so rows left from the last input could
    // otherwise make a trap impossible to reproduce from its own text.
    products.DataClear();
    if (!products.SetData(text).ok())
        return;
    for (const auto& p : products.GetRunningProductList())
        if (!p->ItemData() || p->Count() < 0 || p->BonusCount() < 0)
            __builtin_trap();
    for (const auto& set : products.GetEventProductList()) {
        // The three lists are parallel: a set of 2 items needs exactly 2 counts and 2 bonus
        // counts, or reading them by one index would run past an end.
        const size_t n = set->ItemDataList().size();
        if (n == 0 || set->CountList().size() != n || set->BonusCountList().size() != n || set->Price() < 0)
            __builtin_trap();
    }
    // The result is dropped; the call is made only to see that it returns, and only when the table
    // sells U_BOOSTER.
    if (const auto& first = products.GetByItemID(static_cast<int32_t>(zib::ITEM_PREDEFINED_ID::U_BOOSTER)))
        (void)products.GetSuccessional(*first);
}

void CheckBoxes(std::string_view text)
{
    zib::CSV2Class<zib::MysteryBoxItemData> rows;
    if (!rows.Load(text).ok())
        return;
    (void)zib::StoreDataCheck::FindCurrencyGain(zib::CSV2Class<zib::ProductDataCSVRow>(), &rows);
    const int32_t box = static_cast<int32_t>(zib::ITEM_PREDEFINED_ID::T_RANDOM_BOX);
    zib::MysteryBoxDataManager& lotteries = zib::MysteryBoxDataManager::Instance();
    lotteries.DataClear(box);
    if (!lotteries.SetData(box, rows).ok())
        return;
    // An empty pick is accepted for either type. A reward that does come back must name an item
    // and must not take any away.
    for (int32_t type = 0; type < 2; ++type)
        if (auto reward = lotteries.PickReward(box, type))
            if (reward->ItemID == 0 || reward->ItemCount < 0)
                __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::Log::SetEnabled(false);
    // Loaded on the first input and kept for the later ones; without it the product and box checks
    // would mean little, so a failure traps.
    static const bool items = zib::ItemDataManager::Instance().SetData(kItems).ok();
    if (!items)
        __builtin_trap();
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    CheckProducts(text);
    zib::CSV2Class<zib::ProductDataCSVRow> productRows;
    // Reads the rows apart from ProductDataManager, so rows that the manager refuses still reach
    // the economy check.
    if (productRows.Load(text).ok())
        (void)zib::StoreDataCheck::FindCurrencyGain(productRows, nullptr);
    CheckBoxes(text);

    zib::CSV2Class<zib::EarnCoinData> offers;
    if (offers.Load(text).ok() && zib::EarnCoinManager::CheckRows(offers).ok())
        for (const zib::EarnCoinData& offer : offers.All())
            if (offer.ID.empty() || offer.ID.find(',') != std::string::npos ||
                !zib::EarnCoinManager::IsOpenableUri(offer.URI))
                __builtin_trap();

    // The stored queue: what reads back writes back the same, within the cap.
    auto queue = zib::MysteryBoxManager::Parse(text);
    if (queue.size() > zib::MysteryBoxManager::kMaxListedBoxes)
        __builtin_trap();
    // The input may be untidy, so it is not compared itself. Its first written form is the
    // reference, and one more read and write must reproduce it exactly.
    const std::string stored = zib::MysteryBoxManager::Serialize(queue);
    if (zib::MysteryBoxManager::Serialize(zib::MysteryBoxManager::Parse(stored)) != stored)
        __builtin_trap();
    return 0;
}
