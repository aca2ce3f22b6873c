/*
 * Passes a log line to stderr and to the installed sinks, all working on one process-wide state.
 * The on/off switch is tested first; the minimum level then holds back stderr alone. LogCapture is
 * itself a sink: it registers in its constructor and gathers lines until its destructor
 * unregisters it.
 */
#include "engine/core/Log.hpp"

#include <cstdio>
#include <utility>

namespace engine {

namespace {

struct LogState {
    bool enabled = true;
    LogLevel minimum = LogLevel::Info;
    // Ids start at 1 and count up without reuse, so 0 can stand for "no sink", as LogFile has it.
    int nextId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& State()
{
    // Built on first use, so a log call from another static's initialiser finds it ready.
    static LogState state;
    return state;
}

} // namespace

const char* Log::LevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message)
{
    LogState& s = State();
    if (!s.enabled)
        return;
    if (level >= s.minimum)
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    // A sink may add or remove sinks; walk a copy.
    if (!s.sinks.empty()) {
        auto sinks = s.sinks;
        for (auto& entry : sinks)
            entry.second(level, message);
    }
}

void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Log::IsEnabled() { return State().enabled; }
void Log::SetMinimumLevel(LogLevel level) { State().minimum = level; }

int Log::AddSink(Sink sink)
{
    LogState& s = State();
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id)
{
    auto& sinks = State().sinks;
    for (auto it = sinks.begin(); it != sinks.end(); ++it) {
        if (it->first == id) {
            sinks.erase(it);
            return;
        }
    }
}

LogCapture::LogCapture()
{
    // A capture wants to see lines even when a test switched the log off before.
    m_wasEnabled = Log::IsEnabled();
    Log::SetEnabled(true);
    // The sink holds a pointer to this object, hence the deleted copying and the removal in the
    // destructor.
    m_sinkId = Log::AddSink([this](LogLevel level, std::string_view text) {
        m_lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture()
{
    Log::RemoveSink(m_sinkId);
    Log::SetEnabled(m_wasEnabled);
}

// An empty fragment is found in every text, so Count("") gives the number of lines at or above the
// level.
int LogCapture::Count(std::string_view fragment, LogLevel atLeast) const
{
    int n = 0;
    for (const Line& line : m_lines)
        if (line.level >= atLeast && line.text.find(fragment) != std::string::npos)
            ++n;
    return n;
}

} // namespace engine
