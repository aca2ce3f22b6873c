/*
 * Turns a picture path into a Sprite handle over shared data: name, file, pixel size and borders,
 * taken from the head of a PNG and a small JSON file beside it, with no pixels decoded. Load first
 * looks in a process-wide list of recent sprites, and on a miss finds the file, checks it, reads
 * its borders and stores the result. FromFile makes the same PNG checks but neither caches nor
 * looks for borders, which WithBorder can set on a copy. Load, ClearCache and CachedCount share
 * the list without a lock, so they must not run on several threads at once.
 */
#include "engine/ui/Sprite.hpp"

#include <cmath>

#include "engine/resources/Resources.hpp"

#include <stb/stb_image.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/core/Json.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/storage/AtomicFile.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

// A PNG's size is in its first chunk; a few kilobytes also cover files that
// put other chunks first.
constexpr std::size_t kHeaderBytes = 4096;

struct CacheEntry {
    std::string assetsDir;
    std::string path;
    // Stored without its type; Load fills it with a Data and casts it back to the same type.
    std::shared_ptr<const void> data;
    uint64_t lastUse = 0;
};

struct Cache {
    std::vector<CacheEntry> entries;
    // Rises on every hit and insert, so the entry with the smallest lastUse is the least recently
    // used.
    uint64_t tick = 0;
};

Cache& TheCache()
{
    static Cache cache;
    return cache;
}

bool ReadHeader(const fs::path& file, std::vector<unsigned char>& out)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    out.resize(kHeaderBytes);
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // A file shorter than the buffer sets the stream's fail bit, yet its bytes have arrived: a 300
    // byte file leaves 300 here. Only an empty result counts as failure.
    out.resize(static_cast<std::size_t>(in.gcount()));
    return !out.empty();
}

bool IsPng(const std::vector<unsigned char>& bytes)
{
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8)
        return false;
    for (int i = 0; i < 8; ++i)
        if (bytes[static_cast<std::size_t>(i)] != kSignature[i])
            return false;
    return true;
}

// A frame's borders sit beside its picture, "Panel.png" with "Panel.border.json":
// {"left": 36, "bottom": 44, "right": 36, "top": 36}, in the picture's pixels.
// The file is small by nature, so anything larger is refused unread.
constexpr std::size_t kMaxBorderFileBytes = 1024;

fs::path BorderFileOf(const fs::path& picture)
{
    fs::path sidecar = picture;
    // Only the last extension is swapped: "Panel.v2.png" gives "Panel.v2.border.json".
    sidecar.replace_extension(".border.json");
    return sidecar;
}

// The declared borders, or none: no file, or one that is refused (logged). A
// refused file leaves the picture usable, drawn without borders, so a slip in
// one frame's file costs a stretched frame, never a missing screen.
std::optional<Sprite::Border> ReadBorderFile(const fs::path& picture, std::string_view path, int width, int height)
{
    const fs::path file = BorderFileOf(picture);
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    // The common case of a picture without borders, so it returns without a log line; a failed
    // status query ends the same way.
    if (ec || status.type() == fs::file_type::not_found)
        return std::nullopt;
    auto refuse = [&](std::string_view why) {
        Log::Warning("sprite \"", path, "\": its border file is refused (", why, "); drawn without borders");
        return std::nullopt;
    };
    // Checked before opening: a pipe or a device would block or never end.
    if (status.type() != fs::file_type::regular)
        return refuse("not a regular file");
    std::optional<std::string> text = ReadFileText(file, kMaxBorderFileBytes);
    if (!text)
        return refuse(StrCat("unreadable or over ", kMaxBorderFileBytes, " bytes"));
    std::string error;
    std::optional<nlohmann::json> json = ParseJson<nlohmann::json>(*text, {kMaxBorderFileBytes, 2}, &error);
    if (!json)
        return refuse(error);
    if (!json->is_object())
        return refuse("not an object of left, bottom, right and top");
    Sprite::Border border;
    const std::pair<const char*, float*> sides[] = {
        {"left", &border.left}, {"bottom", &border.bottom}, {"right", &border.right}, {"top", &border.top}};
    // Unknown keys are checked before missing ones, so a misspelt "botom" is reported by its own
    // name rather than as a missing "bottom".
    for (const auto& [key, value] : json->items()) {
        bool known = false;
        for (const auto& side : sides)
            known = known || key == side.first;
        if (!known)
            return refuse(StrCat("unknown key \"", key.substr(0, 32), "\""));
    }
    for (const auto& [key, out] : sides) {
        auto it = json->find(key);
        if (it == json->end())
            return refuse(StrCat("no \"", key, "\""));
        if (!it->is_number())
            return refuse(StrCat("\"", key, "\" is not a number"));
        // Read as a double and range-checked before it is narrowed, since a number such as 1e300
        // does not fit a float.
        const double v = it->get<double>();
        if (!std::isfinite(v) || v < 0.0 || v > Sprite::kMaxSide)
            return refuse(StrCat("\"", key, "\" is outside 0..", Sprite::kMaxSide));
        *out = static_cast<float>(v);
    }
    // Borders may meet but not overlap: left 36 and right 36 pass at a width of 72 and are refused
    // at 71.
    if (border.left + border.right > static_cast<float>(width) ||
        border.bottom + border.top > static_cast<float>(height))
        return refuse(StrCat("the borders do not fit the picture of ", width, "x", height));
    return border;
}

} // namespace

