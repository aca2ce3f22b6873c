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

// Text from outside (a server's list, a stored value) reaches log lines. A message of several lines (a table's
// text) goes on in indented lines, so no message can start a line of its own, and no other control character
// reaches the terminal or the log file. Other text, UTF-8 included, is kept as it is.
TEST(Log, NoMessageForgesALineOrSendsEscapes)
{
    const struct { const char* name; std::string in; std::string out; } cases[] = {
        {"plain", "loaded 3 tables", "loaded 3 tables"},
        {"UTF-8", "예외발생 : 고양이 ü", "예외발생 : 고양이 ü"},
        {"a table's text", "Data Loaded : id,name\n0,Mimi\r\n1,Nabi\n", "Data Loaded : id,name\n    0,Mimi\n    1,Nabi"},
        {"a forged line", "icon\n[error] forged", "icon\n    [error] forged"},
        {"a lone carriage return and a tab", "a\rb\tc", "a\\x0Db\\x09c"},
        {"a terminal escape", "\x1b[2Jred", "\\x1B[2Jred"},
        {"DEL and NUL", std::string("a\x7f" "b\0c", 5), "a\\x7Fb\\x00c"},
        {"a C1 control in UTF-8", "x\xC2\x9B" "31m", "x\\xC2\\x9B31m"},
        {"a lone lead byte at the end", "x\xC2", "x\xC2"},
    };
    for (const auto& c : cases) {
        LogCapture capture;
        Log::Warning(c.in);
        ASSERT_EQ(capture.Lines().size(), 1u) << c.name;
        EXPECT_EQ(capture.Lines()[0].text, c.out) << c.name;
    }
}
