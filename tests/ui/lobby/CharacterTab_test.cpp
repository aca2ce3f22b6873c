/*
 * Drives the lobby's character tab through the real main scene: which models it holds, which
 * button it offers, what a purchase does and how the carousel moves. Helpers open the tab, pick a
 * character or costume through its toggles and read the result back as plain strings, which the
 * tests compare. Picking changes what is displayed, while MyInfo keeps the player's own selection,
 * and several tests check that the two stay apart. Some tests reach into the tab's fields or call
 * its handlers directly to set up cases that the toggles and buttons can't produce.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/content/CostumeDataManager.hpp"
#include "data/item/CharacterInventory.hpp"
#include "data/item/Inventory.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "data/progress/MyInfo.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/resources/ResourceManager.hpp"
#include "support/MainSceneHarness.hpp"
#include "support/ScreenTestHelpers.hpp"
#include "ui/lobby/character/PanelManager_Select.hpp"
#include "ui/lobby/character/TabSelectCharacter.hpp"
#include "ui/lobby/character/VehicleAnimator.hpp"

using namespace zib;
using testsupport::MainSceneHarness;
using Names = std::vector<std::string>;
using ID = ITEM_PREDEFINED_ID;

namespace {

constexpr const char* kScreen = "LobbyUI/Lobby/CharacterSetting";
constexpr const char* kTab = "LobbyUI/Lobby/CharacterSetting/Pages/Characters";

std::string InTab(const std::string& part) { return std::string(kTab) + "/" + part; }

// The result is not checked for null, so the path must name an object that carries the tab.
TabSelectCharacter* Tab(MainSceneHarness& h) { return h.ui.Find(kTab)->GetComponent<TabSelectCharacter>(); }

// An ASSERT inside a helper returns from the helper alone: the failure is recorded, but the
// calling test goes on. The same holds for the two Pick helpers below.
void OpenCharacters(MainSceneHarness& h)
{
    auto open = h.ui.Click("LobbyUI/Lobby/Main/Characters");
    ASSERT_TRUE(open) << open;
    // One frame must pass, because the model handover between the lobby's stage and the tab is
    // finished during it.
    h.Frames(1);
}

// The costume models the tab holds, by name.
Names HeldModels(TabSelectCharacter* tab)
{
    Names out;
    // Names come out in the list's own order, so comparing them also checks the order of the
    // costumes. Entries without a model are skipped.
    for (const auto& [costume, model] : tab->m_listCurrentCharacterModels)
        if (model)
            out.push_back(model->name());
    return out;
}

// Which of the three buttons shows, and whether it can be pressed.
std::string Buttons(MainSceneHarness& h)
{
    // Shown buttons are joined by a space, and one that can't be pressed gets a suffix: a grey
    // Select alone gives "Select(grey)", Select and Buy together would give "Select Buy".
    // Comparing with "Buy" therefore also proves that the other two are hidden.
    std::string out;
    for (const char* b : {"Select", "Buy", "BuyLock"})
        if (h.Shown(InTab(b)))
            out += std::string(out.empty() ? "" : " ") + b + (*h.ui.Interactable(InTab(b)) ? "" : "(grey)");
    return out;
}

void PickCharacter(MainSceneHarness& h, int id)
{
    auto pick = h.ui.Toggle(InTab("CharacterList/Character" + std::to_string(id)));
    ASSERT_TRUE(pick) << pick;
}

// The position counts from 0 within the shown character's costumes; it is the toggle's place and
// not a costume ID.
void PickCostume(MainSceneHarness& h, int position)
{
    auto pick = h.ui.Toggle(InTab("Skins/Skin" + std::to_string(position)));
    ASSERT_TRUE(pick) << pick;
}

} // namespace

TEST(CharacterTab, ItBorrowsTheShownCharactersModelsWhileOpenAndGivesThemBackWhenItCloses)
{
    MainSceneHarness h;
    ResourceManager& resources = ResourceManager::Instance();
    Names trace;
    // Both connections are declared after the trace they write to, so they are destroyed before
    // it.
    engine::Connection start = resources.OnUIStartUsingCharacterModels.Subscribe([&] { trace.push_back("start"); });
    engine::Connection end = resources.OnUIEndUsingCharacterModels.Subscribe([&] { trace.push_back("end"); });

    // The hook itself is tested before it is called, so a missing one ends the test here instead
    // of failing inside the call.
    ASSERT_TRUE(ZibRunnerController::characterSettingShown);
    EXPECT_FALSE(ZibRunnerController::characterSettingShown());
    OpenCharacters(h);
    // The run's cat idles quietly while the character screens are up.
    EXPECT_TRUE(ZibRunnerController::characterSettingShown());
    // The lobby's stage gives its cat back first, then the tab takes the costumes.
    EXPECT_EQ(trace, (Names{"end", "start"}));
    EXPECT_EQ(HeldModels(Tab(h)), (Names{"Cat_0_0_UI(Clone)", "Cat_0_1_UI(Clone)", "Cat_0_2_UI(Clone)", "Cat_0_3_UI(Clone)"}));
    for (const auto& [costume, model] : Tab(h)->m_listCurrentCharacterModels)
        EXPECT_TRUE(model->transform()->IsChildOf(h.ui.Find(InTab("Carousel/Items"))->transform())) << costume;

    // Another character: its costumes instead.
    trace.clear();
    PickCharacter(h, 1);
    // The whole list is compared, so a model left over from character 0 would fail here. The empty
    // trace below shows that changing character happens within one borrowing, without an end and a
    // new start.
    EXPECT_EQ(HeldModels(Tab(h)), (Names{"Cat_1_0_UI(Clone)", "Cat_1_1_UI(Clone)", "Cat_1_2_UI(Clone)", "Cat_1_3_UI(Clone)"}));
    EXPECT_TRUE(trace.empty());

    trace.clear();
    ASSERT_TRUE(h.ui.Click(std::string(kScreen) + "/Header/Back"));
    // Looked up again while the tab is closed: the object is still there, but its list must be
    // empty.
    EXPECT_TRUE(HeldModels(Tab(h)).empty());
    // The tab gives its models back; the lobby's stage takes its cat again at the end of that frame.
    EXPECT_EQ(trace, (Names{"end", "start"}));
    EXPECT_EQ(h.BackStack(), Names{"Lobby"});
    EXPECT_FALSE(ZibRunnerController::characterSettingShown());
}

// Walks the button states in the order a player could meet them. Each pick builds on the ownership
// left by the step before, so the steps can't be reordered freely.
TEST(CharacterTab, ButtonsFollowOwnershipAndTheBaseCostume)
{
    MainSceneHarness h;
    OpenCharacters(h);
    EXPECT_EQ(*h.ui.PlainText(InTab("Ribbon/Title")), "Characters");
    // The player's own costume, and the others of a character whose base costume is owned.
    EXPECT_EQ(Buttons(h), "Select(grey)");
    EXPECT_EQ(*h.ui.PlainText(InTab("Select/Label")), "Selected");
    PickCostume(h, 1);
    EXPECT_EQ(Buttons(h), "Buy");
    EXPECT_EQ(*h.ui.PlainText(InTab("Buy/Label")), "3000");
    EXPECT_EQ(*h.ui.Sprite(InTab("Buy/Currency")), "Sprite/ItemIcon/COIN");

    // A character without its base costume: the base is for sale, the rest wait for it.
    PickCharacter(h, 1);
    EXPECT_EQ(Buttons(h), "Buy");
    EXPECT_EQ(*h.ui.PlainText(InTab("CharacterName")), "Nabi");
    // Position 0 is the base costume and was checked above; the other three must each show the
    // locked button.
    for (int k : {1, 2, 3}) {
        PickCostume(h, k);
        EXPECT_EQ(Buttons(h), "BuyLock") << k;
    }
    EXPECT_EQ(*h.ui.Sprite(InTab("BuyLock/Currency")), "Sprite/ItemIcon/PEANUT");

    Inventory::Instance().AddItem(ID::COIN, 8000);
    // The loop left costume 3 on display, so the base has to be picked again before Buy is there
    // to press.
    PickCostume(h, 0);
    ASSERT_TRUE(h.ui.Click(InTab("Buy")));
    EXPECT_TRUE(testsupport::CloseCurtainCall(h));
    EXPECT_EQ(MyInfo::Instance().CurrentCharacterID(), 1);
    EXPECT_EQ(MyInfo::Instance().CurrentCostumeID(), 0);
    EXPECT_EQ(Buttons(h), "Select(grey)");
    // The same costume showed BuyLock before the base was bought; owning the base is what turns it
    // into Buy.
    PickCostume(h, 2);
    EXPECT_EQ(Buttons(h), "Buy");

    // A locked costume seen, then a character whose current costume is owned: its select button only.
    PickCharacter(h, 2);
    PickCostume(h, 3);
    EXPECT_EQ(Buttons(h), "BuyLock");
    // Coming from a locked costume, the tab must show character 1 at its current costume, 0, and
    // drop the BuyLock state of the character before.
    PickCharacter(h, 1);
    EXPECT_EQ(Buttons(h), "Select(grey)");
}

// Goes through the results one after another on the same inventory: too little money, base costume
// missing, success, and a costume that can't be found. Selection and ownership carry over from
// step to step.
TEST(CharacterTab, EveryPurchaseResultTellsThePlayerAndOnlySuccessChangesTheSelection)
{
    MainSceneHarness h;
    Inventory& inventory = Inventory::Instance();
    OpenCharacters(h);

    // Short of coins: the offer of coins for the price; nothing paid or changed.
    auto* offer = testsupport::FakeNotEnoughAsset::Install();
    PickCharacter(h, 1);
    ASSERT_TRUE(h.ui.Click(InTab("Buy")));
    // The offer must open once and carry the full price of 8000, with coins as the payment.
    EXPECT_EQ(offer->opens, 1);
    EXPECT_EQ(offer->payment, ID::COIN);
    EXPECT_EQ(offer->price, 8000);
    offer->Close(0);
    EXPECT_EQ(MyInfo::Instance().CurrentCharacterID(), 0);
    EXPECT_FALSE(CharacterInventory::Instance().HasCostume(1, 0));

    // The base costume first.
    PickCostume(h, 2);
    // The locked button stays pressable: it answers with a notice on the back stack instead of a
    // purchase.
    ASSERT_TRUE(h.ui.Click(InTab("BuyLock")));
    EXPECT_EQ(h.BackStack(), (Names{"Lobby", "CharacterSetting", "ConfirmPopup"}));
    EXPECT_EQ(*h.ui.PlainText("PopupUI/Dialogs/ConfirmPopup/Panel/Title"), "Sorry");
    EXPECT_EQ(*h.ui.PlainText("PopupUI/Dialogs/ConfirmPopup/Panel/Contents"), "Unlock base costume first");
    ASSERT_TRUE(h.ui.Click("PopupUI/Dialogs/ConfirmPopup/Panel/OK/OK"));

    // Bought: selected, and the first base costume and the first costume each report once.
    h.analytics->Clear();
    inventory.AddItem(ID::COIN, 8000);
    PickCostume(h, 0);
    ASSERT_TRUE(h.ui.Click(InTab("Buy")));
    // Each new costume is revealed first.
    EXPECT_TRUE(testsupport::CloseCurtainCall(h));
    EXPECT_EQ(h.analytics->Events(), (Names{"Cat_1_0", "Buy_Cat"}));
    // Exactly the price was added, so a balance of 0 shows that it was charged once and that the
    // refused attempts left no change.
    EXPECT_EQ(inventory.GetItemCount(ID::COIN), 0);
    inventory.AddItem(ID::PEANUT, 25);
    PickCostume(h, 2);
    ASSERT_TRUE(h.ui.Click(InTab("Buy")));
    EXPECT_TRUE(testsupport::CloseCurtainCall(h));
    EXPECT_EQ(MyInfo::Instance().CurrentCostumeID(), 2);
    inventory.AddItem(ID::PEANUT, 20);
    PickCharacter(h, 2);
    PickCostume(h, 0);
    ASSERT_TRUE(h.ui.Click(InTab("Buy")));
    EXPECT_TRUE(testsupport::CloseCurtainCall(h));
    // Each purchase reports its model's name. Buy_Cat follows the first base costume and
    // Buy_Cat_Skin the first further one; Cat_2_0 is a second base costume, so no extra event
    // comes after it.
    EXPECT_EQ(h.analytics->Events(), (Names{"Cat_1_0", "Buy_Cat", "Cat_1_2", "Buy_Cat_Skin", "Cat_2_0"}));
    EXPECT_EQ(MyInfo::Instance().CurrentCharacterID(), 2);

    // A costume the table no longer knows: the purchase-failed notice.
    TabSelectCharacter* tab = Tab(h);
    PickCostume(h, 1);
    // Changes the tab's own copy of the entry on display, so the tab asks for costume 77, which
    // the data table doesn't hold. The entry must be the one just picked, position 1.
    tab->m_listCurrentCostumeData[1].CostumeID = 77;
    tab->OnClick_Select();
    EXPECT_EQ(*h.ui.PlainText("PopupUI/Dialogs/ConfirmPopup/Panel/Contents"), "The purchase could not be completed.");
    ASSERT_TRUE(h.ui.Click("PopupUI/Dialogs/ConfirmPopup/Panel/OK/OK"));
    // Still the base costume of character 2 from the last successful purchase.
    EXPECT_EQ(MyInfo::Instance().CurrentCostumeID(), 0);
}

TEST(CharacterTab, ACostumeSoldForNoCurrencyGreysTheButtonPressedAndBuysNothing)
{
    MainSceneHarness h;
    // Far more coins than the costume's 3000, so a lack of money can't be the reason why nothing
    // is bought.
    Inventory::Instance().AddItem(ID::COIN, 100000);
    OpenCharacters(h);
    PickCostume(h, 1);
    TabSelectCharacter* tab = Tab(h);
    // Replaces the payment type with an item ID that is no currency. This is done after the pick
    // and right before the press, so the button was still active when the costume was shown.
    tab->m_listCurrentCostumeData[1].PaymentType = static_cast<int32_t>(ID::T_LOGIN_FACEBOOK);
    ASSERT_TRUE(h.ui.Click(InTab("Buy")));
    EXPECT_FALSE(*h.ui.Interactable(InTab("Buy")));
    EXPECT_FALSE(CharacterInventory::Instance().HasCostume(0, 1));
    EXPECT_EQ(Inventory::Instance().GetItemCount(ID::COIN), 100000);
}

TEST(CharacterTab, ACharacterWithFewerCostumesHidesTheExtraTogglesAndIgnoresTheirPositions)
{
    MainSceneHarness h;
    // Character 0 with two costumes only.
    CostumeDataManager& costumes = CostumeDataManager::Instance();
    // The table is replaced before the tab opens, because the tab fills its costume list from it
    // on opening.
    costumes.DataClear();
    ASSERT_TRUE(costumes.SetData("CharacterID,CostumeID,PrefabUIModelFile,PrefabGameModelFile,PaymentType,Price,NeedBaseCostume\n"
                                 "0,0,Cat_0_0_UI,Cat_0_0,COIN,0,0\n0,1,Cat_0_1_UI,Cat_0_1,COIN,3000,1\n"));
    OpenCharacters(h);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(h.Shown(InTab("Skins/Skin" + std::to_string(i))), i < 2) << i;
    TabSelectCharacter* tab = Tab(h);
    // 2 and 3 belong to the hidden toggles, 9 lies beyond the last toggle and -1 below the first.
    // Both the toggle's handler and the direct change must leave position 0 on display.
    for (int bad : {2, 3, 9, -1}) {
        tab->OnChange_DisplayCostume(bad);
        EXPECT_EQ(tab->m_nCurrentDisplayCostumeIndex, 0) << bad;
        tab->ChangeDisplayCostume(bad);
        EXPECT_EQ(tab->m_nCurrentDisplayCostumeIndex, 0) << bad;
    }
    tab->OnClick_Select();
    EXPECT_EQ(Buttons(h), "Select(grey)");
}

// Calls the drag handlers directly first, to control the movement of each frame, and then repeats
// a drag through the input path.
TEST(CharacterTab, ADragSpinsTheModelFasterTheLongerItIsHeldAndItCoastsToAStop)
{
    MainSceneHarness::Options o;
    // A fixed frame of 1/30 second makes the turn per frame a number that can be worked out below.
    o.frameSeconds = 1.0 / 30.0;
    MainSceneHarness h(o);
    OpenCharacters(h);
    auto* panel = h.ui.Find(InTab("Carousel"))->GetComponent<PanelManager_Select>();
    ASSERT_TRUE(panel->m_trfRotator);
    engine::Transform* rotator = panel->m_trfRotator.get();
    engine::PointerEventData e;
    e.delta = {10.0f, 0.0f};
    panel->OnBeginDrag(e);
    float last = VehicleAnimator::Yaw(*rotator);
    float fullSpeedTurn = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        // The frame runs before the handler, so the time held has grown by one frame when OnDrag
        // reads it.
        h.Frames(1);
        panel->OnDrag(e);
        const float now = VehicleAnimator::Yaw(*rotator);
        // Dragging to the right lowers the yaw. When it passes 0 the difference turns negative and
        // a full turn is added: from 2 to 354 degrees gives -352, then 8.
        float turned = last - now;
        if (turned < 0.0f)
            turned += 360.0f;
        last = now;
        // Turns are recorded once the drag has been held for 0.67 seconds; the loop lasts 30
        // frames, one second, so the last frames qualify. If none did, the value would stay 0 and
        // the check below would fail.
        if (engine::Time::time() - panel->m_timeTouchBegin >= 0.67f)
            fullSpeedTurn = turned;
    }
    // At full speed a movement of 10 turns the model by 25 * 10 / 30, about 8.33 degrees a frame.
    EXPECT_NEAR(fullSpeedTurn, 25.0f * 10.0f / 30.0f, 0.05f);
    panel->OnEndDrag(e);
    h.Advance(2.2);
    const float stopped = VehicleAnimator::Yaw(*rotator);
    // Two readings half a second apart must agree, which tells a model at rest from one that is
    // still slowing down.
    h.Advance(0.5);
    EXPECT_FLOAT_EQ(VehicleAnimator::Yaw(*rotator), stopped);

    // Through the real input: a drag across the carousel turns it.
    const engine::Vector2 deltas[] = {{-20, 0}, {-20, 0}, {-20, 0}, {-20, 0}, {-20, 0}, {-20, 0}, {-20, 0}, {-20, 0}};
    auto drag = h.ui.Drag(InTab("Carousel"), deltas, 1.0f / 30.0f);
    ASSERT_TRUE(drag) << drag;
    EXPECT_NE(VehicleAnimator::Yaw(*rotator), stopped);
}

TEST(CharacterTab, TheShownModelReplaysItsIdleEverySevenSecondsWhileTheTabIsOpen)
{
    MainSceneHarness h;
    OpenCharacters(h);
    TabSelectCharacter* tab = Tab(h);
    ASSERT_TRUE(tab->m_randomAnimator.m_randomAnimationTarget);
    // After 6.9 of the 7 seconds 0.1 is left. Another 0.2 passes the end by 0.1, so the new
    // countdown stands near 6.9. The slack also covers the frame spent in opening the tab.
    h.Advance(6.9);
    EXPECT_NEAR(tab->m_randomAnimator.m_randomAnimationTimeLeft, 0.1f, 0.05f);
    h.Advance(0.2);
    EXPECT_NEAR(tab->m_randomAnimator.m_randomAnimationTimeLeft, 6.9f, 0.05f) << "replayed and set again";
    ASSERT_TRUE(h.ui.PressBack());
    // Closing must clear the target, or the timer would go on pointing at a model the tab has
    // given back.
    EXPECT_FALSE(tab->m_randomAnimator.m_randomAnimationTarget);
}

// The browsed costume is never bought, so the player's own selection remains character 0, costume
// 0, and closing must bring the display back to it.
TEST(CharacterTab, ClosingAfterBrowsingRestoresThePlayersOwnSelection)
{
    MainSceneHarness h;
    OpenCharacters(h);
    PickCharacter(h, 2);
    PickCostume(h, 2);
    ASSERT_TRUE(h.ui.PressBack());
    TabSelectCharacter* tab = Tab(h);
    EXPECT_EQ(tab->m_nCurrentDisplayCharacterID, 0);
    EXPECT_EQ(tab->m_nCurrentDisplayCostumeIndex, 0);
    OpenCharacters(h);
    EXPECT_EQ(*h.ui.PlainText(InTab("CostumeName")), "Classic");
    EXPECT_EQ(HeldModels(tab).front(), "Cat_0_0_UI(Clone)");
    EXPECT_EQ(Buttons(h), "Select(grey)");
}
