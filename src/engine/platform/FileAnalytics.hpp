#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/Analytics.hpp"

namespace engine {

// Appends each event as one JSON line, {"time":"<UTC>","name":"<name>"}, to a
// file in the data folder (the setting analytics.file; empty turns logging off).
// Names are written as proper JSON strings, whatever bytes they hold.
class FileAnalytics final : public Analytics {
public:
    // An empty path logs nothing.
    explicit FileAnalytics(std::filesystem::path file);
    static std::unique_ptr<FileAnalytics> FromSettings();

    void LogEvent(std::string_view name) override;

    // One line of the file, without its newline.
    static std::string FormatLine(int64_t utcTicks, std::string_view name);
    const std::filesystem::path& file() const { return m_file; }

private:
    std::filesystem::path m_file;
    bool m_reportedFailure = false;
};

} // namespace engine
