/*
 * Answers device queries on a desktop from settings, the process environment and a small id file.
 * Language queries run as a chain: a locale string is reduced to a code, and the code is looked up
 * for its English name, with a setting able to replace the result at either stage. The device id
 * is read from its file or created there on first use, then kept in memory. Package and network
 * country answers come from settings alone.
 */
#include "engine/platform/LocalDeviceInfo.hpp"

#include <sys/random.h>

#include <cstdlib>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Settings.hpp"
#include "engine/storage/AtomicFile.hpp"

namespace engine {

namespace {

constexpr const char* kIdFileName = "device-id";
constexpr size_t kIdDigits = 16;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = Lower(c);
    return out;
}

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Accepts exactly what RandomHexId produces; upper-case digits are refused, so a hand-edited id
// such as "ABCDEF0123456789" counts as damaged.
bool IsHexId(std::string_view s)
{
    if (s.size() != kIdDigits)
        return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

// Turns 8 random bytes into 16 digits, high half first: the byte 0xA7 becomes "a7". None when the
// system call gives no bytes.
std::optional<std::string> RandomHexId()
{
    uint8_t bytes[kIdDigits / 2];
    size_t got = 0;
    // getrandom may return fewer bytes than asked, so the loop continues behind those already
    // received.
    while (got < sizeof bytes) {
        ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n <= 0)
            return std::nullopt;
        got += static_cast<size_t>(n);
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (uint8_t b : bytes) {
        id.push_back(kHex[b >> 4]);
        id.push_back(kHex[b & 15]);
    }
    return id;
}

} // namespace

LocalDeviceInfo::LocalDeviceInfo(std::filesystem::path idFile) : m_idFile(std::move(idFile)) {}

std::optional<std::string> LocalDeviceInfo::EnvironmentLocale()
{
    // Follows the POSIX precedence for messages: LC_ALL outranks LC_MESSAGES, which outranks LANG.
    // A variable set to an empty string counts as unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return std::string(value);
    }
    return std::nullopt;
}

// Cuts the modifier, then the codeset, then everything behind the language: "pt_BR.UTF-8" becomes
// "pt_BR" and then "pt". Chinese keeps its script, so "zh_TW" gives "zh-hant" and plain "zh" gives
// "zh-hans". None when the language part is not two or three ASCII letters.
std::optional<std::string> LocalDeviceInfo::LanguageCodeFromLocale(std::string_view locale)
{
    // POSIX: language[_territory][.codeset][@modifier]; the settings may also hold
    // a tag such as "pt-BR" or "zh-Hant".
    std::string_view modifier;
    if (size_t at = locale.find('@'); at != std::string_view::npos) {
        modifier = locale.substr(at + 1);
        locale = locale.substr(0, at);
    }
    if (size_t dot = locale.find('.'); dot != std::string_view::npos)
        locale = locale.substr(0, dot);
    // Tested after the codeset is cut, so "C.UTF-8" also reads as English.
    if (locale == "C" || locale == "POSIX")
        return std::string("en");
    size_t end = locale.find_first_of("_-");
    std::string_view language = locale.substr(0, end);
    if (language.size() < 2 || language.size() > 3)
        return std::nullopt;
    for (char c : language)
        if (!IsAlpha(c))
            return std::nullopt;
    std::string code = LowerAscii(language);
    if (code != "zh")
        return code;

    // Chinese: the script decides, else the region (Taiwan, Hong Kong and Macau write Traditional).
    std::optional<bool> script;
    // Left empty when the modifier names no script, which lets the region decide later; a script
    // found among the subtags replaces this one.
    if (std::string m = LowerAscii(modifier); m == "hant" || m == "hans")
        script = m == "hant";
    bool traditionalRegion = false;
    std::string_view rest = end == std::string_view::npos ? std::string_view() : locale.substr(end + 1);
    while (!rest.empty()) {
        size_t next = rest.find_first_of("_-");
        std::string part = LowerAscii(rest.substr(0, next));
        if (part == "hant" || part == "hans")
            script = part == "hant";
        else if (part == "tw" || part == "hk" || part == "mo")
            traditionalRegion = true;
        // The npos check ends the loop: npos + 1 wraps to 0, and the same last part would be read
        // forever.
        rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
    }
    // An explicit script beats the region: "zh-Hans-HK" is Simplified although "hk" alone would
    // mean Traditional.
    const bool traditional = script.value_or(traditionalRegion);
    return std::string(traditional ? "zh-hant" : "zh-hans");
}

