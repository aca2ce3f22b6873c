#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/item/Inventory.hpp"
#include "data/content/ToyDataManager.hpp"
#include "data/item/ToyInventory.hpp"
#include "data/progress/MyInfo.hpp"
#include "data/run/GameDataManager.hpp"
#include "data/store/ProductDataManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "library/localization/LocalizationManager.hpp"
#include "support/MainSceneHarness.hpp"
#include "ui/frame/PopupManager.hpp"
#include "ui/frame/ScreenFronts.hpp"
#include "ui/frame/TabManager.hpp"
#include "ui/frame/UIManager.hpp"
#include "ui/store/DoubleCoinPopup.hpp"
#include "ui/store/Store.hpp"
#include "ui/store/TabBooster.hpp"
#include "ui/store/ToyProductItem.hpp"
#include "StoreTestSupport.hpp"

using namespace zib;
using namespace storetest;
using testsupport::MainSceneHarness;
using Names = std::vector<std::string>;

namespace {

constexpr const char* kStore = "LobbyUI/Store";
const std::string kBoosterRows = std::string(kStore) + "/Booster/List/Content";

std::string Phrase(const char* id) { return LocalizationManager::Instance().GetText("UI", id); }

// Returns a reference, so the store screen and its TabManager must exist in the scene: the lookup
// is dereferenced unchecked.
TabManager& StoreTabs() { return *PopupManager::Find<TabManager>(PopupManager::Instance()->i_objStore); }

// Collects the direct children as pointers, so two equal sets mean that the very same row objects
// are still there, which equal sizes alone would not prove.
std::set<GameObject*> Rows(const std::string& path)
{
    std::set<GameObject*> rows;
    engine::Transform* content = Find(path)->transform();
    for (int i = 0; i < content->childCount(); ++i)
        rows.insert(content->GetChild(i)->gameObject());
    return rows;
}

TabBooster& Booster() { return *Find(std::string(kStore) + "/Booster")->GetComponent<TabBooster>(); }

// Looks the row up afresh on each call, because switching sub-pages replaces the row objects. The
// ID is character and costume, so "3_1" is costume 1 of character 3.
ToyProductItem& Toy(const char* id) { return *Find(kBoosterRows + "/Toy" + id)->GetComponent<ToyProductItem>(); }

} // namespace

TEST(StoreTabs, TheTabBarSwitchesPagesAndTheBackKeyLeavesTheStore)
{
    MainSceneHarness h;
    StoreTabs().Open(Store::ASSET, true);
    h.Frames(1);
    EXPECT_EQ(h.BackStack(), (Names{"Lobby", "Store"}));
    EXPECT_TRUE(h.Shown(std::string(kStore) + "/Asset"));
    EXPECT_FALSE(h.Shown(std::string(kStore) + "/Booster"));
    EXPECT_TRUE(h.Shown(std::string(kStore) + "/Tabs/AssetTab/Selected"));
    // Asset is already open and comes last, so each click is a real switch. A selected tab cannot
    // be clicked, so starting with Asset would fail.
    for (const char* tab : {"BoosterTab", "FreeCoinTab", "UpgradeTab", "AssetTab"}) {
        auto click = h.ui.Click(std::string(kStore) + "/Tabs/" + tab);
        ASSERT_TRUE(click) << click;
        // Drops the three letters of "Tab" to get the page's name: "BoosterTab" gives "Booster".
        const std::string page = std::string(tab).substr(0, std::string(tab).size() - 3);
        EXPECT_TRUE(h.Shown(std::string(kStore) + "/" + page)) << tab;
        EXPECT_TRUE(h.Shown(std::string(kStore) + "/Tabs/" + tab + "/Selected")) << tab;
        EXPECT_FALSE(*h.ui.Interactable(std::string(kStore) + "/Tabs/" + tab)) << tab;
    }
    EXPECT_GT(Rows(std::string(kStore) + "/Asset/List/Content").size(), 8u);
    // One press is enough after four tab switches, so switching tabs must not add entries to the
    // back stack.
    ASSERT_TRUE(h.ui.PressBack());
    EXPECT_EQ(h.BackStack(), Names{"Lobby"});
    EXPECT_FALSE(h.Shown(kStore));
}

