#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/StrCat.hpp"

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// The engine's log. Lines go to stderr (at or above the minimum level) and to
// every installed sink. The global switch turns everything off, sinks included;
// the loading scene switches it off at start-up the way a release build would.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view message);

    template <class... Args>
    static void Debug(const Args&... args) { Write(LogLevel::Debug, StrCat(args...)); }
    template <class... Args>
    static void Info(const Args&... args) { Write(LogLevel::Info, StrCat(args...)); }
    template <class... Args>
    static void Warning(const Args&... args) { Write(LogLevel::Warning, StrCat(args...)); }
    template <class... Args>
    static void Error(const Args&... args) { Write(LogLevel::Error, StrCat(args...)); }

    // "debug", "info", "warning", "error".
    static const char* LevelName(LogLevel level);

    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    // Lines below this level are not printed to stderr (sinks still see them).
    static void SetMinimumLevel(LogLevel level);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects log lines while it lives; tests read them back.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return m_lines; }
    // Count of lines at or above the level whose text contains the fragment.
    int Count(std::string_view fragment, LogLevel atLeast = LogLevel::Debug) const;
    bool Contains(std::string_view fragment) const { return Count(fragment) > 0; }
    void Clear() { m_lines.clear(); }

private:
    std::vector<Line> m_lines;
    int m_sinkId = 0;
    bool m_wasEnabled = true;
};

} // namespace engine
