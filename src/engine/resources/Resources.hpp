#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Content loaded by path from the assets folder, the way the game names it:
// "GameData/1683585220" reads assets/GameData/1683585220.csv, "buildinfo" reads
// assets/buildinfo.txt. A path that climbs out of the assets folder, or that
// names nothing, gives none.
class Resources {
public:
    // A text asset: tried with the extensions .csv, .txt, .json, then as given.
    // A UTF-8 byte-order mark is stripped.
    static std::optional<std::string> LoadText(std::string_view path);

    // The file a content path names: the path under the assets folder with the
    // first of `extensions` that gives a regular file ("" tries the path as
    // given). None when nothing is there, or (logged) when the path is absolute
    // or climbs out with "..". Every loader of content goes through here.
    static std::optional<std::filesystem::path> FindAsset(std::string_view path,
                                                          std::initializer_list<std::string_view> extensions);
};

} // namespace engine
