/*
 * Checks that a capture sees a line joined from mixed arguments, and nothing logged while logging
 * is off.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"

using namespace engine;

TEST(Log, CaptureSeesLinesAndTheSwitchSilencesThem)
{
    LogCapture capture;
    Log::Info("loaded ", 3, " tables");
    EXPECT_EQ(capture.Count("loaded 3 tables"), 1);
    Log::SetEnabled(false);
    Log::Error("hidden");
    Log::SetEnabled(true);
    EXPECT_FALSE(capture.Contains("hidden"));
}
