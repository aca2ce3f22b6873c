/*
 * Turns the argument strings into one CommandLine value in a single left-to-right pass, so a
 * repeated option keeps its last value. The first problem ends the pass with an error text and no
 * result; options that depend on each other are checked only after the loop. An empty argument
 * list is valid and gives the defaults.
 */
#include "app/CommandLine.hpp"

#include <charconv>

namespace zib {

namespace {

// Accepts the text only when all of it is one number that fits T. from_chars skips no leading
// spaces and takes no plus sign, and it stops at the first character it can't use: "60x" leaves
// ptr at the x, short of end, and is refused. A number too large for T comes back as an error in
// ec.
template <class T>
bool ParseNumber(const std::string& text, T& out)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

} // namespace

const char* CommandLine::Usage()
{
    return "usage: zibrun [options]\n"
           "  --headless        run without a window (deterministic, as fast as it can)\n"
           "  --frames N        stop after N frames\n"
           "  --fps N           frames per simulated second when headless or for --screenshot (default 60)\n"
           "  --seed N          seed the random numbers (the same seed plays the same run)\n"
           "  --data-dir DIR    keep the player's files in DIR instead of the XDG data folder\n"
           "  --screenshot FILE write the window's last frame (of --frames N) to FILE as PNG\n"
           "  --check-data      load every data table, check them against each other, and exit\n"
           "  --verbose         show every log line on the terminal (the log file in the data folder\n"
           "                    always keeps them; by default the terminal shows warnings and errors)\n"
           "  --help            show this text\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error)
{
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i onto the option's value, so the loop doesn't read that value as an option of its
        // own. Whatever follows is taken: in "--frames --headless" the second word becomes the
        // value and then fails as a number. The pointer refers into args; null means the list
        // ended, with error already filled.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--check-data") {
            cl.checkData = true;
        } else if (a == "--verbose") {
            cl.verbose = true;
        } else if (a == "--frames") {
            const std::string* v = value("a number of frames");
            int64_t n = 0;
            if (!v)
                return std::nullopt;
            // The signed type lets "-5" parse, so the range needs its own test. 0 is accepted and
            // still counts as given, because frames then holds a value.
            if (!ParseNumber(*v, n) || n < 0) {
                error = "--frames needs a whole number of 0 or more, not '" + *v + "'";
                return std::nullopt;
            }
            cl.frames = n;
        } else if (a == "--fps") {
            const std::string* v = value("a frame rate");
            int n = 0;
            if (!v)
                return std::nullopt;
            if (!ParseNumber(*v, n) || n < 1 || n > 1000) {
                error = "--fps needs a whole number from 1 to 1000, not '" + *v + "'";
                return std::nullopt;
            }
            cl.fps = n;
        } else if (a == "--seed") {
            const std::string* v = value("a seed");
            uint64_t n = 0;
            if (!v)
                return std::nullopt;
            // No sign test is needed: for an unsigned type from_chars refuses a minus sign, so
            // "-1" fails here.
            if (!ParseNumber(*v, n)) {
                error = "--seed needs a whole number of 0 or more, not '" + *v + "'";
                return std::nullopt;
            }
            cl.seed = n;
        } else if (a == "--data-dir") {
            const std::string* v = value("a folder");
            if (!v)
                return std::nullopt;
            if (v->empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
            cl.dataDir = *v;
        } else if (a == "--screenshot") {
            const std::string* v = value("a file name");
            if (!v)
                return std::nullopt;
            if (v->empty()) {
                error = "--screenshot needs a file name";
                return std::nullopt;
            }
            cl.screenshot = *v;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Checked after the loop so that the two options may come in either order.
    if (!cl.screenshot.empty() && cl.headless) {
        error = "--screenshot draws the window; it cannot be used with --headless";
        return std::nullopt;
    }
    if (!cl.screenshot.empty() && !cl.frames) {
        error = "--screenshot needs --frames N (the frame to write)";
        return std::nullopt;
    }
    return cl;
}

} // namespace zib
