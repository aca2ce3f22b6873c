/*
 * Creates an empty folder for a test and points engine::Paths at it; the destructor first clears
 * that setting, then deletes the folder.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Paths.hpp"
#include "engine/core/StrCat.hpp"

// A fresh data folder for one test, removed afterwards.
class TempDataDir {
public:
    TempDataDir()
    {
        static int counter = 0;
        // The process id keeps parallel test runs apart, the counter several folders within one
        // run.
        m_path = std::filesystem::temp_directory_path() /
                 engine::StrCat("zibrun-platform-", static_cast<long>(getpid()), "-", counter++);
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
        engine::Paths::SetDataDir(m_path);
    }
    ~TempDataDir()
    {
        engine::Paths::SetDataDir({});
        std::error_code ec;
        // File system errors land in ec instead of being thrown from a destructor.
        std::filesystem::remove_all(m_path, ec);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
