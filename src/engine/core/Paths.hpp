#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Where the game reads its content and keeps the player's files.
//  - data folder: --data-dir, else $XDG_DATA_HOME/zibrun, else ~/.local/share/zibrun;
//  - assets folder: $ZIBRUN_ASSETS_DIR, else assets/ beside the executable or one
//    level up, else the source tree's assets/ the build was made from.
class Paths {
public:
    static const std::filesystem::path& DataDir();
    static const std::filesystem::path& AssetsDir();

    // Overrides (the command line, tests). An empty path restores the default.
    static void SetDataDir(const std::filesystem::path& dir);
    static void SetAssetsDir(const std::filesystem::path& dir);

    // Creates the data folder if needed; false (logged) when it cannot.
    static bool EnsureDataDir();

    // A file name built from outside data (a cached image, a snapshot name) is
    // accepted only if it is one path component of [A-Za-z0-9._-], not "." or "..".
    static bool IsSafeFileName(std::string_view name);

    // DataDir()/relative, or none when the relative path is absolute or climbs out
    // with "..".
    static std::optional<std::filesystem::path> InDataDir(std::string_view relative);
};

} // namespace engine
