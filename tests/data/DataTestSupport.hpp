#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/Paths.hpp"
#include "engine/core/StrCat.hpp"
#include "support/TempDir.hpp"

namespace zibtest {

// A private assets folder for one test: files written into it are what
// Resources::LoadText reads; the real assets folder comes back afterwards.
class TempAssets {
public:
    TempAssets() : m_folder("assets"), m_dir(m_folder.path) { engine::Paths::SetAssetsDir(m_dir); }
    ~TempAssets() { engine::Paths::SetAssetsDir({}); }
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
    testsupport::TempDir m_folder;
    std::filesystem::path m_dir;
};

// The shipped assets folder (the real one, whatever a test has set since).
inline std::filesystem::path ShippedAssets()
{
    const char* env = std::getenv("ZIBRUN_ASSETS_DIR");
    return env ? std::filesystem::path(env) : std::filesystem::path(ZIB_DEFAULT_ASSET_DIR);
}

// A private copy of the shipped tables with one piece of text replaced, for
// the checks that must name the broken place.
class BrokenCopy {
public:
    BrokenCopy(const std::string& table, const std::string& from, const std::string& to)
    {
        for (const char* folder : {"GameData", "StringData", "InGameData"})
            m_assets.CopyFrom(ShippedAssets(), folder);
        const std::filesystem::path file = m_assets.Dir() / (table + ".csv");
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        std::string text = s.str();
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << table << " has no \"" << from << "\"";
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }

private:
    TempAssets m_assets;
};

} // namespace zibtest
