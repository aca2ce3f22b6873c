#include "engine/core/Log.hpp"

#include <cstdio>
#include <utility>

namespace engine {

namespace {

struct LogState {
    bool enabled = true;
    LogLevel minimum = LogLevel::Info;
    int nextId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& State()
{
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

std::string_view Log::Printable(std::string_view message, std::string& scratch)
{
    // The writer ends the line itself.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
        message.remove_suffix(1);
    auto special = [&](size_t i) -> size_t {
        const auto c = static_cast<unsigned char>(message[i]);
        if (c < 0x20 || c == 0x7F)
            return 1;
        // U+0080 to U+009F: terminals take some of them as escapes too.
        if (c == 0xC2 && i + 1 < message.size()) {
            const auto next = static_cast<unsigned char>(message[i + 1]);
            if (next >= 0x80 && next <= 0x9F)
                return 2;
        }
        return 0;
    };
    size_t i = 0;
    while (i < message.size() && special(i) == 0)
        ++i;
    if (i == message.size())
        return message;
    static constexpr char kHex[] = "0123456789ABCDEF";
    scratch.assign(message.substr(0, i));
    while (i < message.size()) {
        const size_t n = special(i);
        if (n == 0) {
            scratch.push_back(message[i++]);
            continue;
        }
        // A line end, "\r\n" included, continues the message on the next line.
        if (message[i] == '\n' || (message[i] == '\r' && i + 1 < message.size() && message[i + 1] == '\n')) {
            scratch += kContinuation;
            i += message[i] == '\r' ? 2 : 1;
            continue;
        }
        for (size_t k = 0; k < n; ++k, ++i) {
            const auto c = static_cast<unsigned char>(message[i]);
            scratch += "\\x";
            scratch.push_back(kHex[c >> 4]);
            scratch.push_back(kHex[c & 0xF]);
        }
    }
    return scratch;
}

void Log::Write(LogLevel level, std::string_view raw)
{
    LogState& s = State();
    if (!s.enabled)
        return;
    std::string scratch;
    const std::string_view message = Printable(raw, scratch);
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
    m_sinkId = Log::AddSink([this](LogLevel level, std::string_view text) {
        m_lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture()
{
    Log::RemoveSink(m_sinkId);
    Log::SetEnabled(m_wasEnabled);
}

int LogCapture::Count(std::string_view fragment, LogLevel atLeast) const
{
    int n = 0;
    for (const Line& line : m_lines)
        if (line.level >= atLeast && line.text.find(fragment) != std::string::npos)
            ++n;
    return n;
}

} // namespace engine
