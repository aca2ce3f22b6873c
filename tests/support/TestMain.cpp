#include <gtest/gtest.h>

#include "engine/core/Log.hpp"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read log lines through a capture sink; keep stderr for failures.
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    return RUN_ALL_TESTS();
}