// The page keeps its rows while it stays on the items, and builds new ones when the sub-page
// changes or when it is reopened from the upgrades.
TEST(StoreTabs, TheBoostsPageKeepsItsRowsOnReopeningAndRebuildsThemOnASubPageSwitch)
{
    MainSceneHarness h;
    StoreTabs().Open(Store::BOOSTER, true);
    const std::set<GameObject*> first = Rows(kBoosterRows);
    // Single-use items and the four toys.
    EXPECT_EQ(first.size(), ProductDataManager::Instance().GetList(ITEM_CATEGORY_TYPE::TICKET).size() + 4);
    EXPECT_EQ(*h.ui.PlainText(std::string(kStore) + "/Booster/SubTab/Description"), Phrase("BOOSTS_USE_ITEM"));
    StoreTabs().OpenTab(Store::ASSET);
    StoreTabs().OpenTab(Store::BOOSTER);
    // The same objects, not just the same number: leaving for another tab and returning must not
    // rebuild the list.
    EXPECT_EQ(Rows(kBoosterRows), first);

    auto right = h.ui.Click(std::string(kStore) + "/Booster/SubTab/Right");
    ASSERT_TRUE(right) << right;
    h.Frames(1);
    EXPECT_EQ(Booster().currentTab, TabBooster::TAB_TYPE::UPGRADE);
    EXPECT_EQ(*h.ui.PlainText(std::string(kStore) + "/Booster/SubTab/Description"), Phrase("BOOSTS_UPGRADES"));
    EXPECT_EQ(Rows(kBoosterRows).size(), 5u);
    // Right again on the upgrades changes nothing.
    const std::set<GameObject*> upgrades = Rows(kBoosterRows);
    // True moves right, towards the upgrades, and false moves left. At the right end the call has
    // to do nothing, not even rebuild the same rows.
    Booster().ChangeTab(true);
    EXPECT_EQ(Rows(kBoosterRows), upgrades);
    // Reopened on the upgrades: back on the items, rebuilt.
    StoreTabs().OpenTab(Store::ASSET);
    StoreTabs().OpenTab(Store::BOOSTER);
    EXPECT_EQ(Booster().currentTab, TabBooster::TAB_TYPE::ITEM);
    const std::set<GameObject*> again = Rows(kBoosterRows);
    // Equal in number to the first set but sharing no object with it, which shows that the items
    // were built anew and not brought back.
    EXPECT_EQ(again.size(), first.size());
    for (GameObject* row : again)
        EXPECT_EQ(first.count(row), 0u);
}