Sprite Sprite::Load(std::string_view path)
{
    Cache& cache = TheCache();
    // Keyed by the assets folder too: tests and tools point it elsewhere.
    const std::string& assetsDir = Paths::AssetsDir().native();
    // The key is the path as the caller wrote it, so "Panel" and "Panel.png" take separate
    // entries. A hit does not touch the disk: a changed picture or border file shows only after
    // its entry is evicted or cleared.
    for (CacheEntry& e : cache.entries) {
        if (e.path == path && e.assetsDir == assetsDir) {
            e.lastUse = ++cache.tick;
            return Sprite(std::static_pointer_cast<const Data>(e.data));
        }
    }

    std::optional<fs::path> found = Resources::FindAsset(path, {".png", ""});
    // Failures are not cached, so a file added later is found by the next call.
    if (!found) {
        Log::Debug("no sprite \"", path, "\" under ", Paths::AssetsDir().string());
        return {};
    }
    const fs::path& file = *found;
    std::vector<unsigned char> header;
    if (!ReadHeader(file, header)) {
        Log::Warning("sprite \"", path, "\" cannot be read");
        return {};
    }
    int w = 0, h = 0, channels = 0;
    // The order matters: stbi_info fills w and h from the header, and only then are they tested.
    if (!IsPng(header) ||
        !stbi_info_from_memory(header.data(), static_cast<int>(header.size()), &w, &h, &channels) || w <= 0 ||
        h <= 0 || w > kMaxSide || h > kMaxSide) {
        Log::Warning("sprite \"", path, "\" is not a usable PNG");
        return {};
    }

    auto data = std::make_shared<Data>();
    data->path = std::string(path);
    // The name is the last path segment without its extension: "ui/Panel.png" gives "Panel". The
    // extension is cut from the requested path, not the found file, so a request for "icon.v2" is
    // named "icon".
    std::string_view sv(path);
    std::size_t slash = sv.find_last_of('/');
    std::string_view last = slash == std::string_view::npos ? sv : sv.substr(slash + 1);
    const fs::path rel(path);
    if (rel.has_extension())
        last = last.substr(0, last.size() - rel.extension().string().size());
    data->name = std::string(last);
    data->filePath = file.string();
    data->width = w;
    data->height = h;
    if (std::optional<Border> border = ReadBorderFile(file, path, w, h))
        data->border = *border;

    // Evicting one entry before the insert keeps the list within its capacity. Sprites already
    // handed out share ownership of their data and outlive the eviction.
    if (cache.entries.size() >= kCacheCapacity) {
        auto oldest = cache.entries.begin();
        for (auto it = cache.entries.begin(); it != cache.entries.end(); ++it)
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        cache.entries.erase(oldest);
    }
    cache.entries.push_back({assetsDir, data->path, data, ++cache.tick});
    return Sprite(std::move(data));
}

// The name is taken as given, and the file string serves as both path and filePath. Every call
// reads the file again.
Sprite Sprite::FromFile(const std::string& file, std::string_view name)
{
    std::vector<unsigned char> header;
    int w = 0, h = 0, channels = 0;
    if (!ReadHeader(file, header) || !IsPng(header) ||
        !stbi_info_from_memory(header.data(), static_cast<int>(header.size()), &w, &h, &channels) || w <= 0 ||
        h <= 0 || w > kMaxSide || h > kMaxSide) {
        Log::Warning("picture ", file, " is not a usable PNG");
        return {};
    }
    auto data = std::make_shared<Data>();
    data->path = file;
    data->name = std::string(name);
    data->filePath = file;
    data->width = w;
    data->height = h;
    return Sprite(std::move(data));
}

void Sprite::ClearCache() { TheCache().entries.clear(); }

std::size_t Sprite::CachedCount() { return TheCache().entries.size(); }

const std::string& Sprite::path() const
{
    // An empty sprite still has to return a reference, so it gets a string that outlives the call.
    static const std::string none;
    return m_data ? m_data->path : none;
}

const std::string& Sprite::name() const
{
    static const std::string none;
    return m_data ? m_data->name : none;
}

const std::string& Sprite::filePath() const
{
    static const std::string none;
    return m_data ? m_data->filePath : none;
}

} // namespace engine

namespace engine {

const Sprite::Border& Sprite::border() const
{
    static const Border none;
    return m_data ? m_data->border : none;
}

Sprite Sprite::WithBorder(Border border) const
{
    if (!m_data)
        return {};
    // Negative, NaN and infinite sides become 0 here, where a border file with such a value is
    // refused whole.
    auto side = [](float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; };
    // Shrinks two opposite sides in proportion until they fit: 60 and 40 across 50 pixels give k =
    // 0.5, so 30 and 20.
    auto fit = [](float& a, float& b, float size) {
        if (a + b > size && a + b > 0.0f) {
            const float k = size / (a + b);
            a *= k;
            b *= k;
        }
    };
    Border b{side(border.left), side(border.bottom), side(border.right), side(border.top)};
    fit(b.left, b.right, static_cast<float>(m_data->width));
    fit(b.bottom, b.top, static_cast<float>(m_data->height));
    // The data may be shared with the cache and other sprites, so the new border goes on a copy
    // and they keep theirs.
    auto data = std::make_shared<Data>(*m_data);
    data->border = b;
    return Sprite(std::move(data));
}

} // namespace engine