std::string LocalDeviceInfo::LanguageName(std::string_view code)
{
    static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {"ko", "Korean"},      {"en", "English"},
        {"ja", "Japanese"},    {"zh-hans", "ChineseSimplified"},
        {"zh-hant", "ChineseTraditional"}, {"fr", "French"},
        {"de", "German"},      {"it", "Italian"},
        {"es", "Spanish"},     {"pt", "Portuguese"},
        {"ru", "Russian"},     {"tr", "Turkish"},
        {"id", "Indonesian"},  {"th", "Thai"},
        {"vi", "Vietnamese"},  {"hi", "Hindi"},
        {"ar", "Arabic"},      {"nl", "Dutch"},
        {"pl", "Polish"},      {"sv", "Swedish"},
    };
    // Codes are compared exactly, in the lower-case form LanguageCodeFromLocale returns; a valid
    // code without an entry, such as "fi", gives "Unknown".
    for (const auto& [c, name] : kNames)
        if (c == code)
            return std::string(name);
    return "Unknown";
}

std::string LocalDeviceInfo::SystemLanguage() const
{
    // Returned unchecked, so the setting can hold a name that is not in the table.
    std::string forced = Settings::GetString("device.system_language");
    if (!forced.empty())
        return forced;
    std::optional<std::string> code = LocaleLanguage();
    return code ? LanguageName(*code) : "Unknown";
}

std::optional<std::string> LocalDeviceInfo::LocaleLanguage() const
{
    std::string forced = Settings::GetString("device.locale");
    // A forced locale replaces the environment entirely; if it cannot be parsed the answer is
    // none, with no second try.
    std::optional<std::string> locale = forced.empty() ? EnvironmentLocale() : std::optional<std::string>(forced);
    if (!locale)
        return std::nullopt;
    return LanguageCodeFromLocale(*locale);
}

std::optional<std::string> LocalDeviceInfo::NetworkCountryIso() const
{
    // Always holds a string, so callers never see the failed-read case from this class.
    return Settings::GetString("device.network_country_iso");
}

std::optional<bool> LocalDeviceInfo::HasLaunchIntent(std::string_view package) const
{
    // Without this check an empty name would match the gap in a list such as "a||b".
    if (package.empty())
        return false;
    const std::string list = Settings::GetString("device.installed_packages");
    std::string_view rest = list;
    while (!rest.empty()) {
        // Entries are split at either separator and trimmed of spaces, so "a | b,c" holds "a", "b"
        // and "c".
        const size_t cut = rest.find_first_of("|,");
        std::string_view entry = rest.substr(0, cut);
        while (!entry.empty() && entry.front() == ' ')
            entry.remove_prefix(1);
        while (!entry.empty() && entry.back() == ' ')
            entry.remove_suffix(1);
        if (entry == package)
            return true;
        if (cut == std::string_view::npos)
            break;
        rest.remove_prefix(cut + 1);
    }
    return false;
}

std::filesystem::path LocalDeviceInfo::IdFile() const
{
    return m_idFile.empty() ? Paths::DataDir() / kIdFileName : m_idFile;
}

std::string LocalDeviceInfo::DeviceId()
{
    // Later calls return the id kept in memory and do not touch the file, so the id stays the same
    // while this object lives.
    if (!m_id.empty())
        return m_id;
    const std::filesystem::path file = IdFile();
    if (std::optional<std::string> text = ReadFileText(file, 64)) {
        std::string_view id = *text;
        // The file is written with a trailing newline, which has to go before the length check.
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r'))
            id.remove_suffix(1);
        if (IsHexId(id)) {
            m_id = std::string(id);
            return m_id;
        }
        Log::Warning("the device id file ", file.string(), " is damaged; making a new id");
    }
    std::optional<std::string> fresh = RandomHexId();
    if (!fresh) {
        // getrandom does not fail on a working kernel; keep the game going with a
        // process-local id rather than none.
        Log::Error("no secure random source for the device id; this session uses a temporary one");
        fresh = std::string(kIdDigits, '0');
    } else if (!WriteFileAtomic(file, std::string_view(*fresh + "\n"))) {
        // The new id is still used for this object even though it was not stored.
        Log::Error("the device id could not be kept in ", file.string(), "; the next launch makes another");
    }
    m_id = *fresh;
    return m_id;
}

} // namespace engine