// Toys go through the page's OnPurchaseToy, which has to settle ownership, the required base and
// the balance before anything is charged. The steps share one inventory, so the toy bought midway
// is the one owned later.
TEST(StoreTabs, ToysAreBoughtOnceNeedTheirBaseAndTheOneInUseShowsItsBadge)
{
    MainSceneHarness h;
    StoreTabs().Open(Store::BOOSTER, true);
    h.Frames(1);
    // The base toy is owned and in use from the start; the others are for sale.
    EXPECT_TRUE(h.Shown(kBoosterRows + "/Toy0_0/Equip"));
    EXPECT_TRUE(h.Shown(kBoosterRows + "/Toy1_0/Buy"));

    // Short of coins: the offer, nothing spent.
    SetCount(ITEM_PREDEFINED_ID::COIN, 100);
    // Calls the page's purchase method directly with the row, so it does not have to be scrolled
    // into view first.
    Booster().OnPurchaseToy(&Toy("1_0"));
    EXPECT_TRUE(h.Shown(kNotEnough));
    EXPECT_EQ(Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::COIN), 100);
    ASSERT_TRUE(h.ui.PressBack());

    // Bought: in use at once, the previous toy offers select, the success message, the first-purchase event.
    SetCount(ITEM_PREDEFINED_ID::COIN, 10000);
    ShowRow(h, kBoosterRows + "/Toy1_0");
    auto buy = h.ui.Click(kBoosterRows + "/Toy1_0/Buy");
    ASSERT_TRUE(buy) << buy;
    EXPECT_EQ(*h.ui.PlainText(kConfirmText), Phrase("NOTIGY_INAPP_PURCHASE_SUCCESS"));
    // The toy costs 6,000, so 10,000 coins leave 4,000. The same 4,000 is expected after the
    // repeated purchase below.
    EXPECT_EQ(Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::COIN), 4000);
    EXPECT_TRUE(h.Shown(kBoosterRows + "/Toy1_0/Equip"));
    EXPECT_TRUE(h.Shown(kBoosterRows + "/Toy0_0/Select"));
    EXPECT_TRUE(h.Shown(kBoosterRows + "/Toy2_0/Buy"));
    EXPECT_EQ(MyInfo::Instance().CurrentToyCharacterID(), 1);
    ASSERT_TRUE(h.ui.Click(kConfirmOK));

    // Owned already: nothing is charged.
    Booster().OnPurchaseToy(&Toy("1_0"));
    EXPECT_EQ(Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::COIN), 4000);

    // A toy that needs its base, without the base: "Sorry", nothing changed.
    ASSERT_TRUE(ToyDataManager::Instance()
                    .SetData("CharacterID,CostumeID,PrefabGameModelFile,PaymentType,Price,NeedBaseCostume\n"
                             "0,0,Hamster_0_0,COIN,0,0\n1,0,Hamster_1_0,COIN,6000,0\n2,0,Hamster_2_0,PEANUT,25,0\n"
                             "3,0,Hamster_2_0,PEANUT,25,0\n3,1,Hamster_2_0,PEANUT,5,1\n")
                    .ok());
    // Going to the upgrades and back rebuilds the item rows, which is how the new table's toys get
    // rows that can be looked up.
    Booster().ChangeTab(true);
    Booster().ChangeTab(false);
    // 100 keys against a price of 5, so the missing base is the one thing left to refuse the
    // purchase.
    SetCount(ITEM_PREDEFINED_ID::PEANUT, 100);
    Booster().OnPurchaseToy(&Toy("3_1"));
    EXPECT_EQ(*h.ui.PlainText("PopupUI/Dialogs/ConfirmPopup/Panel/Title"), "Sorry");
    EXPECT_EQ(*h.ui.PlainText(kConfirmText), "Unlock base costume first");
    EXPECT_EQ(Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::PEANUT), 100);
    EXPECT_FALSE(ToyInventory::Instance().HasCostume(3, 1));
    ASSERT_TRUE(h.ui.Click(kConfirmOK));
    // A second toy bought logs no second first-purchase event.
    SetCount(ITEM_PREDEFINED_ID::PEANUT, 100);
    Booster().OnPurchaseToy(&Toy("2_0"));
    // Counts exact matches over the whole test, so the first toy's event is included: 1 means that
    // the second purchase added none.
    int events = 0;
    for (const std::string& e : h.analytics->Events())
        events += e == "Buy_Hamster_Skin" ? 1 : 0;
    EXPECT_EQ(events, 1);
    EXPECT_EQ(MyInfo::Instance().m_ppnFirbase_BuyHamsterFirst->Value(), 1);
}

namespace {

// The run's screens as the store popup sees them: a continue offer that may be up, and what it was told.
class FakeGameUI final : public Component, public IGameUI {
public:
    void OpenGameUI() override {}
    void CloseGameUI() override {}
    void StartGame(bool) override {}
    bool IsContinueOpen() const override { return continueOpen; }
    // Stores the arguments of each call, so a test can check both how often the offer was
    // refreshed and with which values.
    void ResetContinue(int64_t keys, int64_t price, float guard) override
    {
        resets.push_back({keys, price, guard});
    }
    struct Reset {
        int64_t keys;
        int64_t price;
        float guard;
    };
    bool continueOpen = false;
    std::vector<Reset> resets;
};

} // namespace

// The two closings use different routes, the back key first and then the close button. The first
// happens with no continue offer up and must send nothing.
TEST(StoreTabs, ClosingTheStorePopupRefreshesAContinueOfferWithTheNewKeysAndOnlyThen)
{
    MainSceneHarness h;
    GameObject* holder = GameObject::Create("FakeGameUI");
    auto* game = holder->AddComponent<FakeGameUI>();
    // The real screen is kept so that it can be put back at the end of the test.
    engine::Ref<Component> real = h.uiManager()->i_objGameUI;
    h.uiManager()->i_objGameUI = game;
    auto* store = PopupManager::Find<IStorePopup>(PopupManager::Instance()->i_objStorePopup);
    store->Open();
    ASSERT_TRUE(h.ui.PressBack());
    EXPECT_TRUE(game->resets.empty());

    game->continueOpen = true;
    SetCount(ITEM_PREDEFINED_ID::PEANUT, 7);
    store->Open();
    ASSERT_TRUE(h.ui.Click("PopupUI/Popups/StorePopup/Panel/Close"));
    // Exactly one call: the earlier closing added nothing, and this one must not refresh the offer
    // twice. The check also protects the indexing below.
    ASSERT_EQ(game->resets.size(), 1u);
    EXPECT_EQ(game->resets[0].keys, 7);
    EXPECT_FLOAT_EQ(game->resets[0].guard, 0.5f);
    h.uiManager()->i_objGameUI = real;
}

