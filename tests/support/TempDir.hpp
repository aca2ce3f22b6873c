#pragma once

#include <unistd.h>

#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/core/StrCat.hpp"

namespace testsupport {

// A fresh, empty folder under the system's temporary folder, removed with
// everything in it when the object goes. Unique per process and per object.
struct TempDir {
    std::filesystem::path path;

    explicit TempDir(std::string_view tag = "test")
    {
        static int counter = 0;
        path = std::filesystem::temp_directory_path() /
               engine::StrCat("zibrun-", tag, "-", static_cast<long>(getpid()), "-", counter++);
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
        std::filesystem::create_directories(path, ec);
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

} // namespace testsupport
