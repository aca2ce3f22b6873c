#pragma once

#include "app/startup/StartupFixture.hpp"

#include "engine/ui/UiDriver.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/manager/ZibInGameManager.hpp"
#include "ui/frame/ConfirmPopup.hpp"

namespace startuptest {

// The whole game headless as a player meets it: the first scene, the start-up chain, then the real "Main" with
// the lobby, from where a stage is played.
class LobbyGameTest : public StartupTest {
protected:
    LobbyGameTest()
    {
        realMain = true;
        NewProcess();
    }

    zib::ZibRunnerController* Runner() const
    {
        zib::ZibInGameManager* run = zib::ZibInGameManager::Instance();
        if (!run)
            return nullptr;
        // The companion is a runner too; the player's is the one that dies.
        for (zib::ZibRunnerController* runner : run->gameObject()->GetComponentsInChildren<zib::ZibRunnerController>())
            if (runner->isPlayerCharacter())
                return runner;
        return nullptr;
    }

    // The lobby's start button starts a stage, which the cat, kept safe, plays to its end; true once the result
    // screen shows.
    bool PlayAStage()
    {
        engine::UiDriver ui(*app);
        auto start = ui.Click("LobbyUI/Lobby/Main/Start");
        EXPECT_TRUE(start) << start;
        if (!start)
            return false;
        StepFrames(2);
        zib::ZibRunnerController* runner = Runner();
        EXPECT_TRUE(runner);
        if (!runner)
            return false;
        runner->SetInvicible(100000.0f, false, false);
        // A play count that reached the review question asks it at the end of the run; the player declines.
        return StepUntil(
            [&] {
                if (engine::GameObject* dialog = engine::GameObject::Find("ConfirmPopup");
                    dialog && dialog->activeInHierarchy())
                    if (auto* popup = dialog->GetComponent<zib::ConfirmPopup>(); popup && popup->IsOpen())
                        popup->OnClick_Cancel();
                return *ui.Shown("GameUI/Result");
            },
            60 * 300);
    }
};

} // namespace startuptest