// The ticket count must be right in both situations: changed while the popup is open, where the
// text has to follow at once, and changed while it is closed, where opening has to read it again.
// Here that gives 4, 3 and then 3 + 2 = 5.
TEST(StoreTabs, TheRideTicketCountFollowsAddsAndUsesAndTheDoublerSellsOnce)
{
    MainSceneHarness h;
    auto* rides = PopupManager::Find<IPopupFront>(PopupManager::Instance()->i_objVehiclePopup);
    const std::string count = "PopupUI/Popups/VehiclePopup/Panel/Tickets/Count";
    Inventory::Instance().AddItem(ITEM_PREDEFINED_ID::T_USE_RIDE, 4);
    rides->Open();
    EXPECT_EQ(*h.ui.PlainText(count), "4");
    Inventory::Instance().ConsumeItem(ITEM_PREDEFINED_ID::T_USE_RIDE);
    EXPECT_EQ(*h.ui.PlainText(count), "3");
    ASSERT_TRUE(h.ui.PressBack());
    Inventory::Instance().AddItem(ITEM_PREDEFINED_ID::T_USE_RIDE, 2);
    rides->Open();
    EXPECT_EQ(*h.ui.PlainText(count), "5");
    ASSERT_TRUE(h.ui.PressBack());

    auto* doubler = PopupManager::Find<DoubleCoinPopup>(PopupManager::Instance()->i_objDoubleCoinPopup);
    doubler->Open();
    h.Frames(1);
    const std::string row = "PopupUI/Popups/DoubleCoinPopup/Panel/Package";
    ASSERT_TRUE(h.Shown(row));
    SetCount(ITEM_PREDEFINED_ID::PEANUT, 100);
    auto buy = h.ui.Click(row + "/Buy");
    ASSERT_TRUE(buy) << buy;
    EXPECT_TRUE(Inventory::Instance().HasEventProduct(1000000));
    // The package costs 60 keys, so 100 leave 40. Buying also closes the popup, leaving the
    // success message to be confirmed.
    EXPECT_EQ(Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::PEANUT), 40);
    EXPECT_FALSE(h.Shown("PopupUI/Popups/DoubleCoinPopup"));
    EXPECT_EQ(*h.ui.PlainText(kConfirmText), Phrase("NOTIGY_INAPP_PURCHASE_SUCCESS"));
    ASSERT_TRUE(h.ui.Click(kConfirmOK));
    // Once the package is owned, opening must show nothing and leave no entry on the back stack,
    // or the next back press would seem to do nothing.
    doubler->Open();
    EXPECT_FALSE(h.Shown("PopupUI/Popups/DoubleCoinPopup"));
    EXPECT_EQ(h.BackStack(), Names{"Lobby"});
}

