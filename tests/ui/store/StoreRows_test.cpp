/*
 * Drives the store's rows through a simulated main scene and checks what a purchase changes:
 * inventory counts, the message on screen, the back stack, analytics events and the row's own
 * look. A test builds a MainSceneHarness, seeds counts in the Inventory singleton, then buys by a
 * simulated click or by calling the row's handler directly. Some tests go through the real popups,
 * others lay rows out on a bare page of the lobby canvas, where the list component clones a
 * template into a holder. Steps within a test build on each other's balances, so their order
 * matters. The tests with sale windows install a fake clock before the harness and move it by
 * hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/constant/PlayerPrefsKey.hpp"
#include "data/item/Inventory.hpp"
#include "data/progress/MyInfo.hpp"
#include "data/store/EarnCoinManager.hpp"
#include "data/store/ProductDataManager.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/text/Format.hpp"
#include "library/localization/LocalizationManager.hpp"
#include "support/MainSceneHarness.hpp"
#include "ui/frame/PopupManager.hpp"
#include "ui/frame/ScreenFronts.hpp"
#include "ui/frame/UINode.hpp"
#include "ui/store/EarnCoinItem.hpp"
#include "ui/store/EarnCoinList.hpp"
#include "ui/store/EventProductItem.hpp"
#include "ui/store/EventProductList.hpp"
#include "ui/store/NotEnoughAsset.hpp"
#include "ui/store/RegularProductList.hpp"
#include "ui/store/SingleUseProductItem.hpp"
#include "ui/store/StoreScreens.hpp"
#include "ui/store/UpgradeProductItem.hpp"
#include "StoreTestSupport.hpp"

using namespace zib;
using namespace storetest;
using testsupport::MainSceneHarness;
using Names = std::vector<std::string>;

namespace {

constexpr const char* kStore = "PopupUI/Popups/StorePopup";
// Ends in a slash so that a row name can be appended directly, as in kRows + "Product111".
const std::string kRows = std::string(kStore) + "/Panel/List/Content/";

// Expected texts are looked up by phrase ID rather than written out, so a reworded translation
// does not break a test.
std::string Phrase(const char* id) { return LocalizationManager::Instance().GetText("UI", id); }

int64_t Count(ITEM_PREDEFINED_ID id) { return Inventory::Instance().GetItemCount(id); }

void OpenStorePopup()
{
    PopupManager::Find<IStorePopup>(PopupManager::Instance()->i_objStorePopup)->Open();
}

// Clicks a row's buy button of the store popup, scrolled into view first.
engine::UiCheck BuyInStorePopup(MainSceneHarness& h, const std::string& row)
{
    ShowRow(h, kRows + row);
    return h.ui.Click(kRows + row + "/Buy");
}

// Matches the full event name and counts repeats, so an expected 1 means logged exactly once, not
// merely present, and 0 means not logged.
int AnalyticsCount(MainSceneHarness& h, const std::string& name)
{
    int n = 0;
    for (const std::string& event : h.analytics->Events())
        n += event == name ? 1 : 0;
    return n;
}

} // namespace

// The balances carry through the test: 5,000 coins less 3,000 for Product111 leaves 2,000, which
// is what makes the next purchase fall short. Changing one price or count here shifts the numbers
// checked further down.
TEST(StoreRows, EveryPurchaseResultShowsOnScreenAndAFailureConsumesNothing)
{
    MainSceneHarness h;
    OpenStorePopup();
    ASSERT_TRUE(h.Shown(kStore));

    // Keys bought with coins: the success message, the price taken, the pack given.
    SetCount(ITEM_PREDEFINED_ID::COIN, 5000);
    // Starting from zero keys lets the pack's 3 be read as a plain total, and leaves too few for
    // the 20-key offer later on.
    SetCount(ITEM_PREDEFINED_ID::PEANUT, 0);
    auto buy = BuyInStorePopup(h, "Product111");
    ASSERT_TRUE(buy) << buy;
    EXPECT_EQ(*h.ui.PlainText(kConfirmText), Phrase("NOTIGY_INAPP_PURCHASE_SUCCESS"));
    EXPECT_EQ(Count(ITEM_PREDEFINED_ID::COIN), 2000);
    EXPECT_EQ(Count(ITEM_PREDEFINED_ID::PEANUT), 3);
    ASSERT_TRUE(h.ui.Click(kConfirmOK));

    // Short of coins: the offer of a key-priced coin pack, nothing spent.
    auto shortCoins = BuyInStorePopup(h, "Product112");
    // A click that finds its button counts as successful even when the purchase behind it is
    // refused, so the outcome has to be checked separately through counts and screens.
    ASSERT_TRUE(shortCoins) << shortCoins;
    ASSERT_TRUE(h.Shown(kNotEnough));
    EXPECT_EQ(*h.ui.PlainText(std::string(kNotEnough) + "/Panel/Ribbon/Title"), Phrase("NOTIFY_NOT_ENOUGH_ASSET_TITLE_COIN"));
    // 10,000 coins needed, 2,000 held: 8,000 short; the 11,500 pack covers it for 20 keys.
    EXPECT_EQ(*h.ui.PlainText(std::string(kNotEnough) + "/Panel/Description"),
              engine::Format(Phrase("NOTIFY_NOT_ENOUGH_ASSET_CONTENT_COIN"), int64_t{8000}, int64_t{11500}, int64_t{20}));
    EXPECT_EQ(Count(ITEM_PREDEFINED_ID::COIN), 2000);
    EXPECT_EQ(Count(ITEM_PREDEFINED_ID::PEANUT), 3);
    // The offer is stacked over the store popup instead of replacing it, so closing it returns the
    // player to the row they tapped.
    EXPECT_EQ(h.BackStack(), (Names{"Lobby", "StorePopup", "NotEnoughAsset"}));

    // The offer's pack costs 20 keys and 3 are held: refused, the offer closes and the key offer shows instead.
    auto refused = h.ui.Click(std::string(kNotEnough) + "/Panel/Buy");
    ASSERT_TRUE(refused) << refused;
    EXPECT_EQ(*h.ui.PlainText(std::string(kNotEnough) + "/Panel/Ribbon/Title"), Phrase("NOTIFY_NOT_ENOUGH_ASSET_TITLE_DIA"));
    EXPECT_EQ(Count(ITEM_PREDEFINED_ID::COIN), 2000);
    EXPECT_EQ(Count(ITEM_PREDEFINED_ID::PEANUT), 3);
    // The stack has the same three entries as before although a different offer is up: the coin
    // offer left before the key offer came. Were the first still underneath, the single back press
    // below would not reach the store popup.
    EXPECT_EQ(h.BackStack(), (Names{"Lobby", "StorePopup", "NotEnoughAsset"}));
    ASSERT_TRUE(h.ui.PressBack());
    EXPECT_EQ(h.BackStack(), (Names{"Lobby", "StorePopup"}));

    // A package already owned: the fail message, nothing spent.
    Inventory::Instance().AddEventProduct(1000004);
    // With 100 keys in hand a wrongly taken charge would show as a lower count.
    SetCount(ITEM_PREDEFINED_ID::PEANUT, 100);
    // The handler is called directly, so the check does not depend on the buy button being
    // reachable. The refused purchase also hides the row, which is checked last.
    auto* package = Find(kRows + "Package1000004")->GetComponent<EventProductItem>();
    package->OnClick_Purchase();
    EXPECT_EQ(*h.ui.PlainText(kConfirmText), Phrase("NOTIGY_INAPP_PURCHASE_FAIL"));
    EXPECT_EQ(Count(ITEM_PREDEFINED_ID::PEANUT), 100);
    EXPECT_FALSE(h.Shown(kRows + "Package1000004"));
}

// The callback receives 1 after a completed purchase and 0 otherwise. Results are collected in a
// vector and compared whole, so a second call for the same offer would fail the test as surely as
// a wrong value.
TEST(StoreRows, TheShortfallOfferBuysFirstAndReportsOKOnlyWhenThePackWasBought)
{
    MainSceneHarness h;
    auto* offer = PopupManager::Find<NotEnoughAsset>(PopupManager::Instance()->i_objNotEnoughAsset);
    std::vector<int32_t> results;
    auto record = [&](int32_t r) { results.push_back(r); };

    SetCount(ITEM_PREDEFINED_ID::COIN, 0);
    SetCount(ITEM_PREDEFINED_ID::PEANUT, 1);
    // A shortfall of 500 picks the 1,000-coin pack, which costs 2 keys. With 1 key held the
    // purchase is refused; with 10 held, further down, it leaves 8.
    offer->Open(ITEM_PREDEFINED_ID::COIN, 500, record);
    ASSERT_TRUE(h.Shown(kNotEnough));
    ASSERT_TRUE(h.ui.Click(std::string(kNotEnough) + "/Panel/Buy"));
    EXPECT_EQ(results, std::vector<int32_t>{0});
    EXPECT_EQ(Count(ITEM_PREDEFINED_ID::PEANUT), 1);

    // Cleared before the back press, not after it, so a callback fired by closing the leftover
    // offer would appear as an extra entry in the next comparison.
    results.clear();
    ASSERT_TRUE(h.ui.PressBack());
    SetCount(ITEM_PREDEFINED_ID::PEANUT, 10);
    offer->Open(ITEM_PREDEFINED_ID::COIN, 500, record);
    ASSERT_TRUE(h.ui.Click(std::string(kNotEnough) + "/Panel/Buy"));
    EXPECT_EQ(results, std::vector<int32_t>{1});
    EXPECT_EQ(Count(ITEM_PREDEFINED_ID::PEANUT), 8);
    EXPECT_EQ(Count(ITEM_PREDEFINED_ID::COIN), 1000);
    EXPECT_EQ(*h.ui.PlainText(kConfirmText), Phrase("NOTIGY_INAPP_PURCHASE_SUCCESS"));
    EXPECT_FALSE(h.Shown(kNotEnough));

    // No pack sells the currency: closed at once, the stack as it was, the callback told.
    results.clear();
    ASSERT_TRUE(h.ui.Click(kConfirmOK));
    // The callback still has to come when no offer can be shown, or a caller waiting for the
    // answer would never continue.
    offer->Open(ITEM_PREDEFINED_ID::T_USE_RIDE, 5, record);
    EXPECT_FALSE(h.Shown(kNotEnough));
    EXPECT_EQ(h.BackStack(), Names{"Lobby"});
    EXPECT_EQ(results, std::vector<int32_t>{0});
}

// A pack must give strictly more than the shortfall. The first test's Product111 gives 3 keys, so
// a shortfall of 3 passes over it and picks 112. When no pack is large enough the largest is
// offered, even though it does not cover the need.
TEST(StoreRows, TheOfferedPackIsTheSmallestAboveTheShortfallElseTheLargestEarlierOnATie)
{
    MainSceneHarness h;
    // Boundary cases: 999 and 1,000 fall on either side of the first coin pack's amount, INT64_MAX
    // must fall back to the largest pack without overflowing, and zero or a negative shortfall
    // yields the smallest pack.
    struct Case {
        ITEM_PREDEFINED_ID currency;
        int64_t shortfall;
        int32_t pack;
    } cases[] = {
        {ITEM_PREDEFINED_ID::COIN, 999, 101},    {ITEM_PREDEFINED_ID::COIN, 1000, 102},
        {ITEM_PREDEFINED_ID::COIN, 3300, 103},   {ITEM_PREDEFINED_ID::COIN, 36000, 104},
        {ITEM_PREDEFINED_ID::COIN, INT64_MAX, 104}, {ITEM_PREDEFINED_ID::COIN, 0, 101},
        {ITEM_PREDEFINED_ID::COIN, -50, 101},    {ITEM_PREDEFINED_ID::PEANUT, 3, 112},
        {ITEM_PREDEFINED_ID::PEANUT, 124, 114},  {ITEM_PREDEFINED_ID::PEANUT, 200, 114},
    };
    for (const Case& c : cases) {
        auto pack = NotEnoughAsset::GetAssetProduct(c.currency, c.shortfall);
        // Stops before the dereference below; the shortfall in the message identifies the failing
        // case.
        ASSERT_TRUE(pack) << c.shortfall;
        EXPECT_EQ(pack->ID(), c.pack) << c.shortfall;
    }
    // A currency that no pack sells gives an empty result, so callers must test it before reading
    // an ID.
    EXPECT_FALSE(NotEnoughAsset::GetAssetProduct(ITEM_PREDEFINED_ID::T_USE_RIDE, 1));

    // Packs of equal amounts: the first in the table wins, for the smallest and for the largest.
    ProductDataManager& products = ProductDataManager::Instance();
    // GetAssetProduct reads this shared table, so it is emptied first to leave just the five rows
    // below competing.
    products.DataClear();
    ASSERT_TRUE(products.SetData("ID,PrerequisiteItemID,PrerequisiteItemCount,ItemID,Count,BonusCount,Price,PaymentType,IconID,ExpireTime\n"
                                 "7,,0,COIN,100,0,1,PEANUT,7,0\n"
                                 "5,,0,COIN,150,0,2,PEANUT,5,0\n"
                                 "6,,0,COIN,100,50,3,PEANUT,6,0\n"
                                 "8,,0,COIN,500,0,4,PEANUT,8,0\n"
                                 "9,,0,COIN,400,100,5,PEANUT,9,0\n")
                    .ok());
    // A pack's amount is Count plus BonusCount. Product 7 gives exactly 100, which is not above
    // the shortfall; 5 gives 150 and 6 gives 100 + 50 = 150, so they tie and the earlier row, 5,
    // is chosen.
    EXPECT_EQ(NotEnoughAsset::GetAssetProduct(ITEM_PREDEFINED_ID::COIN, 100)->ID(), 5);
    // Nothing exceeds 1,000, so the largest is taken: 8 gives 500 and 9 gives 400 + 100 = 500, and
    // the earlier row, 8, is chosen.
    EXPECT_EQ(NotEnoughAsset::GetAssetProduct(ITEM_PREDEFINED_ID::COIN, 1000)->ID(), 8);
}

// Two things are recorded per purchase: a running count, which keeps rising, and an event named
// after that count, which stops after the fifth. The sixth purchase separates the two.
TEST(StoreRows, PurchasesAreCountedAtTheirMilestonesAndShowingARowCountsNothing)
{
    MainSceneHarness h;
    SetCount(ITEM_PREDEFINED_ID::COIN, 2'000'000);
    // Ride tickets through the ride-ticket popup (it sells the first ticket product).
    auto* rides = PopupManager::Find<IPopupFront>(PopupManager::Instance()->i_objVehiclePopup);
    rides->Open();
    const std::string buyRide = "PopupUI/Popups/VehiclePopup/Panel/Buy";
    for (int i = 1; i <= 6; ++i) {
        ASSERT_TRUE(h.ui.Click(buyRide)) << i;
        // The success message has to be dismissed before the next round can click the buy button
        // again.
        ASSERT_TRUE(h.ui.Click(kConfirmOK)) << i;
    }
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(AnalyticsCount(h, "Buy_Item1_" + std::to_string(i)), 1) << i;
    EXPECT_EQ(AnalyticsCount(h, "Buy_Item1_6"), 0);
    EXPECT_EQ(MyInfo::Instance().m_pplFirbase_BuyWingItemCnt->Value(), 6);
    rides->Open();
    // Switching the popup off and on enables its row again with no purchase made. If the count
    // were raised while a row is being set up, it would exceed 6 here.
    PopupManager::Instance()->i_objVehiclePopup->SetActive(false);
    PopupManager::Instance()->i_objVehiclePopup->SetActive(true);
    EXPECT_EQ(MyInfo::Instance().m_pplFirbase_BuyWingItemCnt->Value(), 6);
    EXPECT_EQ(*h.ui.PlainText("PopupUI/Popups/VehiclePopup/Panel/Tickets/Count"), "6");
}

namespace {

// The rows of one category on a page of the lobby canvas, as a store tab lays them out.
struct RowPage {
    GameObject* holder = nullptr;
    RegularProductList* list = nullptr;
};

// The template hangs under the root, not under the holder, so the holder's child count is the
// number of rows. The template must be assigned before SetData, which builds the rows from it.
RowPage MakePage(MainSceneHarness& h, GameObject* (*rowTemplate)(GameObject*), ITEM_CATEGORY_TYPE type)
{
    RowPage page;
    GameObject* root = UINode::Node(h.nodes.ui.lobbyCanvas, "RowsTest", engine::UiRect::Stretched());
    page.holder = UINode::Node(root, "Holder", engine::UiRect::Stretched());
    page.list = root->AddComponent<RegularProductList>();
    page.list->i_objSource_ProductItem = rowTemplate(root);
    page.list->SetData(page.holder->transform(), type);
    h.Frames(1);
    return page;
}

// Lit segments are the active children of the gauge holder, so the number returned should equal
// the level shown.
int LitSegments(const UpgradeProductItem& row)
{
    int lit = 0;
    for (int i = 0; i < row.i_tfmGageHolder->childCount(); ++i)
        lit += row.i_tfmGageHolder->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
    return lit;
}

} // namespace

// The product behind an upgrade row changes as levels are bought, while the item it upgrades must
// not. After the sixth level the next product in the table belongs to another item, and a row that
// simply advanced would start selling that one.
TEST(StoreRows, AnUpgradeRowClimbsItsOwnItemsLevelsToFullAndCountsEachPurchase)
{
    MainSceneHarness h;
    SetCount(ITEM_PREDEFINED_ID::COIN, 10'000'000);
    RowPage page = MakePage(h, &StoreRows::Upgrade, ITEM_CATEGORY_TYPE::UPGRADE);
    ASSERT_EQ(page.holder->transform()->childCount(), 5);
    // The first row sells the jetpack's levels; the next item's first level (3011) follows 3006 in the table.
    auto* row = page.holder->transform()->GetChild(0)->gameObject()->GetComponent<UpgradeProductItem>();
    // Item and name are taken before the first purchase and compared after each one, so a slip
    // onto a neighbouring item shows at the level where it happens.
    const int32_t item = row->m_objProductData->ItemData()->ID;
    const std::string name = row->i_txtName->text();
    for (int level = 1; level <= 6; ++level) {
        row->OnClick_Purchase();
        EXPECT_EQ(Count(static_cast<ITEM_PREDEFINED_ID>(item)), level);
        EXPECT_EQ(LitSegments(*row), level);
        EXPECT_EQ(row->m_objProductData->ItemData()->ID, item) << level;
        EXPECT_EQ(row->i_txtName->text(), name);
        // At level 6 the full mark replaces both the button and the price; at levels 1 to 5 it is
        // the other way round.
        EXPECT_EQ(row->i_objFull->activeSelf(), level == 6);
        EXPECT_EQ(row->i_btnPurchase->gameObject()->activeSelf(), level < 6);
        EXPECT_EQ(row->i_txtPrice->gameObject()->activeSelf(), level < 6);
    }
    // Six upgrades: the events of 1, 2, 3, 4 and 6, and none for 5.
    for (int n : {1, 2, 3, 4, 6})
        EXPECT_EQ(AnalyticsCount(h, "Upgrade_" + std::to_string(n)), 1) << n;
    EXPECT_EQ(AnalyticsCount(h, "Upgrade_5"), 0);
    // A tap on the full row (queued before it turned full) buys nothing more.
    const int64_t coins = Count(ITEM_PREDEFINED_ID::COIN);
    row->OnClick_Purchase();
    EXPECT_EQ(Count(static_cast<ITEM_PREDEFINED_ID>(item)), 6);
    EXPECT_EQ(Count(ITEM_PREDEFINED_ID::COIN), coins);
    EXPECT_EQ(MyInfo::Instance().m_pplFirbase_BuyUpgradeCnt->Value(), 6);
}

TEST(StoreRows, AStoredUpgradeLevelPastTheTopShowsFull)
{
    MainSceneHarness h;
    RowPage page = MakePage(h, &StoreRows::Upgrade, ITEM_CATEGORY_TYPE::UPGRADE);
    auto* row = page.holder->transform()->GetChild(0)->gameObject()->GetComponent<UpgradeProductItem>();
    // Adds 40 to an item whose gauge has six segments, as a damaged or outdated save might hold.
    Inventory::Instance().AddItem(row->m_objProductData->ItemData()->ID, 40);
    // Setting the same product again makes the row work out its look from the stored count. It has
    // to treat anything past the top as full and keep the lit segments at 6.
    row->SetData(row->m_objProductData);
    EXPECT_TRUE(row->i_objFull->activeSelf());
    EXPECT_FALSE(row->i_btnPurchase->gameObject()->activeSelf());
    EXPECT_EQ(LitSegments(*row), 6);
}

// What the state line says depends on the item: ride tickets and random boxes show a fixed
// description, while the head start shows how many are left.
TEST(StoreRows, ASingleUseRowFollowsTheCountAsItemsAreBoughtOrUsed)
{
    MainSceneHarness h;
    RowPage page = MakePage(h, &StoreRows::SingleUse, ITEM_CATEGORY_TYPE::TICKET);
    SingleUseProductItem* headStart = nullptr;
    for (int i = 0; i < page.holder->transform()->childCount(); ++i) {
        auto* row = page.holder->transform()->GetChild(i)->gameObject()->GetComponent<SingleUseProductItem>();
        const int32_t id = row->m_objProductData->ItemData()->ID;
        if (id == static_cast<int32_t>(ITEM_PREDEFINED_ID::T_USE_RIDE)) {
            EXPECT_EQ(row->i_txtState->text(), Phrase("SHOP_ITEM_DESCRIPTION_WING"));
        }
        if (id == static_cast<int32_t>(ITEM_PREDEFINED_ID::T_RANDOM_BOX)) {
            EXPECT_EQ(row->i_txtState->text(), Phrase("SHOP_ITEM_DESCRIPTION_RANDOM_BOX"));
        }
        // Keeps the first matching row, in case several products sell the same item.
        if (id == static_cast<int32_t>(ITEM_PREDEFINED_ID::T_MEGA_HEAD_START) && !headStart)
            headStart = row;
    }
    ASSERT_NE(headStart, nullptr);
    const std::string remain = Phrase("SHOP_ITEM_DESCRIPTION_REMAIN_COUNT");
    EXPECT_EQ(headStart->i_txtState->text(), engine::Format(remain, int64_t{0}));
    // The row is not set up again between these steps, so the new text can come only from the row
    // reacting to the inventory change: 0, then 3, then 2 after one is used.
    Inventory::Instance().AddItem(ITEM_PREDEFINED_ID::T_MEGA_HEAD_START, 3);
    EXPECT_EQ(headStart->i_txtState->text(), engine::Format(remain, int64_t{3}));
    Inventory::Instance().ConsumeItem(ITEM_PREDEFINED_ID::T_MEGA_HEAD_START);
    EXPECT_EQ(headStart->i_txtState->text(), engine::Format(remain, int64_t{2}));
    // A destroyed row hears nothing more.
    engine::Destroy(headStart->gameObject());
    h.Frames(1);
    // There is nothing to compare here: the check is that changing the count after the row has
    // gone does not reach the destroyed object.
    Inventory::Instance().AddItem(ITEM_PREDEFINED_ID::T_MEGA_HEAD_START, 1);
}

TEST(StoreRows, AnEventPackageCountsDownItsWindowAndHidesWhenItCloses)
{
    auto clock = std::make_shared<engine::FakeClock>(engine::DateTime(2027, 1, 4, 10, 0, 0, engine::DateTimeKind::Utc).Ticks());
    // Installed before the harness and the list, so the sale window's start is taken from the fake
    // clock. Being declared earlier, it also outlives the harness when the test ends.
    engine::ScopedClock scoped(clock);
    MainSceneHarness h;
    GameObject* root = UINode::Node(h.nodes.ui.lobbyCanvas, "EventsTest", engine::UiRect::Stretched());
    GameObject* holder = UINode::Node(root, "Holder", engine::UiRect::Stretched());
    auto* list = root->AddComponent<EventProductList>();
    list->i_objSource_EventProductItem = StoreRows::EventPackage(root);
    list->SetData(holder->transform());
    auto row = [&](int id) { return holder->transform()->Find("Package" + std::to_string(id))->gameObject(); };
    auto text = [&](int id) { return row(id)->GetComponent<EventProductItem>()->i_txtTime->text(); };
    // 1000004 has no window: no time panel, and it stays.
    EXPECT_FALSE(row(1000004)->GetComponent<EventProductItem>()->i_objTime->activeSelf());
    // 1000001: 4,320 minutes = 3 days.
    EXPECT_EQ(text(1000001), "3D 0H");

    // 3 days 5 hours 10 minutes 20 seconds left on a 7-day package: "3D 5H", and the next change 621 s later.
    const double elapsed = 7 * 86400.0 - (3 * 86400 + 5 * 3600 + 10 * 60 + 20);
    clock->AdvanceSeconds(elapsed);
    // Enabling the row again makes it work out its text at once instead of at its next scheduled
    // step.
    row(1000002)->SetActive(false);
    row(1000002)->SetActive(true);
    EXPECT_EQ(text(1000002), "3D 5H");
    // Long waits in quarter-second frames: the countdown waits on the game clock, whatever the frame step.
    h.SetFrameSeconds(0.25);
    clock->AdvanceSeconds(620);
    // The fake clock and the frames are moved separately. After 619.5 s of frames the step due at
    // 621 s has not come; the further 1.5 s below reaches it, and by then the clock reads 622 s,
    // leaving 3 days 4 h 59 min 58 s.
    h.Advance(620.0 - 0.5);
    EXPECT_EQ(text(1000002), "3D 5H");
    clock->AdvanceSeconds(2);
    h.Advance(1.5);
    EXPECT_EQ(text(1000002), "3D 4H");

    // Exactly one hour left reads in hours, never "0M 0S".
    double next = 0;
    EXPECT_EQ(EventProductItem::RemainTimeText(engine::TimeSpan::FromHours(1), next), "0D 1H");
    EXPECT_EQ(next, 1.0);
    EXPECT_EQ(EventProductItem::RemainTimeText(engine::TimeSpan::FromSeconds(59 * 60 + 59), next), "59M 59S");
    EXPECT_EQ(next, 1.0);
    EXPECT_EQ(EventProductItem::RemainTimeText(engine::TimeSpan::FromSeconds(3 * 86400 + 5 * 3600 + 620), next), "3D 5H");
    EXPECT_EQ(next, 621.0);

    // The 3-day window has closed: its row hid itself at its next step.
    EXPECT_FALSE(row(1000001)->activeSelf());
    // The 7-day window closes between two steps hours apart: the row still shows, and a tap then sells nothing.
    ASSERT_TRUE(row(1000002)->activeSelf());
    // No frames are run after this jump, so the row has had no step in which to notice the closed
    // window. The purchase has to check the time itself.
    clock->AdvanceSeconds(4 * 86400.0);
    auto* late = row(1000002)->GetComponent<EventProductItem>();
    // Plenty of coins, so the refusal cannot come from a lack of money and a wrong charge would
    // show.
    SetCount(ITEM_PREDEFINED_ID::COIN, 100000);
    EXPECT_TRUE(late->IsSoldOut());
    late->OnClick_Purchase();
    EXPECT_EQ(Count(ITEM_PREDEFINED_ID::COIN), 100000);
    EXPECT_FALSE(row(1000002)->activeSelf());
    EXPECT_FALSE(Inventory::Instance().HasEventProduct(1000002));
    EXPECT_EQ(*h.ui.PlainText(kConfirmText), Phrase("NOTIGY_INAPP_PURCHASE_FAIL"));
}

TEST(StoreRows, TheSaleWindowStartsAgainWhenItsStoredDateIsGoneAndNeverOutlastsItsLength)
{
    auto clock = std::make_shared<engine::FakeClock>(engine::DateTime(2027, 1, 4, 10, 0, 0, engine::DateTimeKind::Utc).Ticks());
    engine::ScopedClock scoped(clock);
    MainSceneHarness h;
    // Each call makes a separate root and list, standing for the store being built again later,
    // and returns the 3-day package's row. The stored start date is what the builds share.
    auto build = [&](const char* name) {
        GameObject* root = UINode::Node(h.nodes.ui.lobbyCanvas, name, engine::UiRect::Stretched());
        GameObject* holder = UINode::Node(root, "Holder", engine::UiRect::Stretched());
        auto* list = root->AddComponent<EventProductList>();
        list->i_objSource_EventProductItem = StoreRows::EventPackage(root);
        list->SetData(holder->transform());
        return holder->transform()->Find("Package1000001")->gameObject();
    };
    build("First");
    clock->AdvanceSeconds(4 * 86400.0);
    // Four days have passed since the first build stored its start, so a three-day window is over
    // and the new row comes up hidden.
    EXPECT_FALSE(build("Second")->activeSelf());
    engine::KeyValueStore::Main().DeleteKey(std::string(PlayerPrefsKey::EVENT_PRODUCT_REGISTER_DATETIME));
    GameObject* fresh = build("Third");
    EXPECT_TRUE(fresh->activeSelf());
    EXPECT_EQ(fresh->GetComponent<EventProductItem>()->i_txtTime->text(), "3D 0H");
    // A stored start in the future (the clock set back) gives at most the package's own length.
    engine::KeyValueStore::Main().DeleteKey(std::string(PlayerPrefsKey::EVENT_PRODUCT_REGISTER_DATETIME));
    clock->AdvanceSeconds(30 * 86400.0);
    build("Fourth");
    // The fourth build stored a start that now lies 30 days ahead. Subtracting dates alone would
    // leave 33 days to run; the row must cap that at the package's 3.
    clock->AdvanceSeconds(-30 * 86400.0);
    EXPECT_EQ(build("Fifth")->GetComponent<EventProductItem>()->i_txtTime->text(), "3D 0H");
}

// Granting gives the reward, opens the offer's address, marks the offer as taken and removes its
// row. All of it has to be finished within the first tap, since a second can arrive in the same
// frame.
TEST(StoreRows, AFreeCoinOfferIsGrantedOnceHoweverManyTapsComeAndItsRowGoes)
{
    MainSceneHarness h;
    GameObject* root = UINode::Node(h.nodes.ui.lobbyCanvas, "OffersTest", engine::UiRect::Stretched());
    GameObject* holder = UINode::Node(root, "Holder", engine::UiRect::Stretched());
    auto* list = root->AddComponent<EarnCoinList>();
    list->i_objItemSource = StoreRows::FreeCoin(root);
    list->SetData(holder->transform());
    ASSERT_GT(holder->transform()->childCount(), 0);
    const int rows = holder->transform()->childCount();
    auto* offer = holder->transform()->GetChild(0)->gameObject()->GetComponent<EarnCoinItem>();
    // Copied by value because the row is removed by the tap, while the reward count, address and
    // ID are still needed afterwards.
    const EarnCoinData data = offer->m_objData;
    const auto item = static_cast<ITEM_PREDEFINED_ID>(*EarnCoinManager::RewardItem(data));
    const int64_t before = Count(item);
    // Two taps in one frame.
    offer->OnClick();
    offer->OnClick();
    EXPECT_EQ(Count(item), before + data.RewardItemCount);
    EXPECT_EQ(holder->transform()->childCount(), rows - 1);
    // Comparing the whole list also proves that the address was opened once, not twice.
    EXPECT_EQ(h.urls->Asked(), std::vector<std::string>{data.URI});
    EXPECT_TRUE(EarnCoinManager::Instance().IsAlreadyGet(data.ID));
    // A list built again does not offer it.
    GameObject* again = UINode::Node(root, "Again", engine::UiRect::Stretched());
    // Building into a fresh holder shows that the taken offer is left out by the stored mark, not
    // merely because its old row was removed.
    list->SetData(again->transform());
    EXPECT_EQ(again->transform()->childCount(), rows - 1);
}
