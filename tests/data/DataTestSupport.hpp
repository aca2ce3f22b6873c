#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Paths.hpp"
#include "engine/core/StrCat.hpp"

namespace zibtest {

// A private assets folder for one test: files written into it are what
// Resources::LoadText reads; the real assets folder comes back afterwards.
class TempAssets {
public:
    TempAssets()
    {
        static int counter = 0;
        m_dir = std::filesystem::temp_directory_path() /
                engine::StrCat("zibrun-assets-", static_cast<long>(getpid()), "-", ++counter);
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        engine::Paths::SetAssetsDir(m_dir);
    }
    ~TempAssets()
    {
        engine::Paths::SetAssetsDir({});
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    // Writes assets/<path>.csv.
    void Write(std::string_view path, std::string_view text) const
    {
        std::filesystem::path file = m_dir / (std::string(path) + ".csv");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    void Remove(std::string_view path) const { std::filesystem::remove(m_dir / (std::string(path) + ".csv")); }
    // Copies a folder of the real assets in.
    void CopyFrom(const std::filesystem::path& assets, std::string_view folder) const
    {
        std::filesystem::copy(assets / folder, m_dir / folder, std::filesystem::copy_options::recursive);
    }
    const std::filesystem::path& Dir() const { return m_dir; }

private:
    std::filesystem::path m_dir;
};

} // namespace zibtest