TEST(StoreTabs, TheAssetAndRunningStoresBuildTheirRowsOnceAndSellLikeTheStore)
{
    MainSceneHarness h;
    ProductDataManager& products = ProductDataManager::Instance();
    PopupManager* popups = PopupManager::Instance();
    struct Case {
        const char* name;
        // A pointer to a member of PopupManager, so that one loop can open either popup through
        // popups->*(c.field).
        engine::Ref<GameObject> PopupManager::*field;
        std::vector<std::shared_ptr<const ProductData>> rows;
    };
    const Case cases[] = {
        {"AssetStore", &PopupManager::i_objAssetStore, products.GetList(ITEM_CATEGORY_TYPE::GAME_CASH)},
        {"RunningStore", &PopupManager::i_objRunningStore, products.GetRunningProductList()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.rows.empty());
        const std::string content = std::string("PopupUI/Popups/") + c.name + "/Panel/List/Content";
        EXPECT_FALSE(h.Shown(std::string("PopupUI/Popups/") + c.name));
        PopupManager::Find<IPopupFront>(popups->*(c.field))->Open();
        h.Frames(1);
        EXPECT_EQ(h.BackStack(), (Names{"Lobby", c.name}));
        // Remembered from the first opening and compared with the second, after a back press in
        // between, to show that the rows survive closing.
        const std::set<GameObject*> first = Rows(content);
        ASSERT_EQ(first.size(), c.rows.size());
        for (const auto& product : c.rows)
            EXPECT_TRUE(Find(content + "/Product" + std::to_string(product->ID()))) << product->ID();
        ASSERT_TRUE(h.ui.PressBack());
        EXPECT_EQ(h.BackStack(), Names{"Lobby"});
        PopupManager::Find<IPopupFront>(popups->*(c.field))->Open();
        h.Frames(1);
        EXPECT_EQ(Rows(content), first) << "built on the first opening only";

        // The first row bought: paid, given, and the success shown over the popup.
        const auto& product = c.rows.front();
        const std::string row = content + "/Product" + std::to_string(product->ID());
        // Exactly the price is set, so a correct payment leaves zero whatever the product costs.
        SetCount(product->PaymentType(), product->Price());
        // Read after the balance has been set, so that setup is not mistaken for a gain. A product
        // without an item has nothing to count, and its gain check is skipped below.
        const int64_t before = product->ItemData() ? Inventory::Instance().GetItemCount(
                                                          static_cast<ITEM_PREDEFINED_ID>(product->ItemData()->ID))
                                                    : 0;
        ShowRow(h, row);
        auto buy = h.ui.Click(row + "/Buy");
        ASSERT_TRUE(buy) << buy;
        EXPECT_EQ(*h.ui.PlainText(kConfirmText), Phrase("NOTIGY_INAPP_PURCHASE_SUCCESS"));
        EXPECT_EQ(Inventory::Instance().GetItemCount(product->PaymentType()), 0);
        if (product->ItemData()) {
            EXPECT_GT(Inventory::Instance().GetItemCount(static_cast<ITEM_PREDEFINED_ID>(product->ItemData()->ID)),
                      before);
        }
        ASSERT_TRUE(h.ui.Click(kConfirmOK));
        // Returns to the lobby so that the next store in the table starts from the same stack.
        ASSERT_TRUE(h.ui.PressBack());
        EXPECT_EQ(h.BackStack(), Names{"Lobby"});
    }
}

TEST(StoreTabs, ThePlayerReachesTheStoreTheSettingsAndTheWeeklyHuntFromTheLobby)
{
    // The taps are made in order, and the expected screen tells apart entries with the same stack:
    // the coin plus opens the store on its asset page, the ticket plus on its booster page.
    struct Case {
        std::vector<std::string> taps;
        Names stack;
        const char* shown;
    };
    const std::string main = "LobbyUI/Lobby/Main/";
    const Case cases[] = {
        {{main + "Store"}, {"Lobby", "Store"}, "LobbyUI/Store/Booster"},
        {{main + "TopBar/Coin/Plus"}, {"Lobby", "Store"}, "LobbyUI/Store/Asset"},
        {{main + "TopBar/Ticket/Plus"}, {"Lobby", "Store"}, "LobbyUI/Store/Booster"},
        {{main + "Menu/Button", main + "Menu/Fold/Items/Settings"}, {"Lobby", "Setting"}, "PopupUI/Popups/Setting"},
        {{main + "WeeklyHunt"}, {"Lobby", "WeeklyEvent"}, "PopupUI/Popups/WeeklyEvent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taps.back());
        // A new scene for each case, so a menu unfolded or a tab opened by one route cannot
        // influence the next.
        MainSceneHarness h;
        for (const std::string& tap : c.taps) {
            auto click = h.ui.Click(tap);
            ASSERT_TRUE(click) << click;
            // Runs a frame between taps; the settings route needs its first tap to unfold the menu
            // before the second can reach the item inside.
            h.Frames(1);
        }
        EXPECT_EQ(h.BackStack(), c.stack);
        EXPECT_TRUE(h.Shown(c.shown));
        // One back press must return to the lobby from each of these screens, including the one
        // reached with two taps: the unfolded menu takes no place on the stack.
        ASSERT_TRUE(h.ui.PressBack());
        EXPECT_EQ(h.BackStack(), Names{"Lobby"});
    }
}
