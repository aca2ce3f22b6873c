/*
 * Turns an event name into a JSON line stamped with the current UTC time and appends it to the log
 * file. An empty path is the one switch for logging off: an empty setting and a rejected name both
 * end there, and LogEvent returns early on it. The file is opened and closed for each event, so no
 * descriptor is held between calls.
 */
#include "engine/platform/FileAnalytics.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.hpp"
#include "engine/core/DateTime.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Settings.hpp"

namespace engine {

FileAnalytics::FileAnalytics(std::filesystem::path file) : m_file(std::move(file)) {}

std::unique_ptr<FileAnalytics> FileAnalytics::FromSettings()
{
    std::string name = Settings::GetString("analytics.file", "analytics.log");
    if (name.empty())
        return std::make_unique<FileAnalytics>(std::filesystem::path());
    // The name is joined to the data folder below, so one holding a path could point outside it.
    if (!Paths::IsSafeFileName(name)) {
        Log::Error("analytics.file = \"", name, "\" is not a plain file name; analytics are off");
        return std::make_unique<FileAnalytics>(std::filesystem::path());
    }
    return std::make_unique<FileAnalytics>(Paths::DataDir() / name);
}

std::string FileAnalytics::FormatLine(int64_t utcTicks, std::string_view name)
{
    DateTime at(utcTicks, DateTimeKind::Utc);
    char time[40];
    std::snprintf(time, sizeof time, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", at.Year(), at.Month(), at.Day(), at.Hour(),
                  at.Minute(), at.Second(), at.Millisecond());
    // The ordered type keeps time before name; plain json would sort the keys.
    nlohmann::ordered_json line = {{"time", time}, {"name", std::string(name)}};
    // Invalid UTF-8 in a name becomes U+FFFD instead of breaking the line.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void FileAnalytics::LogEvent(std::string_view name)
{
    if (m_file.empty())
        return;
    std::string line = FormatLine(Clock::Current().UtcNowTicks(), name);
    line.push_back('\n');
    std::error_code ec;
    std::filesystem::create_directories(m_file.parent_path(), ec);
    // One append of a whole line: a crash leaves at worst a cut last line.
    int fd = ::open(m_file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    ssize_t written = -1;
    if (fd >= 0) {
        written = ::write(fd, line.data(), line.size());
        ::close(fd);
    }
    // A short write counts as a failure too. Just the first failure is logged, so a full disk does
    // not flood the log.
    if (written != static_cast<ssize_t>(line.size()) && !m_reportedFailure) {
        m_reportedFailure = true;
        Log::Error("analytics events cannot be written to ", m_file.string(), ": ", std::strerror(errno));
    }
}

} // namespace engine
