/*
 * Moves promotion pictures between the network, the disk cache and sprites. Download decodes a
 * reply and passes the pixels to Keep, which writes them as a PNG and builds the sprite from that
 * file; LoadCached later finds the same file through the same CacheName. Both reading and
 * downloading decode under Limits() before a sprite is made. What reaches the disk is always
 * encoded here from decoded pixels, never the bytes of the reply.
 */
#include "app/moregame/MoreGamePicture.hpp"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <system_error>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/StrCat.hpp"
#include "engine/platform/Services.hpp"
#include "engine/storage/AtomicFile.hpp"

namespace zib {

namespace fs = std::filesystem;

namespace {

// Neither "/" nor a leading "." gets through, so a name cannot leave the folder, be ".." or become
// a hidden file. "icon_a" passes; "icon?v=2" fails because of "?" and "=".
bool IsSafeName(std::string_view name)
{
    if (name.empty() || name.size() > MoreGamePicture::kMaxName || name.front() == '.')
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
               c == '-';
    });
}

engine::Sprite SpriteOf(const fs::path& file, std::string_view name) { return engine::Sprite::FromFile(file.string(), name); }

} // namespace

std::optional<std::string> MoreGamePicture::CacheName(std::string_view url)
{
    // Without a slash the whole address is the name. An address ending in "/" leaves an empty
    // part, which IsSafeName refuses.
    const size_t slash = url.rfind('/');
    std::string_view last = slash == std::string_view::npos ? url : url.substr(slash + 1);
    if (!IsSafeName(last))
        return std::nullopt;
    return std::string(last);
}

fs::path MoreGamePicture::Folder() { return engine::Paths::DataDir() / std::string(FOLDER); }

bool MoreGamePicture::EnsureFolder()
{
    std::error_code ec;
    fs::create_directories(Folder(), ec);
    if (ec) {
        engine::Log::Warning("the picture folder ", Folder().string(), " cannot be made: ", ec.message());
        return false;
    }
    return true;
}

engine::Sprite MoreGamePicture::LoadCached(std::string_view url)
{
    std::optional<std::string> name = CacheName(url);
    if (!name)
        return {};
    // The suffix is appended, not swapped in as an extension, so "icon.v2" becomes "icon.v2.png".
    // Keep must build the name the same way or the cached file is never found.
    const fs::path file = Folder() / (*name + ".png");
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return {};
    std::optional<std::vector<uint8_t>> bytes = engine::ReadFileBytes(file, Limits().maxInputBytes);
    std::string why = "it is larger than the picture limit";
    // The decoded pixels are thrown away; this pass only proves that the file is a picture within
    // the limits before the sprite is made from it.
    if (bytes && engine::ImageCodec::Decode(*bytes, Limits(), &why))
        if (engine::Sprite sprite = SpriteOf(file, *name))
            return sprite;
    // A file a killed write or a bad disk left: fetched again rather than broken for good.
    engine::Log::Warning("the cached picture ", *name, ".png does not decode (", why, "); it is fetched again");
    fs::remove(file, ec);
    return {};
}

engine::Sprite MoreGamePicture::Keep(std::string_view url, const engine::ImageRGBA8& image)
{
    // Encoding comes first, so a picture that cannot be encoded touches neither folder nor file.
    std::optional<std::vector<uint8_t>> png = engine::ImageCodec::EncodePng(image);
    if (!png || !EnsureFolder())
        return {};
    std::optional<std::string> name = CacheName(url);
    fs::path file;
    if (name) {
        file = Folder() / (*name + ".png");
    } else {
        // Named like an atomic write's temporary, so the next start's clean-up takes it.
        static std::atomic<uint64_t> counter{0};
        // The process id and the counter keep these names apart, between processes and within one:
        // "uncached.png.tmp-1234-0", then "uncached.png.tmp-1234-1".
        file = Folder() / engine::StrCat("uncached.png.tmp-", static_cast<long>(::getpid()), "-",
                                         counter.fetch_add(1));
        name = "uncached";
    }
    if (!engine::WriteFileAtomic(file, *png))
        return {};
    return SpriteOf(file, *name);
}

engine::HttpHandle MoreGamePicture::Download(const engine::Component* owner, const std::string& url,
                                             ResultCallback onResult, PictureCallback onPicture)
{
    const std::string address = url + ".png";
    // The callback owns its copies of the address and both handlers, so it does not depend on
    // variables of the caller that may be gone when the reply comes.
    return engine::Services::GetHttpClient().Get(
        address, owner, [url, onResult = std::move(onResult), onPicture = std::move(onPicture)](
                            const engine::HttpResponse& response) {
            auto fail = [&](const std::string& why) {
                engine::Log::Warning("cross-promotion picture ", url, ".png: ", why);
                if (onResult)
                    onResult(false);
            };
            if (!response.ok)
                return fail(response.error);
            std::string why;
            std::optional<engine::ImageRGBA8> image = engine::ImageCodec::Decode(response.Bytes(), Limits(), &why);
            if (!image)
                return fail("not a picture: " + why);
            engine::Sprite sprite = Keep(url, *image);
            // A picture that decoded but could not be written also counts as failed, since the
            // sprite is built from the file.
            if (!sprite)
                return fail("it could not be kept");
            if (onResult)
                onResult(true);
            if (onPicture)
                onPicture(sprite);
        });
}

} // namespace zib
