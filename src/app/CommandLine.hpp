#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zib {

// What the player or a script asked for on the command line.
struct CommandLine {
    bool headless = false;
    bool help = false;
    bool checkData = false;
    // Every log line on the terminal, not only warnings and errors.
    bool verbose = false;
    std::optional<int64_t> frames;
    int fps = 60;
    std::optional<uint64_t> seed;
    std::string dataDir;
    // With the window: write the last frame to this PNG file and exit.
    std::string screenshot;

    // Parses argv; on a bad option fills `error` and returns none.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

} // namespace zib
