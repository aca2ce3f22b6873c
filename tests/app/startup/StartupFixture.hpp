#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/moregame/Brelm_MoreGameManager.hpp"
#include "app/services/DeviceNetwork.hpp"
#include "app/services/GameCenterManager.hpp"
#include "app/startup/GDPR.hpp"
#include "app/startup/Loading.hpp"
#include "app/startup/Restart.hpp"
#include "app/startup/StartupScenes.hpp"
#include "app/startup/TableLoaders.hpp"
#include "app/startup/TermsOfUser.hpp"
#include "run/RunModule.hpp"
#include "ui/MainScreens.hpp"
#include "data/content/DisplayStringManager.hpp"
#include "data/prefs/PlayerPrefsManager.hpp"
#include "data/prefs/SharedData.hpp"
#include "data/progress/AchievementManager.hpp"
#include "data/progress/DailyMissionDataManager.hpp"
#include "data/progress/MissionManager.hpp"
#include "data/progress/WeeklyEventManager.hpp"
#include "data/table/LoadData.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Settings.hpp"
#include "engine/net/FakeHttpClient.hpp"
#include "engine/net/FakeReachability.hpp"
#include "engine/platform/FakeDeviceInfo.hpp"
#include "engine/platform/FakeQuit.hpp"
#include "engine/platform/FakeUrlOpener.hpp"
#include "engine/platform/Services.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "library/localization/LocalizationManager.hpp"
#include "support/TempDir.hpp"

namespace startuptest {

// What a new process starts with: no managers, no table rows, an empty store.
inline void FreshProcess(bool keepStore = false)
{
    for (const zib::Restart::Clear& clear : zib::Restart::ClearOrder())
        clear.run();
    for (const zib::LoadData::DataLoaderInfo& info : zib::LoadData::BuildDataLoaderInfoList())
        if (info.m_objLoader)
            info.m_objLoader->DataClear();
    zib::AchievementManager::DestroyInstance();
    zib::MissionManager::DestroyInstance();
    zib::DailyMissionDataManager::DestroyInstance();
    zib::WeeklyEventManager::DestroyInstance();
    zib::PlayerPrefsManager::DestroyInstance();
    zib::Brelm_MoreGameManager::loadStepProcessHandler = nullptr;
    zib::GameCenterManager::TakeSnapshotAwaitingRestart();
    if (!keepStore)
        engine::KeyValueStore::ResetMainToMemory();
}

// The start-up chain on fakes of the device, the network, the browser, quitting and the web, with the
// shipped tables and a stand-in "Main" (an object named "MainMarker"). The test decides the device and the
// stored flags before Launch.
class StartupTest : public ::testing::Test {
protected:
    StartupTest() : app(std::make_unique<engine::Application>())
    {
        engine::Paths::SetDataDir(data.path);
        FreshProcess();
        device = &engine::Services::Emplace<engine::FakeDeviceInfo>();
        net = &engine::Services::Emplace<engine::FakeReachability>(true);
        quit = &engine::Services::Emplace<engine::FakeQuit>();
        urls = &engine::Services::Emplace<engine::FakeUrlOpener>();
        http = &engine::Services::Emplace<engine::FakeHttpClient>();
        engine::Random::Install(std::make_shared<engine::SeededRandom>(5));
        // As the process's boot does: the data layer reads the network through the platform.
        zib::DeviceNetwork::InstallHooks();
        zib::RegisterTableLoaders();
        RegisterScenes();
    }

    // Scenes are registered with the running application. The stand-in "Main" unless the test plays the real
    // one (the run's world and every screen).
    void RegisterScenes()
    {
        zib::RegisterStartupScenes();
        if (realMain) {
            zib::InstallRunHooks();
            zib::RegisterMainScene();
            m_mainLoaded = engine::SceneManager::sceneLoaded().Subscribe([this](const std::string& name) {
                if (name == "Main")
                    ++mainLoads;
            });
            return;
        }
        engine::SceneManager::RegisterScene("Main", [this](engine::Scene&) {
            engine::GameObject::Create("MainMarker");
            ++mainLoads;
        });
    }
    ~StartupTest() override
    {
        app.reset();
        FreshProcess();
        zib::Hook<zib::IDeviceNetwork>::Reset();
        engine::Random::Install(nullptr);
        engine::Paths::SetDataDir({});
    }

    // The game ends and starts again as a new process: no objects, no managers, no table rows; the store
    // kept when `keepStore` (the same device), else empty. With a backend (an offscreen window) it draws.
    void NewProcess(bool keepStore = false, std::unique_ptr<engine::Backend> backend = nullptr)
    {
        app.reset();
        FreshProcess(keepStore);
        app = std::make_unique<engine::Application>(engine::AppOptions{}, std::move(backend));
        RegisterScenes();
    }
    // Steps until `done` holds, at most `frames` frames; whether it came.
    bool StepUntil(const std::function<bool()>& done, int frames = 600)
    {
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            app->Step();
        }
        return done();
    }

    // From the first scene. Steps until "Main" is in or `seconds` have passed.
    void Launch(double seconds = 4.0)
    {
        engine::SceneManager::LoadScene(zib::kPermissionSceneName);
        RunFor(seconds);
    }
    // Steps until the stand-in "Main" has loaded (once more than it had) or `seconds` have passed; the chain's
    // waits (logos, popups) count.
    void RunFor(double seconds)
    {
        const int target = mainLoads + 1;
        const double end = engine::Time::unscaledTimeAsDouble() + seconds;
        while (engine::Time::unscaledTimeAsDouble() < end && mainLoads < target && !quit->Count()) {
            app->Step();
            if (onFrame)
                onFrame();
        }
    }
    void StepFrames(int n)
    {
        for (int i = 0; i < n; ++i)
            app->Step();
    }
    // From now on each frame agrees to the consent and ticks both terms boxes when they are open, noting
    // which opened ("GDPR", "Terms") in `seen`.
    void AgreeToEveryPopup(std::vector<std::string>& seen)
    {
        onFrame = [this, &seen] {
            if (gdpr() && gdpr()->IsOpen()) {
                seen.push_back("GDPR");
                gdpr()->OnClick_Agree();
            }
            if (terms() && terms()->IsOpen()) {
                seen.push_back("Terms");
                terms()->OnClick_FirstAgree();
                terms()->OnClick_SecondAgree();
            }
        };
    }
    bool InMain() const { return engine::SceneManager::GetActiveSceneName() == "Main"; }

    zib::Loading* loading() const { return zib::Loading::Instance(); }
    zib::GDPR* gdpr() const { return loading() ? loading()->m_GDPR.get() : nullptr; }
    zib::TermsOfUser* terms() const { return loading() ? loading()->m_TermsOfUser.get() : nullptr; }
    zib::Brelm_MoreGameManager* moreGame() const { return loading() ? loading()->m_moreGame.get() : nullptr; }

    engine::ScopedServices services;
    std::unique_ptr<engine::Application> app;
    testsupport::TempDir data{"startup"};
    engine::FakeDeviceInfo* device = nullptr;
    engine::FakeReachability* net = nullptr;
    engine::FakeQuit* quit = nullptr;
    engine::FakeUrlOpener* urls = nullptr;
    engine::FakeHttpClient* http = nullptr;
    int mainLoads = 0;
    std::function<void()> onFrame;
    // Set before NewProcess: the real "Main" instead of the stand-in.
    bool realMain = false;
    engine::Connection m_mainLoaded;
};

} // namespace startuptest
