/*
 * Keeps settings as text in one flat map and turns them into typed values when asked. Load fills
 * the map from two JSON files, the later one winning key by key, and then lets environment
 * variables override keys that the files declared. The getters parse the text on each call and
 * fall back to the caller's value when a key is missing or its text does not fit the type. Set,
 * Remove and ScopedSetting change only the map in memory, so the next Load discards what they did.
 */
#include "engine/core/Settings.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Json.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

using SettingsMap = std::map<std::string, std::string, std::less<>>;

// A settings file is a few kilobytes; anything near this is not one.
constexpr uintmax_t kMaxFileBytes = 1u << 20;
// Keys are a handful of levels deep; the cap keeps a hostile file from driving
// the recursive flattening (and the parser's dump of arrays) off the stack.
constexpr int kMaxDepth = 32;

// A function-local static is built on first use, so settings can be read even while other globals
// are being initialized.
SettingsMap& Values()
{
    static SettingsMap values;
    return values;
}

// Missing is a normal outcome, since either file may be absent; only Rejected makes Load return
// false.
enum class FileResult { Missing, Loaded, Rejected };

// Joins nested names with dots: {"audio": {"volume": 0.8}} becomes "audio.volume" with the text
// "0.8". Existing keys are overwritten, which is how the second file wins over the first. An empty
// object adds no key.
void Flatten(const nlohmann::json& node, const std::string& prefix, SettingsMap& out)
{
    for (auto it = node.begin(); it != node.end(); ++it) {
        std::string key = prefix.empty() ? it.key() : StrCat(prefix, ".", it.key());
        const nlohmann::json& value = it.value();
        if (value.is_object())
            Flatten(value, key, out);
        else if (value.is_string())
            out[key] = value.get<std::string>();
        else if (value.is_null())
            continue; // no value: the earlier source (or the caller's fallback) stands
        else
            out[key] = value.dump(); // numbers and bools keep their JSON text; arrays their JSON
    }
}

// Touches out only after every check has passed, so a rejected file contributes nothing and
// earlier values stand.
FileResult LoadFile(const fs::path& file, SettingsMap& out)
{
    std::error_code ec;
    if (!fs::exists(file, ec))
        return FileResult::Missing;
    uintmax_t size = fs::file_size(file, ec);
    if (ec) {
        Log::Error("settings file ", file.string(), " cannot be read: ", ec.message());
        return FileResult::Rejected;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > kMaxFileBytes) {
        Log::Error("settings file ", file.string(), " is too large (", size, " bytes)");
        return FileResult::Rejected;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        Log::Error("settings file ", file.string(), " cannot be read");
        return FileResult::Rejected;
    }
    std::string why;
    std::optional<nlohmann::json> parsed = ParseJson<nlohmann::json>(text, {kMaxFileBytes, kMaxDepth}, &why);
    if (!parsed) {
        Log::Error("settings file ", file.string(), " ", why, "; skipped");
        return FileResult::Rejected;
    }
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object()) {
        Log::Error("settings file ", file.string(), " is not a JSON object; skipped");
        return FileResult::Rejected;
    }
    Flatten(doc, "", out);
    return FileResult::Loaded;
}

// Turns "audio.master-volume" into the prefix followed by AUDIO_MASTER_VOLUME. Digits, underscores
// and capitals pass through unchanged.
std::string EnvName(std::string_view key)
{
    std::string name = "ZIBRUN_";
    for (char c : key) {
        if (c == '.' || c == '-')
            name.push_back('_');
        else if (c >= 'a' && c <= 'z')
            name.push_back(static_cast<char>(c - 'a' + 'A'));
        else
            name.push_back(c);
    }
    return name;
}

// ASCII only, so "TRUE" from a shell works whatever the process locale.
bool EqualsLowercase(std::string_view text, std::string_view lower)
{
    // Only text is folded, so lower must already be in lower case.
    if (text.size() != lower.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != lower[i])
            return false;
    }
    return true;
}

void LogBadValue(std::string_view key, std::string_view value, std::string_view type)
{
    Log::Warning("setting ", key, " = \"", value, "\" is not ", type, "; using the default");
}

} // namespace

