/*
 * Checks CommandLine::Parse with a table of accepted and rejected argument lists, then reads the
 * parsed values of one good list. A rejected list must return no value and put a telling message
 * in error.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.hpp"

using zib::CommandLine;

TEST(CommandLine, GoodAndBadOptions)
{
    struct Case {
        std::vector<std::string> args;
        bool ok;
        // Searched for inside the message, so the rest of the wording may change; not used when ok
        // is true.
        const char* errorFragment;
    };
    // The list with an empty screenshot name also lacks --frames, and the name is the error
    // expected.
    const Case cases[] = {
        {{}, true, ""},
        {{"--headless", "--frames", "120", "--fps", "30", "--seed", "7", "--data-dir", "/tmp/x"}, true, ""},
        {{"--frames"}, false, "--frames needs"},
        {{"--frames", "-3"}, false, "0 or more"},
        {{"--frames", "12x"}, false, "'12x'"},
        {{"--fps", "0"}, false, "1 to 1000"},
        {{"--seed", "abc"}, false, "--seed"},
        {{"--data-dir", ""}, false, "--data-dir"},
        {{"--wings"}, false, "unknown option '--wings'"},
        {{"--screenshot", "a.png", "--frames", "3"}, true, ""},
        {{"--screenshot", "a.png"}, false, "needs --frames"},
        {{"--screenshot", "a.png", "--frames", "3", "--headless"}, false, "cannot be used with --headless"},
        {{"--screenshot", ""}, false, "needs a file name"},
        {{"--verbose", "--headless"}, true, ""},
    };
    for (const Case& k : cases) {
        std::string error;
        auto cl = CommandLine::Parse(k.args, error);
        // The first case has no arguments, so the label must not read args[0].
        EXPECT_EQ(cl.has_value(), k.ok) << (k.args.empty() ? "" : k.args[0]);
        if (!k.ok) {
            EXPECT_NE(error.find(k.errorFragment), std::string::npos) << error;
        }
    }
    std::string error;
    auto cl = CommandLine::Parse({"--headless", "--frames", "120", "--seed", "7"}, error);
    // Ends the test on a failed parse, since the checks below dereference cl.
    ASSERT_TRUE(cl);
    EXPECT_FALSE(cl->verbose);
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->frames, 120);
    EXPECT_EQ(cl->seed, 7u);
    // No --fps was passed, so 60 is the default.
    EXPECT_EQ(cl->fps, 60);
}
