/*
 * Plays the main scene through real SDL events instead of the harness's own clicks. Click and Key
 * push events to SDL's queue and run frames so that the game picks them up; the tests then read
 * the back stack and the run's state. Simulated time is moved on between inputs to get past
 * countdowns and guards.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "data/item/Inventory.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "data/run/GameDataManager.hpp"
#include "engine/app/DesktopBackend.hpp"
#include "engine/core/Input.hpp"
#include "engine/desktop/DesktopTestSupport.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/manager/ZibInGameManager.hpp"
#include "support/MainSceneHarness.hpp"

using namespace zib;
using testsupport::MainSceneHarness;
using Names = std::vector<std::string>;

namespace {

// The window's own events, as SDL hands them to the game: the screens played with the mouse and the keys.
class ScreensWindow : public ::testing::Test {
protected:
    // The screen size and the offscreen backend's size must agree, because Click turns coordinates
    // over using the screen height.
    static MainSceneHarness::Options Window()
    {
        MainSceneHarness::Options o;
        o.screenWidth = 540;
        o.screenHeight = 960;
        o.backend = [] { return std::unique_ptr<engine::Backend>(desktoptest::OffscreenBackend(540, 960, 1.0 / 60.0)); };
        return o;
    }

    // A failed assertion here leaves only this helper; the calling test carries on.
    void Click(const std::string& path)
    {
        engine::UiValue<engine::Vector2> at = h.ui.ScreenCentre(path);
        ASSERT_TRUE(at) << at;
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = 0;
        e.button.x = static_cast<int>(at.value->x);
        // Screen points count y up from the bottom, SDL's mouse counts down from the top: a centre
        // at y 100 becomes 960 - 100 = 860.
        e.button.y = engine::Screen::height() - static_cast<int>(at.value->y);
        SDL_PushEvent(&e);
        // A frame between press and release lets the game see them as separate moments.
        h.Frames(1);
        e.type = SDL_MOUSEBUTTONUP;
        SDL_PushEvent(&e);
        h.Frames(2);
    }

    void Key(SDL_Keycode key)
    {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
        h.Frames(1);
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
        h.Frames(1);
    }

    MainSceneHarness h{Window()};
};

} // namespace

TEST_F(ScreensWindow, TheMouseStartsAndPausesEscapeIsTheBackKeyAndFocusLossPauses)
{
    ASSERT_TRUE(h.window);
    Click("LobbyUI/Lobby/Main/Start");
    ASSERT_EQ(h.runManager()->GetState(), IRunState::STATE::PLAYING);
    // Keeps an obstacle from ending the run during the waits.
    h.runner()->SetInvicible(100000.0f, false, false);
    h.Advance(1.6);
    EXPECT_EQ(h.BackStack(), Names{"Running"});

    Key(SDLK_ESCAPE);
    EXPECT_EQ(h.BackStack(), (Names{"Running", "Pause"}));
    EXPECT_EQ(GameDataManager::Instance().RunningData()->CurrentState(), RunningData::State::PAUSE);
    h.Advance(0.3);
    Key(SDLK_ESCAPE); // the pause screen's back key resumes: the countdown
    // The stack drops the pause screen at once, but the run's state is RUNNING only after the
    // countdown, hence the wait before the next check.
    EXPECT_EQ(h.BackStack(), Names{"Running"});
    h.Advance(3.2);
    EXPECT_EQ(GameDataManager::Instance().RunningData()->CurrentState(), RunningData::State::RUNNING);

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    h.Frames(2);
    EXPECT_EQ(h.BackStack(), (Names{"Running", "Pause"})) << "the window losing focus pauses the run";
    // Getting the focus back must not resume the run; the player has to do that.
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&focus);
    h.Advance(0.5);
    EXPECT_EQ(GameDataManager::Instance().RunningData()->CurrentState(), RunningData::State::PAUSE);

    Click("GameUI/Pause/Screen/Panel/Home");
    // Going home leaves no run screen behind on the stack.
    EXPECT_EQ(h.BackStack(), Names{"Lobby"});
    Key(SDLK_ESCAPE);
    EXPECT_EQ(h.BackStack(), (Names{"Lobby", "ConfirmPopup"})) << "Escape on the lobby asks whether to quit";
    Key(SDLK_ESCAPE);
    EXPECT_EQ(h.BackStack(), Names{"Lobby"});
}

TEST_F(ScreensWindow, TheContinueOfferAndTheResultWithTheMouseAndEscape)
{
    ASSERT_TRUE(h.window);
    // Gives the player keys to pay for the continue below.
    Inventory::Instance().AddItem(ITEM_PREDEFINED_ID::PEANUT, 3);
    Click("LobbyUI/Lobby/Main/Start");
    h.runner()->SetInvicible(100000.0f, false, false);
    h.Advance(1.6);
    // Takes the protection away, forces the death state and waits long enough for the offer to
    // open and accept input.
    auto crash = [&] {
        h.runner()->SetInvicible(0.0f, false, false);
        h.runner()->SetState(ZibRunnerController::State::Death);
        h.Advance(0.7);
    };
    crash();
    EXPECT_EQ(h.BackStack(), (Names{"Running", "Continue"}));
    Click("GameUI/Continue/Panel/Clock/SaveMe");
    EXPECT_EQ(h.BackStack(), Names{"Running"});
    h.Advance(3.5);
    EXPECT_TRUE(h.runner()->running()) << "revived";
    // The revived run can die again and gets a second offer, which this time is turned down.
    crash();
    Key(SDLK_ESCAPE); // past the guard, the back key lets the offer go
    EXPECT_EQ(h.BackStack(), (Names{"Running", "Result"}));
    h.Advance(0.5);
    Click("GameUI/Result/Buttons/Home/Button");
    EXPECT_EQ(h.BackStack(), Names{"Lobby"});
}
