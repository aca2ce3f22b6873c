/*
 * Queues key, tap and pointer events, then steps the application to see the per-frame state they
 * become. Queued input shows up at the next Step, and a press and release queued together are
 * spread over two frames so that both edges can be seen.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.hpp"
#include "engine/core/Input.hpp"

using namespace engine;

TEST(Input, EdgesLastOneFrameAndATapIsNeverLost)
{
    Application app;
    Input::QueueKey(KeyCode::Escape, true);
    Input::QueueKey(KeyCode::Escape, false); // pressed and released between two frames
    app.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    app.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    app.Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));

    // A tap is spread out the same way: down, then up, then no touch left.
    Input::QueueTap(0, {10, 20});
    app.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 20));
    app.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    app.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(Input, MovesAccumulateTheirDelta)
{
    Application app;
    Input::QueuePointerDown(1, {0, 0});
    app.Step();
    Input::QueuePointerMove(1, {5, 0});
    Input::QueuePointerMove(1, {12, 3});
    app.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    // Both moves count from the last frame's position: (5, 0) + (7, 3) = (12, 3).
    EXPECT_EQ(t.deltaPosition, Vector2(12, 3));
    app.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}
