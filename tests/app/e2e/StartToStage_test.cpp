#include "app/startup/StartupFixture.hpp"

#include "data/progress/MyInfo.hpp"
#include "data/run/GameDataManager.hpp"
#include "data/run/RunningData.hpp"
#include "engine/ui/UiDriver.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/manager/ZibInGameManager.hpp"

using namespace engine;
using namespace startuptest;

namespace {

// The whole game headless as a player meets it: the first scene, the start-up chain, then the real "Main"
// with the lobby, where the UI driver starts a stage and plays it to its end.
class StartToStage : public StartupTest {
protected:
    StartToStage()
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

    // Starts the stage from the lobby's button and keeps the cat safe to the stage's end; true once the
    // result screen shows.
    bool PlayAStage(UiDriver& ui)
    {
        auto start = ui.Click("LobbyUI/Lobby/Main/Start");
        EXPECT_TRUE(start) << start;
        if (!start)
            return false;
        StepFrames(2);
        zib::ZibRunnerController* runner = Runner();
        EXPECT_TRUE(runner);
        if (runner)
            runner->SetInvicible(100000.0f, false, false);
        return StepUntil([&] { return *ui.Shown("GameUI/Result"); }, 60 * 300);
    }
};

} // namespace

// From a fresh data folder: consent and terms where they apply, the loading, then the lobby; a stage played
// from there is settled as cleared.
TEST_F(StartToStage, AFreshFolderGoesThroughTheChainIntoTheLobbyAndPlaysAStage)
{
    device->networkCountryIso = "de";
    device->systemLanguage = "Korean";
    std::vector<std::string> popups;
    AgreeToEveryPopup(popups);
    Launch(6.0);
    onFrame = nullptr;
    ASSERT_TRUE(InMain());
    EXPECT_EQ(popups, (std::vector<std::string>{"GDPR", "Terms"}));
    StepFrames(2);
    UiDriver ui(*app);
    EXPECT_TRUE(*ui.Shown("LobbyUI/Lobby/Main/Start"));
    zib::MyInfo::Instance().FinishTutorial();
    const int64_t before = zib::MyInfo::Instance().ClearTopStage();
    ASSERT_TRUE(PlayAStage(ui));
    ASSERT_TRUE(zib::GameDataManager::Instance().RunningData());
    EXPECT_EQ(zib::GameDataManager::Instance().RunningData()->CurrentState(), zib::RunningData::State::FiNISH_RUN);
    EXPECT_GT(zib::MyInfo::Instance().ClearTopStage(), before);

    // The same device later: the store kept, no consent and no terms again, straight into the lobby.
    NewProcess(true);
    popups.clear();
    onFrame = [&] {
        if ((gdpr() && gdpr()->IsOpen()) || (terms() && terms()->IsOpen()))
            popups.push_back("asked again");
    };
    Launch(6.0);
    onFrame = nullptr;
    ASSERT_TRUE(InMain());
    EXPECT_TRUE(popups.empty());
    StepFrames(2);
    UiDriver again(*app);
    EXPECT_TRUE(*again.Shown("LobbyUI/Lobby/Main/Start"));
}
