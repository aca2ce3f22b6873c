#pragma once

#include <cstdint>
#include <filesystem>

namespace engine {

// Every log line, of every level, into a file (the data folder's "zibrun.log"), while the terminal shows only
// what Log::SetMinimumLevel lets through. The file is bounded: once it passes `maxBytes` it becomes
// "<file>.1" (the older ".1" becoming ".2", and so on up to `keep`), and a fresh file starts, so the log never
// takes more than about (keep + 1) x maxBytes. Lines are buffered and written out on every warning and
// error and when the file closes, so a start-up's thousands of table lines cost little.
class LogFile {
public:
    struct Options {
        std::filesystem::path file;
        uint64_t maxBytes = 4u << 20;
        int keep = 2;
    };

    // Opens (appending) and starts taking lines; a file already open is closed first. False (on stderr,
    // not through the log) when the file cannot be opened; the game then goes on without it.
    static bool Open(const Options& options);
    static void Close();
    static bool IsOpen();
    // Writes out what is buffered.
    static void Flush();
};

} // namespace engine
