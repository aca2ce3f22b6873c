/*
 * Compares the store, award, banner and settings screens with stored golden pictures, once per
 * language. The fixture's fake clock is in place before each test builds its harness, so anything
 * dated looks the same on every run. Each test sets the state a picture depends on, moves
 * simulated time by a fixed amount and then compares the last frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/item/Inventory.hpp"
#include "data/progress/AchievementManager.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/DateTime.hpp"
#include "engine/desktop/DesktopTestSupport.hpp"
#include "support/MainSceneHarness.hpp"
#include "ui/frame/PopupManager.hpp"
#include "ui/frame/ScreenFronts.hpp"
#include "ui/frame/TabManager.hpp"
#include "ui/popup/AwardReward.hpp"
#include "ui/popup/TopNotificationManager.hpp"
#include "ui/store/Store.hpp"
#include "ui/store/StoreTestSupport.hpp"

using namespace zib;
using storetest::SetCount;
using testsupport::MainSceneHarness;

namespace {

// The store, its purchase result and shortfall offer, the award popup, a top banner and the settings as a
// player sees them in the default 540x960 window, in a Latin, a Thai and a Japanese language.
class StoreGolden : public ::testing::TestWithParam<const char*> {
protected:
    // The language ends the name, as in store_boosts_Thai, so each one has its own picture.
    std::string Name(const char* screen) const { return std::string(screen) + "_" + GetParam(); }

    // One moment for every picture: the player's id and the sale windows come from the clock.
    engine::ScopedClock clock{std::make_shared<engine::FakeClock>(
        engine::DateTime(2027, 1, 4, 10, 0, 0, engine::DateTimeKind::Utc).Ticks())};
};

} // namespace

TEST_P(StoreGolden, TheStoreItsResultsAndOffer)
{
    MainSceneHarness h(MainSceneHarness::Options::GoldenWindow(GetParam()));
    ASSERT_TRUE(h.window);
    // Counts are set outright rather than added to, so the balances do not depend on what a new
    // player starts with.
    SetCount(ITEM_PREDEFINED_ID::COIN, 12500);
    SetCount(ITEM_PREDEFINED_ID::PEANUT, 4);
    Inventory::Instance().AddItem(ITEM_PREDEFINED_ID::U_BOOSTER, 2);
    TabManager* store = PopupManager::Find<TabManager>(PopupManager::Instance()->i_objStore);
    store->Open(Store::BOOSTER, true);
    // A fixed wait catches any opening movement at the same point each time.
    h.Advance(0.5);
    EXPECT_TRUE(desktoptest::MatchesGolden(h.window->lastFrame(), Name("store_boosts")));
    store->OpenTab(Store::ASSET);
    h.Advance(0.5);
    EXPECT_TRUE(desktoptest::MatchesGolden(h.window->lastFrame(), Name("store_packs")));
    store->OpenTab(Store::FREE_COIN);
    h.Advance(0.5);
    EXPECT_TRUE(desktoptest::MatchesGolden(h.window->lastFrame(), Name("store_freecoins")));
    store->OpenTab(Store::UPGRADE);
    h.Advance(0.5);
    EXPECT_TRUE(desktoptest::MatchesGolden(h.window->lastFrame(), Name("store_upgrades")));

    // A purchase: the jetpack's next level.
    auto buy = h.ui.Click("LobbyUI/Store/Upgrade/List/Content/Product3003/Buy");
    ASSERT_TRUE(buy) << buy;
    h.Advance(0.5);
    EXPECT_TRUE(desktoptest::MatchesGolden(h.window->lastFrame(), Name("store_purchase")));
    // The result popup has to be answered before the store beneath it can be used again.
    ASSERT_TRUE(h.ui.Click("PopupUI/Dialogs/ConfirmPopup/Panel/OK/OK"));

    // Short of coins for the next level: the pack offer.
    SetCount(ITEM_PREDEFINED_ID::COIN, 100);
    // With only 100 coins left, this click must lead to the offer instead of a purchase.
    auto shortfall = h.ui.Click("LobbyUI/Store/Upgrade/List/Content/Product3011/Buy");
    ASSERT_TRUE(shortfall) << shortfall;
    h.Advance(0.5);
    EXPECT_TRUE(desktoptest::MatchesGolden(h.window->lastFrame(), Name("store_notenough")));
}

TEST_P(StoreGolden, AnAwardABannerAndTheSettings)
{
    MainSceneHarness h(MainSceneHarness::Options::GoldenWindow(GetParam()));
    ASSERT_TRUE(h.window);
    const auto& awards = AchievementManager::Instance().AllAchievementList();
    ASSERT_FALSE(awards.empty());
    auto* award = PopupManager::Find<AwardReward>(PopupManager::Instance()->i_objAwardReward);
    // Opened directly with the first achievement's text and reward, so no progress has to be
    // played.
    award->Open(awards[0]->DisplayString(), 1, awards[0]->RewardItemID(), 10);
    h.Advance(0.5);
    EXPECT_TRUE(desktoptest::MatchesGolden(h.window->lastFrame(), Name("award")));
    // Closed so that it does not cover the banner in the next picture.
    award->Close();

    TopNotificationManager::Instance()->OnCompleteSubAchievement(*awards[0], 1);
    h.Advance(0.45);
    EXPECT_TRUE(desktoptest::MatchesGolden(h.window->lastFrame(), Name("banner")));
    // Leaves the banner time to go before the settings are pictured.
    h.Advance(4.0);

    // Found through the popup interface, since the test needs nothing but Open.
    PopupManager::Find<IPopupFront>(PopupManager::Instance()->i_objSetting)->Open();
    h.Advance(0.5);
    EXPECT_TRUE(desktoptest::MatchesGolden(h.window->lastFrame(), Name("settings")));
}

// Two tests in three languages make six runs: six pictures from the first test and three from the
// second, 27 in all.
INSTANTIATE_TEST_SUITE_P(Languages, StoreGolden, ::testing::Values("English", "Thai", "Japanese"));
