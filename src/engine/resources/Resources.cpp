#include "engine/resources/Resources.hpp"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/storage/AtomicFile.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The largest table we ship is well under a megabyte; the cap only stops a
// mistaken path (a device, a huge dump) from eating memory.
constexpr uint64_t kMaxTextBytes = 64u << 20;

bool IsInsideAssets(const fs::path& rel)
{
    if (rel.empty() || rel.has_root_name() || rel.has_root_directory())
        return false;
    for (const fs::path& part : rel)
        if (part == "..")
            return false;
    return true;
}

void StripBom(std::string& text)
{
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
        static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
        text.erase(0, 3);
}

} // namespace

std::optional<fs::path> Resources::FindAsset(std::string_view path, std::initializer_list<std::string_view> extensions)
{
    fs::path rel(path);
    if (!IsInsideAssets(rel)) {
        Log::Warning("asset path \"", path, "\" is not inside the assets folder");
        return std::nullopt;
    }
    const fs::path base = Paths::AssetsDir() / rel;
    for (std::string_view ext : extensions) {
        fs::path candidate = base;
        candidate += ext;
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec))
            return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path)
{
    std::optional<fs::path> file = FindAsset(path, {".csv", ".txt", ".json", ""});
    if (!file) {
        Log::Debug("no text asset \"", path, "\" under ", Paths::AssetsDir().string());
        return std::nullopt;
    }
    std::optional<std::string> text = ReadFileText(*file, kMaxTextBytes);
    if (!text)
        return std::nullopt; // it exists but cannot be read; the reason is logged
    StripBom(*text);
    return text;
}

} // namespace engine
