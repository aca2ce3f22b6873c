#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/run/GameDataManager.hpp"
#include "engine/core/Input.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/manager/ZibInGameManager.hpp"
#include "support/MainSceneHarness.hpp"
#include "support/ScreenTestHelpers.hpp"
#include "ui/frame/ScreenFronts.hpp"

namespace ingametest {

using testsupport::MainSceneHarness;
using Names = std::vector<std::string>;

inline zib::RunningData* CurrentRun() { return zib::GameDataManager::Instance().RunningData(); }

// The lobby's start button pressed, the runner kept from crashing; by default the start banner is waited
// out (1.5 s), so the HUD is the top screen.
inline void StartRun(MainSceneHarness& h, bool pastBanner = true)
{
    auto start = h.ui.Click("LobbyUI/Lobby/Main/Start");
    ASSERT_TRUE(start) << start;
    ASSERT_EQ(h.runManager()->GetState(), zib::IRunState::STATE::PLAYING);
    h.runner()->SetInvicible(100000.0f, false, false);
    if (pastBanner)
        h.Advance(1.6);
}

// The runner crashes (it reports its death to the run manager, which tells the hub).
inline void Die(MainSceneHarness& h)
{
    h.runner()->SetInvicible(0.0f, false, false);
    h.runner()->SetState(zib::ZibRunnerController::State::Death);
    h.Frames(1);
}

// A tap on the dimmed screen above a centred panel (at the screen's top, whatever its size).
inline engine::UiCheck TapOutside(MainSceneHarness& h)
{
    return h.ui.TapAt({engine::Screen::width() * 0.5f, engine::Screen::height() - 30.0f});
}

using testsupport::HandAnsweredAds;
using testsupport::SetConfig;

} // namespace ingametest
