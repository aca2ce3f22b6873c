/*
 * Checks the two tabs that show and sell the player's wings: the hangar with its scroller, option
 * slots and tickets, and the simpler wing list. Most tests open a tab from the lobby with OpenTab,
 * give the player coins, press the buttons and compare the labels with VehicleInventory, MyInfo
 * and the reported events. Both tabs and the curtain call that reveals a purchase show wing
 * models, and the last test follows who holds a model and where it goes back to. The scroller's
 * arithmetic and the turning of the models are also driven directly, at several frame steps,
 * because their results must not depend on the screen around them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/content/VehicleData.hpp"
#include "data/content/VehicleDataManager.hpp"
#include "data/content/VehicleOptionData.hpp"
#include "data/item/Inventory.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "data/item/VehicleInventory.hpp"
#include "data/item/VehicleState.hpp"
#include "data/progress/MyInfo.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/UiModelHolder.hpp"
#include "run/resources/ResourceManager.hpp"
#include "data/store/ProductDataManager.hpp"
#include "library/localization/LocalizationManager.hpp"
#include "support/MainSceneHarness.hpp"
#include "support/ScreenTestHelpers.hpp"
#include "ui/popup/CurtainCall.hpp"
#include "ui/frame/PopupManager.hpp"
#include "ui/lobby/character/HScrollPanelManager_CenterSelect.hpp"
#include "ui/lobby/character/TabSelectVehicle.hpp"
#include "ui/lobby/character/TabSelectWing.hpp"
#include "ui/lobby/character/VehicleAnimator.hpp"

using namespace zib;
using testsupport::MainSceneHarness;
using Names = std::vector<std::string>;
using ID = ITEM_PREDEFINED_ID;
using State = TabSelectVehicle::SELECTBUTTON_STATE;

namespace {

constexpr const char* kScreen = "LobbyUI/Lobby/CharacterSetting";
constexpr const char* kHangar = "LobbyUI/Lobby/CharacterSetting/Pages/Vehicles";
constexpr const char* kWings = "LobbyUI/Lobby/CharacterSetting/Pages/Wings";

std::string Hangar(const std::string& part) { return std::string(kHangar) + "/" + part; }
std::string Wings(const std::string& part) { return std::string(kWings) + "/" + part; }

// Starts from the lobby's main panel, whose Characters button it presses, so nothing may cover
// that panel. A failed ASSERT ends only this function and not the calling test.
void OpenTab(MainSceneHarness& h, const char* tab)
{
    ASSERT_TRUE(h.ui.Click("LobbyUI/Lobby/Main/Characters"));
    auto open = h.ui.Click(std::string(kScreen) + "/TabBar/" + tab);
    ASSERT_TRUE(open) << open;
    h.Frames(1);
}

HScrollPanelManager_CenterSelect* Scroller(MainSceneHarness& h)
{
    return h.ui.Find(Hangar("Scroller"))->GetComponent<HScrollPanelManager_CenterSelect>();
}

// True when the model exists, is active and hangs under the named item. A missing model or item
// gives false and not a crash, so a lost model shows as a failed check.
bool HeldIn(GameObject* model, const std::string& itemPath, MainSceneHarness& h)
{
    GameObject* item = h.ui.Find(itemPath);
    return model && item && model->activeInHierarchy() && model->transform()->IsChildOf(item->transform());
}

} // namespace

TEST(VehicleTabs, ScrollerItemsGrowAndRiseNearTheCentreAndTheNearestWinsTiesToTheLowerIndex)
{
    MainSceneHarness h;
    OpenTab(h, "Vehicles");
    HScrollPanelManager_CenterSelect* scroller = Scroller(h);
    // Fixes the greatest lift at 40, so that the expected lifts below do not depend on the value
    // set in the scene.
    scroller->i_fDelta_Y_Selected = 40.0f;
    struct Case {
        float distance, scale, lift;
    };
    // Scale and lift fall evenly over 200 units and then stay put. At 100, half way, the scale is
    // 1 - 0.3 / 2 = 0.85 and the lift is 40 / 2 = 20; from 200 on they are 0.7 and 0.
    for (const Case& c : {Case{0, 1.0f, 40}, {100, 0.85f, 20}, {200, 0.7f, 0}, {250, 0.7f, 0}, {1e6f, 0.7f, 0}}) {
        EXPECT_FLOAT_EQ(HScrollPanelManager_CenterSelect::ScaleAt(c.distance), c.scale) << c.distance;
        EXPECT_NEAR(scroller->LiftAt(c.distance), c.lift, 1e-4) << c.distance;
    }
    const float pitch = scroller->Pitch();
    ASSERT_EQ(scroller->m_nItemCount, 8);
    // The eight items lie evenly around the holder's middle, so bringing item i to the centre
    // needs x = (3.5 - i) * pitch. The first item needs the holder moved right, the last one moved
    // left.
    EXPECT_FLOAT_EQ(scroller->Calculate_Holder_X(0), 3.5f * pitch);
    EXPECT_FLOAT_EQ(scroller->Calculate_Holder_X(7), -3.5f * pitch);
    // Half way between items 2 and 3: item 2.
    scroller->i_rtfmItemHolder->SetAnchoredPositionX((scroller->Calculate_Holder_X(2) + scroller->Calculate_Holder_X(3)) / 2);
    EXPECT_EQ(scroller->ResizeAllItem(), 2);
    scroller->i_rtfmItemHolder->SetAnchoredPositionX(scroller->Calculate_Holder_X(5) + 10);
    EXPECT_EQ(scroller->ResizeAllItem(), 5);
}

TEST(VehicleTabs, ADragsEndSnapsTheNearestItemInShrinkingStepsAndLandsOnIt)
{
    for (double step : {1.0 / 30.0, 1.0 / 60.0, 1.0 / 144.0}) {
        MainSceneHarness::Options o;
        o.frameSeconds = step;
        MainSceneHarness h(o);
        OpenTab(h, "Vehicles");
        HScrollPanelManager_CenterSelect* scroller = Scroller(h);
        int ends = 0;
        engine::Connection end = scroller->OnScrollEndEventHandler.Subscribe([&] { ++ends; });
        const float target = scroller->Calculate_Holder_X(2);
        scroller->SelectItemForce(2);
        // Puts the holder 50 units short of item 2, as a finished drag might leave it. The next
        // call begins the snap.
        scroller->i_rtfmItemHolder->SetAnchoredPositionX(target - 50.0f);
        scroller->OnScrollEnd();
        EXPECT_FLOAT_EQ(scroller->i_objScrollRect->decelerationRate(), 0.0f);
        std::vector<float> moves;
        float last = scroller->HolderX();
        // The limit of 200 frames turns a snap that never finishes into a failed check instead of
        // an endless loop.
        for (int frame = 0; frame < 200 && scroller->m_bAutoAdjustPosition; ++frame) {
            h.Frames(1);
            // Frames without movement are left out, so moves[0] is the first real step whichever
            // frame it falls in.
            if (scroller->HolderX() != last)
                moves.push_back(scroller->HolderX() - last);
            last = scroller->HolderX();
        }
        h.Frames(1);
        ASSERT_GE(moves.size(), 3u) << step;
        // Each step is a tenth of the distance left: 50 gives 5, then 45 gives 4.5 and 40.5 gives
        // 4.05. The steps go by frame and not by time, so the numbers are the same at all three
        // rates.
        EXPECT_NEAR(moves[0], 5.0f, 1e-3) << step;
        EXPECT_NEAR(moves[1], 4.5f, 1e-3) << step;
        EXPECT_NEAR(moves[2], 4.05f, 1e-3) << step;
        // The last move is left out, because it covers only what remains to the target and may be
        // shorter than one unit.
        for (size_t i = 0; i + 1 < moves.size(); ++i)
            EXPECT_GE(moves[i], 1.0f - 1e-4) << "never less than one unit a frame";
        EXPECT_FLOAT_EQ(scroller->HolderX(), target) << step;
        EXPECT_EQ(ends, 1) << step;
        EXPECT_FLOAT_EQ(scroller->i_objScrollRect->decelerationRate(), 1.0f);

        // A drag that starts while it snaps ends the snap, with one end.
        scroller->i_rtfmItemHolder->SetAnchoredPositionX(target - 80.0f);
        scroller->OnScrollEnd();
        // Three steps take 80 units only down to about 58, so the snap is still under way when the
        // new drag begins.
        h.Frames(3);
        scroller->OnScrollBegin();
        h.Frames(3);
        // The count was 1 after the first snap. The interrupted one adds exactly one more, whether
        // or not frames follow.
        EXPECT_EQ(ends, 2) << step;
        EXPECT_FALSE(scroller->m_bAutoAdjustPosition);
    }
}

TEST(VehicleTabs, TheHangarsButtonFollowsOwnershipTheSlotAndItsOption)
{
    MainSceneHarness h;
    Inventory& inventory = Inventory::Instance();
    OpenTab(h, "Vehicles");
    auto* tab = h.ui.Find(kHangar)->GetComponent<TabSelectVehicle>();
    // A new player owns wing 0 and wears it, which is why the button starts as a label that cannot
    // be pressed.
    ASSERT_EQ(tab->CurrentVehicleId(), 0);
    EXPECT_EQ(tab->m_selectBtnState, State::SELECTED);
    EXPECT_EQ(*h.ui.PlainText(Hangar("Button/Select/Label")), "Selected");
    EXPECT_FALSE(*h.ui.Interactable(Hangar("Button/Select")));
    EXPECT_EQ(*h.ui.PlainText(Hangar("Name")), "Paper Wings");

    struct Case {
        int vehicle, slot;
        State state;
    };
    // A wing not owned: buyable on slot 0, its options wait for it.
    for (const Case& c : {Case{2, 0, State::BUY}, {2, 1, State::UNLOCK_FIRST}, {2, 2, State::UNLOCK_FIRST},
                          {0, 0, State::SELECTED}, {0, 1, State::BUY}})
        EXPECT_EQ(TabSelectVehicle::StateFor(c.vehicle, c.slot), c.state) << c.vehicle << " " << c.slot;

    // Shows wing 2 without scrolling to it, by the same call that reports a change of the
    // displayed wing.
    tab->OnChange_DisplayVehicle(2, 0);
    EXPECT_EQ(*h.ui.PlainText(Hangar("Button/Select/Label")), "Buy for 8000");
    EXPECT_TRUE(h.Shown(Hangar("Button/Select/Currency")));
    ASSERT_TRUE(h.ui.Click(Hangar("Options/Slots/Slot1")));
    EXPECT_EQ(tab->m_selectBtnState, State::UNLOCK_FIRST);
    EXPECT_EQ(*h.ui.PlainText(Hangar("Button/Select/Label")), "UnlockFirst");
    EXPECT_FALSE(*h.ui.Interactable(Hangar("Button/Select")));
    EXPECT_FALSE(h.Shown(Hangar("Button/Select/Currency")));
    EXPECT_EQ(*h.ui.PlainText(Hangar("Power")), "Special Power\nDoubleJump");

    // Short of coins: nothing changes and nothing is said.
    auto* offer = testsupport::FakeNotEnoughAsset::Install();
    ASSERT_TRUE(h.ui.Click(Hangar("Options/Slots/Slot0")));
    ASSERT_TRUE(h.ui.Click(Hangar("Button/Select")));
    // The fake only counts how often the offer is opened. The hangar must not open it, unlike the
    // wing tab, which offers coins in the same case.
    EXPECT_EQ(offer->opens, 0);
    EXPECT_FALSE(VehicleInventory::Instance().HasVehicle(2));
    EXPECT_EQ(h.BackStack(), (Names{"Lobby", "CharacterSetting"}));

    // Bought and selected; then its first option bought, switched off and on again, and kept.
    h.analytics->Clear();
    // Pays for the wing at 8000 and for its first option, which leaves exactly zero coins at the
    // check below.
    inventory.AddItem(ID::COIN, 16000);
    ASSERT_TRUE(h.ui.Click(Hangar("Button/Select")));
    // The curtain call covers the screen after a purchase and has to be closed before the next
    // button can be pressed.
    EXPECT_TRUE(testsupport::CloseCurtainCall(h));
    EXPECT_TRUE(VehicleInventory::Instance().HasVehicle(2));
    EXPECT_EQ(MyInfo::Instance().CurrentVehicleID(), 2);
    EXPECT_EQ(tab->m_selectBtnState, State::SELECTED);
    EXPECT_EQ(h.analytics->Events(), Names{"Wing_2"});
    ASSERT_TRUE(h.ui.Click(Hangar("Options/Slots/Slot1")));
    EXPECT_EQ(tab->m_selectBtnState, State::BUY);
    ASSERT_TRUE(h.ui.Click(Hangar("Button/Select")));
    EXPECT_EQ(inventory.GetItemCount(ID::COIN), 0);
    // A bought option is switched on at once, so the button goes straight from buying to turning
    // off.
    EXPECT_EQ(tab->m_selectBtnState, State::TURNOFF);
    EXPECT_EQ(*h.ui.PlainText(Hangar("Button/Select/Label")), "TurnOff");
    ASSERT_TRUE(h.ui.Click(Hangar("Button/Select")));
    EXPECT_EQ(*h.ui.PlainText(Hangar("Button/Select/Label")), "TurnOn");
    EXPECT_FALSE(VehicleInventory::Instance().GetVehicleState(2)->IsOptionActivated(1));
    // The first list records what is owned and the second what is switched on, with the wing
    // itself at index 0. Option 1 is owned but off, so the lists read 1,1,0 and 1,0,0.
    EXPECT_NE(engine::KeyValueStore::Main().GetString("VehicleList").find("\"ID\":2,\"optPList\":[1,1,0],\"optAList\":[1,0,0]"),
              std::string::npos)
        << engine::KeyValueStore::Main().GetString("VehicleList");
    ASSERT_TRUE(h.ui.Click(Hangar("Button/Select")));
    EXPECT_EQ(*h.ui.PlainText(Hangar("Button/Select/Label")), "TurnOff");
    EXPECT_TRUE(VehicleInventory::Instance().GetVehicleState(2)->IsOptionActivated(1));

    // An owned wing that is not the player's: select.
    ASSERT_TRUE(h.ui.Click(Hangar("Options/Slots/Slot0")));
    tab->OnChange_DisplayVehicle(0, 0);
    // Wing 0 is owned, but the player wears wing 2 since the purchase, so the button offers to
    // select it.
    EXPECT_EQ(tab->m_selectBtnState, State::SELECT);
    ASSERT_TRUE(h.ui.Click(Hangar("Button/Select")));
    EXPECT_EQ(MyInfo::Instance().CurrentVehicleID(), 0);

    // A wing sold for no currency: its own state, and a press buys nothing.
    std::shared_ptr<VehicleData> row = VehicleDataManager::Instance().GetVehicleData(3);
    // The option is copied before it is changed and then set on the row, so the original object
    // keeps its payment type.
    auto option = std::make_shared<VehicleOptionData>(*row->GetOption());
    option->PaymentType = ID::T_LOGIN_FACEBOOK;
    row->SetOption(option);
    tab->OnChange_DisplayVehicle(3, 0);
    EXPECT_EQ(tab->m_selectBtnState, State::BUY_FACEBOOK);
    // Gives the player something to spend, so that the refusal does not come from an empty purse.
    inventory.AddItem(ID::PEANUT, 100);
    ASSERT_TRUE(h.ui.Click(Hangar("Button/Select")));
    EXPECT_FALSE(VehicleInventory::Instance().HasVehicle(3));
}

TEST(VehicleTabs, TheTicketPlatesPlusSellsRideTicketsOverTheHangarAndThePlateFollows)
{
    MainSceneHarness h;
    OpenTab(h, "Vehicles");
    EXPECT_EQ(*h.ui.PlainText(Hangar("Tickets/Count")), "x0");
    auto open = h.ui.Click(Hangar("Tickets/Plus"));
    ASSERT_TRUE(open) << open;
    h.Frames(1);
    EXPECT_EQ(h.BackStack(), (Names{"Lobby", "CharacterSetting", "VehiclePopup"}));
    const auto ticket = ProductDataManager::Instance().GetByItemID(static_cast<int32_t>(ID::T_USE_RIDE));
    ASSERT_TRUE(ticket);
    Inventory& inventory = Inventory::Instance();
    // Adds the price in the product's own currency, both read from the product table, so the test
    // holds when the price changes.
    inventory.AddItem(ticket->PaymentType(), ticket->Price());
    auto buy = h.ui.Click("PopupUI/Popups/VehiclePopup/Panel/Buy");
    ASSERT_TRUE(buy) << buy;
    EXPECT_EQ(*h.ui.PlainText("PopupUI/Dialogs/ConfirmPopup/Panel/Contents"),
              LocalizationManager::Instance().GetText("UI", "NOTIGY_INAPP_PURCHASE_SUCCESS"));
    ASSERT_TRUE(h.ui.Click("PopupUI/Dialogs/ConfirmPopup/Panel/OK/OK"));
    EXPECT_EQ(inventory.GetItemCount(ID::T_USE_RIDE), ticket->Count());
    // The popup writes the bare number and the hangar's plate puts an x before it, so the same
    // single ticket reads "1" here and "x1" below.
    EXPECT_EQ(*h.ui.PlainText("PopupUI/Popups/VehiclePopup/Panel/Tickets/Count"), "1");
    ASSERT_TRUE(h.ui.PressBack());
    EXPECT_EQ(h.BackStack(), (Names{"Lobby", "CharacterSetting"}));
    EXPECT_EQ(*h.ui.PlainText(Hangar("Tickets/Count")), "x1");
}

TEST(VehicleTabs, TheHangarOpensOnThePlayersWingEvenWhenTheStoredOneIsOutOfRange)
{
    MainSceneHarness h;
    // There are eight wings with ids 0 to 7, so 40 is brought down to 7, and the -3 set further on
    // is raised to 0.
    MyInfo::Instance().ChangeVehicle(40);
    OpenTab(h, "Vehicles");
    auto* tab = h.ui.Find(kHangar)->GetComponent<TabSelectVehicle>();
    EXPECT_EQ(tab->CurrentVehicleId(), 7);
    MyInfo::Instance().ChangeVehicle(-3);
    // The shown wing is chosen when the tab opens, so the test leaves for the other tab and comes
    // back to make it choose again.
    ASSERT_TRUE(h.ui.Click(std::string(kScreen) + "/TabBar/Wings"));
    ASSERT_TRUE(h.ui.Click(std::string(kScreen) + "/TabBar/Vehicles"));
    EXPECT_EQ(tab->CurrentVehicleId(), 0);
}

TEST(VehicleTabs, TheShownWingSpinsAndTheOneBeforeStopsOnItsRestHeadingAtAnyFrameStep)
{
    // The last two steps are coarse on purpose: at 100 degrees a second they turn 20 and 37
    // degrees in one update, enough to jump over the rest heading if the stop were not caught.
    for (float step : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f, 0.2f, 0.37f}) {
        GameObject* a = GameObject::Create("A");
        GameObject* b = GameObject::Create("B");
        a->transform()->SetEulerAngles({0, 10, 0});
        VehicleAnimator animator;
        animator.SetupMainTarget(a->transform());
        animator.Update(step);
        animator.SetupMainTarget(b->transform());
        // The earlier target stays in the list beside the new one until it has turned to its rest
        // heading.
        ASSERT_EQ(animator.m_trfAllTargetList.size(), 2u);
        const float bStart = VehicleAnimator::Yaw(*b->transform());
        // a goes the short way round to 225 (down from 10 + a bit): at most 150 degrees at 100 a second.
        for (int i = 0; i < static_cast<int>(3.0f / step) + 2; ++i)
            animator.Update(step);
        // Three seconds cover the longest short way round: half a turn at 100 degrees a second
        // takes 1.8 seconds.
        EXPECT_NEAR(VehicleAnimator::Yaw(*a->transform()), VehicleAnimator::ANGLE_STOPPED, VehicleAnimator::ANGLE_EPSILON) << step;
        // Once at rest it leaves the list, which is why the further update below no longer turns
        // it.
        EXPECT_EQ(animator.m_trfAllTargetList.count(a->transform()), 0u) << step;
        const float aStopped = VehicleAnimator::Yaw(*a->transform());
        animator.Update(step);
        EXPECT_FLOAT_EQ(VehicleAnimator::Yaw(*a->transform()), aStopped);
        // b keeps turning at 100 degrees a second.
        const float before = VehicleAnimator::Yaw(*b->transform());
        animator.Update(step);
        float turned = VehicleAnimator::Yaw(*b->transform()) - before;
        // The heading wraps at 360. A turn of 37 degrees from 350 ends at 27, which gives 27 - 350
        // = -323, and adding 360 makes it 37 again.
        if (turned < 0)
            turned += 360;
        EXPECT_NEAR(turned, std::fmod(100.0f * step, 360.0f), 0.01f) << step;
        (void)bStart;
        // The two objects were created without a scene, so each round destroys its own.
        Destroy(a);
        Destroy(b);
    }
}

TEST(VehicleTabs, TheWingTabBuysWithItsNoticesAndReportsTheFirstWingOnce)
{
    MainSceneHarness h;
    Inventory& inventory = Inventory::Instance();
    OpenTab(h, "Wings");
    EXPECT_EQ(*h.ui.PlainText(Wings("Ribbon/Title")), "Wings");
    EXPECT_EQ(*h.ui.PlainText(Wings("Name")), "Paper Wings");
    EXPECT_TRUE(h.Shown(Wings("Select")));
    EXPECT_FALSE(h.Shown(Wings("Buy")));
    // Picking a wing in the list only shows it; the player goes on wearing wing 0 until a
    // purchase.
    auto pick = h.ui.Toggle(Wings("WingList/Wing1"));
    ASSERT_TRUE(pick) << pick;
    EXPECT_FALSE(h.Shown(Wings("Select")));
    EXPECT_TRUE(h.Shown(Wings("Buy")));
    EXPECT_EQ(*h.ui.PlainText(Wings("Buy/Label")), "5000");
    EXPECT_TRUE(h.Shown(Wings("Viewer/Items/Wing1")));
    EXPECT_FALSE(h.Shown(Wings("Viewer/Items/Wing0")));

    // Short of coins: the offer of coins for the price, nothing bought.
    auto* offer = testsupport::FakeNotEnoughAsset::Install();
    ASSERT_TRUE(h.ui.Click(Wings("Buy")));
    // Here the missing coins lead to an offer that carries the currency and the price of the wing
    // on show.
    EXPECT_EQ(offer->opens, 1);
    EXPECT_EQ(offer->payment, ID::COIN);
    EXPECT_EQ(offer->price, 5000);
    offer->Close(0);
    EXPECT_FALSE(VehicleInventory::Instance().HasVehicle(1));

    h.analytics->Clear();
    inventory.AddItem(ID::COIN, 5000);
    ASSERT_TRUE(h.ui.Click(Wings("Buy")));
    EXPECT_TRUE(testsupport::CloseCurtainCall(h));
    EXPECT_EQ(MyInfo::Instance().CurrentVehicleID(), 1);
    EXPECT_EQ(*h.ui.PlainText(Wings("Select/Label")), "Selected");
    inventory.AddItem(ID::COIN, 8000);
    ASSERT_TRUE(h.ui.Toggle(Wings("WingList/Wing2")));
    ASSERT_TRUE(h.ui.Click(Wings("Buy")));
    EXPECT_TRUE(testsupport::CloseCurtainCall(h));
    // Each purchase reports its own wing, while Buy_Wing_Skin follows only the first one, so it
    // stands once between the two.
    EXPECT_EQ(h.analytics->Events(), (Names{"Wing_1", "Buy_Wing_Skin", "Wing_2"}));

    // Closing shows the player's wing again the next time.
    ASSERT_TRUE(h.ui.Toggle(Wings("WingList/Wing0")));
    ASSERT_TRUE(h.ui.PressBack());
    OpenTab(h, "Wings");
    // Wing 0 was only looked at before closing. Wing 2, the last one bought, is what the player
    // wears and what the tab shows again.
    EXPECT_EQ(*h.ui.PlainText(Wings("Name")), VehicleDataManager::Instance().GetVehicleData(2)->DisplayString);
}

TEST(VehicleTabs, AWingBoughtInTheHangarKeepsItsModelAndTheClosedWingTabTakesNone)
{
    MainSceneHarness h;
    // The curtain call borrows the bought wing's model to reveal it.
    auto* curtain = PopupManager::Find<CurtainCall>(PopupManager::Instance()->i_objCurtainCall);
    ASSERT_TRUE(curtain);
    // The wing tab opened once, so it has its items and the player's wing shown.
    OpenTab(h, "Wings");
    // Leaves the wing tab built but closed, the state in which it might wrongly react to a
    // purchase made in the hangar.
    ASSERT_TRUE(h.ui.Click(std::string(kScreen) + "/TabBar/Vehicles"));
    auto* hangar = h.ui.Find(kHangar)->GetComponent<TabSelectVehicle>();
    auto* wings = h.ui.Find(kWings)->GetComponent<TabSelectWing>();
    GameObject* oldWing = hangar->m_vehicleModels.Find(0);
    Inventory::Instance().AddItem(ID::COIN, 5000);
    hangar->OnChange_DisplayVehicle(1, 0);
    ASSERT_TRUE(h.ui.Click(Hangar("Button/Select")));
    GameObject* bought = hangar->m_vehicleModels.Find(1);
    ASSERT_TRUE(curtain->m_objWingModel);
    // The very same object and not a copy: until the curtain call closes, the hangar's model is on
    // loan to it.
    EXPECT_EQ(curtain->m_objWingModel.get(), bought);
    ASSERT_TRUE(testsupport::CloseCurtainCall(h));
    // Back in its own item of the scroller, and the wing shown before still in its own.
    EXPECT_TRUE(HeldIn(bought, Hangar("Scroller/Holder/Vehicle1"), h));
    EXPECT_TRUE(HeldIn(oldWing, Hangar("Scroller/Holder/Vehicle0"), h));
    // The purchase changed the player's wing, but the closed tab must not fetch a model for it, or
    // it could pull the model out of the hangar.
    EXPECT_TRUE(wings->m_wingModels.models().empty());

    // The same on the wing tab: it takes back the wing it shows.
    ASSERT_TRUE(h.ui.Click(std::string(kScreen) + "/TabBar/Wings"));
    Inventory::Instance().AddItem(ID::COIN, 8000);
    ASSERT_TRUE(h.ui.Toggle(Wings("WingList/Wing2")));
    ASSERT_TRUE(h.ui.Click(Wings("Buy")));
    ASSERT_TRUE(curtain->m_objWingModel);
    ASSERT_TRUE(testsupport::CloseCurtainCall(h));
    // The model is looked up only after the curtain call has closed, and it must hang in the
    // viewer's item for wing 2 again.
    EXPECT_TRUE(HeldIn(wings->m_wingModels.Find(2), Wings("Viewer/Items/Wing2"), h));
}