bool Settings::Load()
{
    // Collected apart and moved in at the end, so readers never find a half-filled map. The old
    // contents are replaced even when a file was rejected; whatever the other file gave is still
    // used.
    SettingsMap loaded;
    bool ok = true;
    for (const fs::path& file : {Paths::AssetsDir() / "settings.json", Paths::DataDir() / "settings.json"})
        if (LoadFile(file, loaded) == FileResult::Rejected)
            ok = false;
    // The environment can only name keys a file declares: the variable name loses
    // the difference between '.', '-' and '_', so it cannot be turned back into a key.
    for (auto& [key, value] : loaded)
        if (const char* env = std::getenv(EnvName(key).c_str()))
            value = env;
    Values() = std::move(loaded);
    return ok;
}

// Returns a copy, and unlike the getters tells a missing key from an empty value, which
// ScopedSetting relies on.
std::optional<std::string> Settings::Find(std::string_view key)
{
    const SettingsMap& values = Values();
    auto it = values.find(key);
    if (it == values.end())
        return std::nullopt;
    return it->second;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback)
{
    const SettingsMap& values = Values();
    auto it = values.find(key);
    return it == values.end() ? std::string(fallback) : it->second;
}

int64_t Settings::GetInt(std::string_view key, int64_t fallback)
{
    const SettingsMap& values = Values();
    auto it = values.find(key);
    if (it == values.end())
        return fallback;
    const std::string& text = it->second;
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12px" is refused, and so is "5.0", the text a JSON 5.0
    // is stored as. A number too large for int64_t comes back as an error in ec.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        LogBadValue(key, text, "an integer");
        return fallback;
    }
    return value;
}

double Settings::GetDouble(std::string_view key, double fallback)
{
    const SettingsMap& values = Values();
    auto it = values.find(key);
    if (it == values.end())
        return fallback;
    const std::string& text = it->second;
    double value = 0.0;
    // Reads with a point as decimal sign whatever the process locale. Exponents are accepted, so
    // "1e3" gives 1000.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars takes "inf" and "nan"; no tunable of ours means either.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value)) {
        LogBadValue(key, text, "a number");
        return fallback;
    }
    return value;
}

bool Settings::GetBool(std::string_view key, bool fallback)
{
    const SettingsMap& values = Values();
    auto it = values.find(key);
    if (it == values.end())
        return fallback;
    const std::string& text = it->second;
    // A JSON true and a JSON 1 are stored as "true" and "1", so both match here. Text in neither
    // list, such as "2", is logged and gives the fallback.
    for (std::string_view yes : {"true", "1", "yes", "on"})
        if (EqualsLowercase(text, yes))
            return true;
    for (std::string_view no : {"false", "0", "no", "off"})
        if (EqualsLowercase(text, no))
            return false;
    LogBadValue(key, text, "true or false");
    return fallback;
}

void Settings::Set(std::string_view key, std::string_view value)
{
    // Stores the text unchecked; a value of the wrong type shows up only when a typed getter reads
    // it.
    SettingsMap& values = Values();
    auto it = values.find(key);
    if (it != values.end())
        it->second.assign(value);
    else
        values.emplace(std::string(key), std::string(value));
}

void Settings::Remove(std::string_view key)
{
    SettingsMap& values = Values();
    if (auto it = values.find(key); it != values.end())
        values.erase(it);
}

void Settings::Clear() { Values().clear(); }

// Refers to the live map, so later calls to Set, Remove, Clear or Load show through it and may end
// iterators into it.
const std::map<std::string, std::string, std::less<>>& Settings::All() { return Values(); }

// The old value is saved in the initializer list, before the body overwrites it. Scopes on the
// same key must end in reverse order, as nested blocks do, or an inner value comes back last.
ScopedSetting::ScopedSetting(std::string_view key, std::string_view value)
    : m_key(key), m_previous(Settings::Find(key))
{
    Settings::Set(key, value);
}

ScopedSetting::~ScopedSetting()
{
    // A key that did not exist before is removed rather than set to empty text, so getters return
    // their fallback again.
    if (m_previous)
        Settings::Set(m_key, *m_previous);
    else
        Settings::Remove(m_key);
}

} // namespace engine
