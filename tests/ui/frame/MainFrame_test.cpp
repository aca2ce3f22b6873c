#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/hooks/Hook.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "run/sound/SoundManager.hpp"
#include "support/MainSceneHarness.hpp"
#include "ui/frame/ConfirmPopup.hpp"
#include "ui/frame/LoadingIndicator.hpp"
#include "ui/frame/PopupManager.hpp"
#include "ui/frame/UIManager.hpp"

using namespace zib;
using testsupport::MainSceneHarness;
using Names = std::vector<std::string>;

namespace {

constexpr const char* kConfirm = "PopupUI/Dialogs/ConfirmPopup";

} // namespace

TEST(MainFrame, TheFirstFrameOpensTheLobbyAloneOnTheStack)
{
    MainSceneHarness h;
    EXPECT_EQ(h.BackStack(), Names{"Lobby"});
    EXPECT_TRUE(h.Shown("LobbyUI/Lobby/Main/Start"));
    EXPECT_FALSE(h.Shown("GameUI/Running"));
    EXPECT_FALSE(h.Shown(kConfirm));
    EXPECT_FALSE(h.Shown("PopupUI/Busy/LoadingIndicator"));
    EXPECT_EQ(*h.ui.PlainText("LobbyUI/Lobby/Main/Start/Label"), "Start!");
}

TEST(MainFrame, TheLobbysBackKeyAsksBeforeQuitting)
{
    MainSceneHarness h;
    ASSERT_TRUE(h.ui.PressBack());
    EXPECT_EQ(h.BackStack(), (Names{"Lobby", "ConfirmPopup"}));
    EXPECT_EQ(*h.ui.PlainText(std::string(kConfirm) + "/Panel/Title"), "Quit Game");
    EXPECT_TRUE(h.Shown(std::string(kConfirm) + "/Panel/Exit"));
    EXPECT_FALSE(h.Shown(std::string(kConfirm) + "/Panel/CancelOK"));
    // The lobby under the dialog cannot be pressed.
    EXPECT_FALSE(h.ui.Click("LobbyUI/Lobby/Main/Start"));
    auto cancel = h.ui.Click(std::string(kConfirm) + "/Panel/Exit/Cancel");
    ASSERT_TRUE(cancel) << cancel;
    EXPECT_EQ(h.BackStack(), Names{"Lobby"});
    EXPECT_EQ(h.quit->Count(), 0);

    ASSERT_TRUE(h.ui.PressBack());
    auto ok = h.ui.Click(std::string(kConfirm) + "/Panel/Exit/OK");
    ASSERT_TRUE(ok) << ok;
    EXPECT_EQ(h.quit->Count(), 1);
}
