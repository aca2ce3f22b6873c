#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/run/GameDataManager.hpp"
#include "engine/core/Input.hpp"
#include "run/manager/GameUIHub.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/manager/ZibInGameManager.hpp"
#include "support/MainSceneHarness.hpp"
#include "support/ScreenTestHelpers.hpp"
#include "ui/frame/ScreenFronts.hpp"
#include "ui/ingame/Countdown.hpp"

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

// Counts the hub's run events as the run's listeners hear them.
struct EventLog {
    std::vector<std::string> events;
    std::vector<engine::Connection> connections;
    EventLog()
    {
        auto add = [this](engine::Event<>& e, const char* name) {
            connections.push_back(e.Subscribe([this, name] { events.emplace_back(name); }));
        };
        add(zib::GameUIEvents::OnStartRunning(), "start");
        add(zib::GameUIEvents::OnPauseRunning(), "pause");
        add(zib::GameUIEvents::OnResumeRunning(), "resume");
        add(zib::GameUIEvents::OnContinueRunning(), "continue");
        add(zib::GameUIEvents::OnFinishRunning(), "finish");
        add(zib::GameUIEvents::OnStartLobby(), "lobby");
        add(zib::Countdown::OnStartCountdown, "countdown");
        add(zib::Countdown::OnFinishCountdown, "countdown done");
    }
    int Count(const std::string& name) const { return static_cast<int>(std::count(events.begin(), events.end(), name)); }
};

using testsupport::HandAnsweredAds;
using testsupport::SetConfig;

} // namespace ingametest
