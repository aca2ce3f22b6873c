/*
 * Drives a language change through the real lobby's popups and checks what survives the restart
 * that follows. The single test gives the player coins, peanuts and a costume, picks German by
 * clicking through the UI, and waits until "Main" has loaded once more. It then compares the same
 * values again, and most of them once more after NewProcess(true) starts a new process on the same
 * device. The values must be read before the settings open, since the later checks compare against
 * them.
 */
#include "app/startup/StartupFixture.hpp"

#include "data/item/Inventory.hpp"
#include "data/item/ToyInventory.hpp"
#include "data/progress/MyInfo.hpp"
#include "engine/ui/UiDriver.hpp"
#include "ui/frame/PopupManager.hpp"
#include "ui/frame/ScreenFronts.hpp"

using namespace engine;
using namespace startuptest;

namespace {

class SettingsRestart : public StartupTest {
protected:
    SettingsRestart()
    {
        realMain = true;
        NewProcess();
    }

    static void OpenSettings()
    {
        zib::PopupManager* popups = zib::PopupManager::Instance();
        // A fatal assertion returns from this helper only, not from the test that called it, so
        // the popup lookup below is skipped on a null manager while the test goes on.
        ASSERT_NE(popups, nullptr);
        zib::PopupManager::Find<zib::IPopupFront>(popups->i_objSetting)->Open();
    }
};

int64_t Count(zib::ITEM_PREDEFINED_ID id) { return zib::Inventory::Instance().GetItemCount(id); }

} // namespace

// The language chosen in the settings: the game restarts into the lobby in that language, and everything the
// player had is still there, values a run held back included.
TEST_F(SettingsRestart, ALanguageChosenInTheSettingsRestartsIntoTheLobbyInItWithEverythingKept)
{
    device->systemLanguage = "English";
    Launch(6.0);
    ASSERT_TRUE(InMain());
    StepFrames(2);
    UiDriver ui(*app);
    ASSERT_TRUE(*ui.Shown("LobbyUI/Lobby/Main/Start"));
    zib::Inventory::Instance().AddItem(zib::ITEM_PREDEFINED_ID::COIN, 4321);
    zib::ToyInventory::Instance().AddToy(1, 0, true, false);
    // A run left from the pause screen leaves writes held back.
    zib::PlayerPrefsManager::Instance().Inhibit_UpdatePlayerPrefs();
    zib::Inventory::Instance().AddItem(zib::ITEM_PREDEFINED_ID::PEANUT, 17);
    // Read after both additions, so the totals include whatever the player already held; the
    // checks compare with these and not with 4321 and 17.
    const int64_t coins = Count(zib::ITEM_PREDEFINED_ID::COIN);
    const int64_t keys = Count(zib::ITEM_PREDEFINED_ID::PEANUT);
    const std::string userId = zib::MyInfo::Instance().UserID();

    OpenSettings();
    StepFrames(1);
    auto language = ui.Click("PopupUI/Popups/Setting/Panel/Menu/Language");
    ASSERT_TRUE(language) << language;
    const std::vector<std::string> languages = zib::LocalizationManager::Instance().GetLanguageList();
    // Rows are named by their index in the language list, so an index of 2 would click
    // "Language2". A list without German ends the loop at size() and the assertion stops the test.
    size_t german = 0;
    while (german < languages.size() && languages[german] != "German")
        ++german;
    ASSERT_LT(german, languages.size());
    auto row = ui.Click("PopupUI/Popups/SelectLanguagePopup/Panel/List/Content/Language" + std::to_string(german));
    ASSERT_TRUE(row) << row;
    auto ok = ui.Click("PopupUI/Dialogs/ConfirmPopup/Panel/CancelOK/OK");
    ASSERT_TRUE(ok) << ok;

    // InMain() may still hold for the old lobby, so the wait also needs a load counted after this
    // point.
    const int before = mainLoads;
    ASSERT_TRUE(StepUntil([&] { return mainLoads > before && InMain(); }, 60 * 30));
    StepFrames(3);
    EXPECT_EQ(zib::LocalizationManager::Instance().Language(), "German");
    EXPECT_TRUE(*ui.Shown("LobbyUI/Lobby/Main/Start"));
    EXPECT_EQ(Count(zib::ITEM_PREDEFINED_ID::COIN), coins);
    EXPECT_EQ(Count(zib::ITEM_PREDEFINED_ID::PEANUT), keys);
    EXPECT_TRUE(zib::ToyInventory::Instance().HasCostume(1, 0));
    EXPECT_EQ(zib::MyInfo::Instance().UserID(), userId);
    OpenSettings();
    StepFrames(1);
    EXPECT_EQ(*ui.PlainText("PopupUI/Popups/Setting/Panel/Ribbon/Title"), "Einstellungen");

    // The same device later, as a new process: still German, still everything.
    NewProcess(true);
    Launch(6.0);
    ASSERT_TRUE(InMain());
    EXPECT_EQ(zib::LocalizationManager::Instance().Language(), "German");
    EXPECT_EQ(Count(zib::ITEM_PREDEFINED_ID::PEANUT), keys);
    EXPECT_EQ(Count(zib::ITEM_PREDEFINED_ID::COIN), coins);
}
