#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/HttpClient.hpp"
#include "engine/resources/ImageCodec.hpp"
#include "engine/ui/Sprite.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Component;
}

namespace zib {

// The cross-promotion pictures: downloaded once and kept in the data folder's "DnImages/", each as the last
// "/"-part of its address followed by ".png". The list comes from outside, so only a part of
// [A-Za-z0-9._-]{1,128} that does not start with "." becomes a file name, and only inside that folder; a
// picture with any other name is shown from a temporary file the next start removes, and never cached. Files
// are written whole (temporary file, rename), and a cached file that no longer decodes is removed and fetched
// again. Pictures are bounded before they are decoded (4 MiB, 2048 x 2048).
class MoreGamePicture {
public:
    static constexpr std::string_view FOLDER = "DnImages";
    static constexpr size_t kMaxName = 128;

    using ResultCallback = std::function<void(bool)>;
    using PictureCallback = std::function<void(engine::Sprite)>;

    // The cache name of an address ("icon_a" of "http://host/img/icon_a"); none when it is not a safe name.
    static std::optional<std::string> CacheName(std::string_view url);
    static std::filesystem::path Folder();
    // Creates the folder; false (logged) when it cannot be.
    static bool EnsureFolder();
    // The cached picture of an address; none when it is not cached (a cached file that does not decode is
    // removed, logged).
    static engine::Sprite LoadCached(std::string_view url);
    // Keeps a downloaded picture as a 32-bit PNG and gives its sprite; none (logged) when it cannot be written.
    static engine::Sprite Keep(std::string_view url, const engine::ImageRGBA8& image);

    // GETs "<url>.png" for `owner` (cancelled with it). A reply that failed, is not 2xx or does not decode as a
    // picture within the bounds is a failure: onResult(false), nothing kept. Otherwise the picture is kept,
    // then onResult(true) and onPicture(sprite), in that order.
    static engine::HttpHandle Download(const engine::Component* owner, const std::string& url, ResultCallback onResult,
                                       PictureCallback onPicture);

    static engine::ImageLimits Limits() { return {}; }
};

} // namespace zib
