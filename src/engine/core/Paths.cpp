/*
 * Works out the data and assets folders and checks names and relative paths meant to go under the
 * data folder. Both folders live in one process-wide state: a getter resolves its folder at the
 * first call and returns the cached path afterwards. A setter stores an override and marks the
 * cache stale, so the change shows at the next getter call. Nothing here locks that state.
 */
#include "engine/core/Paths.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.hpp"

#ifndef ZIB_DEFAULT_ASSET_DIR
// A relative default like this one is looked up from the working directory.
#define ZIB_DEFAULT_ASSET_DIR "assets"
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

struct PathsState {
    fs::path dataOverride;
    fs::path assetsOverride;
    // Resolved on first use; an override (or clearing one) resolves again. The
    // paths are assigned in place, so a reference handed out never dangles.
    fs::path data;
    fs::path assets;
    bool dataResolved = false;
    bool assetsResolved = false;
};

PathsState& State()
{
    static PathsState state;
    return state;
}

std::string_view Env(const char* name)
{
    // getenv returns null for an unset name, and a string_view must not be built from null. Unset
    // and empty therefore look the same to callers.
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

fs::path HomeDir()
{
    if (std::string_view home = Env("HOME"); !home.empty())
        return fs::path(home);
    // Services and some sandboxes run without $HOME; the password database still knows.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0])
        return fs::path(pw->pw_dir);
    // An empty path tells ResolveDataDir to fall back to the temporary folder.
    return {};
}

fs::path ResolveDataDir()
{
    // The base-directory rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (fs::path xdg(Env("XDG_DATA_HOME")); !xdg.empty() && xdg.is_absolute())
        return xdg / "zibrun";
    if (fs::path home = HomeDir(); !home.empty())
        return home / ".local" / "share" / "zibrun";
    // The user id keeps accounts apart in a shared temporary folder: user 1000 gets zibrun-1000.
    fs::path fallback = fs::temp_directory_path() / StrCat("zibrun-", static_cast<unsigned long>(getuid()));
    Log::Warning("no home folder known; keeping player data in ", fallback.string());
    return fallback;
}

bool IsDir(const fs::path& p)
{
    // With the error_code overload, a missing or unreadable path gives false instead of an
    // exception.
    std::error_code ec;
    return fs::is_directory(p, ec);
}

fs::path ResolveAssetsDir()
{
    if (std::string_view env = Env("ZIBRUN_ASSETS_DIR"); !env.empty())
        return fs::path(env);
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !exe.empty()) {
        fs::path beside = exe.parent_path() / "assets";
        if (IsDir(beside))
            return beside;
        // For /opt/game/bin/run, /opt/game/bin/assets is tried first, then /opt/game/assets.
        fs::path above = exe.parent_path().parent_path() / "assets";
        if (IsDir(above))
            return above;
    }
    return fs::path(ZIB_DEFAULT_ASSET_DIR);
}

bool HasParentComponent(const fs::path& p)
{
    // Whole components are compared, so "a..b" passes while "a/../b" does not.
    for (const fs::path& part : p)
        if (part == "..")
            return true;
    return false;
}

} // namespace

const fs::path& Paths::DataDir()
{
    PathsState& s = State();
    if (!s.dataResolved) {
        s.data = s.dataOverride.empty() ? ResolveDataDir() : s.dataOverride;
        s.dataResolved = true;
    }
    return s.data;
}

const fs::path& Paths::AssetsDir()
{
    PathsState& s = State();
    if (!s.assetsResolved) {
        s.assets = s.assetsOverride.empty() ? ResolveAssetsDir() : s.assetsOverride;
        s.assetsResolved = true;
    }
    return s.assets;
}

void Paths::SetDataDir(const fs::path& dir)
{
    State().dataOverride = dir;
    // The cached path itself is left alone: a reference from an earlier DataDir() shows the old
    // folder until the next call.
    State().dataResolved = false;
}

void Paths::SetAssetsDir(const fs::path& dir)
{
    State().assetsOverride = dir;
    State().assetsResolved = false;
}

bool Paths::EnsureDataDir()
{
    const fs::path& dir = DataDir();
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        Log::Error("cannot create the data folder ", dir.string(), ": ", ec.message());
        return false;
    }
    if (!IsDir(dir)) {
        Log::Error("the data folder ", dir.string(), " exists but is not a folder");
        return false;
    }
    return true;
}

bool Paths::IsSafeFileName(std::string_view name)
{
    // 255 bytes is the longest name a Linux file system takes in one component.
    if (name.empty() || name.size() > 255 || name == "." || name == "..")
        return false;
    for (char c : name) {
        // Explicit ranges keep the test independent of the locale and turn down every byte of a
        // multi-byte UTF-8 character.
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                  c == '_' || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

std::optional<fs::path> Paths::InDataDir(std::string_view relative)
{
    fs::path rel(relative);
    // Joining an absolute path with "/" would discard DataDir() entirely, so such paths are
    // refused before the join. The test is purely on the text: "a/../b" is refused too.
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory() || HasParentComponent(rel))
        return std::nullopt;
    return DataDir() / rel;
}

} // namespace engine
