#include "LobbyGameFixture.hpp"

#include "data/progress/MyInfo.hpp"
#include "data/run/GameDataManager.hpp"
#include "data/run/RunningData.hpp"
#include "engine/ui/UiDriver.hpp"

using namespace engine;
using namespace startuptest;

namespace {

class StartToStage : public LobbyGameTest {};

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
    ASSERT_TRUE(PlayAStage());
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
