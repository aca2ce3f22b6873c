#include "app/startup/StartupFixture.hpp"

#include <string>

#include "engine/app/DesktopBackend.hpp"
#include "engine/desktop/DesktopTestSupport.hpp"
#include "engine/platform/FakeAdService.hpp"
#include "engine/platform/FakePermissionService.hpp"
#include "engine/storage/AtomicFile.hpp"
#include "library/util/GameObjectTool.hpp"

using namespace engine;
using namespace startuptest;
using zib::GameObjectTool;

namespace {

// The start-up screens as a player sees them in the default 540x960 window, drawn offscreen. The waits are in
// frames and the random numbers seeded, so each picture is the same on every machine.
class StartupGolden : public StartupTest {
protected:
    // `fixedStep` (seconds a frame, 0 for the window's clock) for pictures with something that moves on time.
    explicit StartupGolden(bool playsRealMain = false, double fixedStep = 0.0)
    {
        realMain = playsRealMain;
        auto backend = desktoptest::OffscreenBackend(540, 960, fixedStep);
        window = backend.get();
        NewProcess(false, std::move(backend));
    }

    // The frame the window last drew against tests/fixtures/golden/startup_<name>.png.
    ::testing::AssertionResult Shows(const std::string& name)
    {
        if (!window)
            return ::testing::AssertionFailure() << "no window";
        return desktoptest::MatchesGolden(window->lastFrame(), "startup_" + name);
    }
    // A popup's pop-in is over after a few frames.
    void Settle()
    {
        HoldTheRunner();
        StepFrames(24);
    }
    // The loading screen's running cat blinks on the window's real time; a picture holds it shown.
    void HoldTheRunner()
    {
        if (zib::Loading* l = loading()) {
            l->StopRoutine("ShowLoadingAnimation");
            GameObjectTool::SetActive(l->objImage_LOADING.get(), true);
        }
    }

    DesktopBackend* window = nullptr;
};

class StartupGoldenByLanguage : public StartupGolden, public ::testing::WithParamInterface<const char*> {};

class LobbyThroughTheChain : public StartupGolden {
protected:
    // The lobby's cat idles on the frames' time: each frame is 1/60 s, so the picture catches it in one pose.
    LobbyThroughTheChain() : StartupGolden(true, 1.0 / 60.0)
    {
        // Ads ready at once, so the lobby's ad offer is the same whatever the window's timing.
        FakeAdService& ads = Services::Emplace<FakeAdService>();
        ads.SetAutoLoad(AdKind::Rewarded, true);
        ads.SetAutoLoad(AdKind::Interstitial, true);
    }
};

} // namespace

TEST_F(StartupGolden, ThePermissionNoticeOnAKoreanPhone)
{
    ScopedSetting android("platform.emulate_android", "true");
    Services::Emplace<FakePermissionService>();
    device->systemLanguage = "Korean";
    SceneManager::LoadScene(zib::kPermissionSceneName);
    Settle();
    EXPECT_TRUE(Shows("permission_Korean"));
}

// The logos, the warning and the loading screen with its tip and bar, in a Latin, a Thai and a Japanese language.
TEST_P(StartupGoldenByLanguage, LogosWarningAndLoading)
{
    const std::string language = GetParam();
    device->localeLanguage = language == "Thai" ? "th" : language == "Japanese" ? "ja" : "en";
    SceneManager::LoadScene(zib::kPermissionSceneName);
    ASSERT_TRUE(StepUntil([&] { return loading() != nullptr; }));
    StepFrames(30);
    if (language == "English") {
        EXPECT_TRUE(Shows("logos"));
    }
    ASSERT_TRUE(StepUntil([&] { return GameObject::Find("LoadingCanvas/Warning") &&
                                       GameObject::Find("LoadingCanvas/Warning")->activeSelf(); }));
    StepFrames(2);
    EXPECT_TRUE(Shows("warning_" + language));
    ASSERT_TRUE(StepUntil(
        [&] { return loading() && loading()->stepOfLoading() == zib::Loading::StepOfLoading::StartMainScene; }));
    HoldTheRunner();
    StepFrames(1);
    EXPECT_TRUE(Shows("loading_" + language));
}

INSTANTIATE_TEST_SUITE_P(Languages, StartupGoldenByLanguage, ::testing::Values("English", "Thai", "Japanese"));

// The consent popup over the loading screen in a consent country, then the terms on a Korean phone.
TEST_F(StartupGolden, TheConsentAndTermsPopups)
{
    device->networkCountryIso = "de";
    device->systemLanguage = "Korean";
    device->localeLanguage = "ko";
    SceneManager::LoadScene(zib::kPermissionSceneName);
    ASSERT_TRUE(StepUntil([&] { return gdpr() && gdpr()->IsOpen(); }));
    Settle();
    EXPECT_TRUE(Shows("consent_Korean"));
    gdpr()->OnClick_Agree();
    ASSERT_TRUE(StepUntil([&] { return terms() && terms()->IsOpen(); }));
    terms()->OnClick_FirstAgree();
    Settle();
    EXPECT_TRUE(Shows("terms_Korean"));
}

// The cross-promotion panel of a later launch, its list and pictures served as the desktop server serves them.
TEST_F(StartupGolden, TheCrossPromotionPanel)
{
    KeyValueStore::Main().SetString("FirstRun", "1");
    ScopedSetting url("moregame.json_url", "http://promo.test/moregame.json");
    std::string list = *ReadFileText(Paths::AssetsDir() / "MoreGame" / "moregame.json");
    for (size_t at; (at = list.find("http://127.0.0.1:18719")) != std::string::npos;)
        list.replace(at, 22, "http://promo.test");
    http->Route("http://promo.test/moregame.json", HttpResponse{true, 200, list, ""});
    for (const auto& e : std::filesystem::directory_iterator(Paths::AssetsDir() / "Sprite/UI/Startup"))
        if (e.path().extension() == ".png")
            http->Route("http://promo.test/img/" + e.path().filename().string(),
                        HttpResponse{true, 200, *ReadFileText(e.path()), ""});
    SceneManager::LoadScene(zib::kPermissionSceneName);
    ASSERT_TRUE(StepUntil([&] { return moreGame() && moreGame()->IsShown() && moreGame()->oldStep == 2; }));
    Settle();
    EXPECT_TRUE(Shows("moregame"));
}

TEST_F(StartupGolden, TheRestartScreen)
{
    Launch();
    ASSERT_TRUE(InMain());
    SceneManager::LoadScene(zib::kRestartSceneName);
    StepFrames(2);
    EXPECT_TRUE(Shows("restart"));
}

// The lobby as the chain hands it over: the first frames of "Main" after the loading screen.
TEST_F(LobbyThroughTheChain, TheLobbyAfterTheLoadingScreen)
{
    KeyValueStore::Main().SetString("FirstRun", "1");
    Launch(8.0);
    ASSERT_TRUE(InMain());
    StepFrames(30);
    EXPECT_TRUE(Shows("lobby"));
}
