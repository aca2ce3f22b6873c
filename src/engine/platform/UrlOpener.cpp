/*
 * Turns an address into the one a browser would be given, or refuses it with a reason. Resolve
 * rewrites a store link into a web address built from a setting, then puts either kind through
 * IsPlainUrl, so a bad setting meets the same checks as a bad address. No state is kept between
 * calls.
 */
#include "engine/platform/UrlOpener.hpp"

#include "engine/core/Settings.hpp"
#include "engine/net/HttpClient.hpp"

namespace engine {

namespace {

constexpr size_t kMaxUrlBytes = 4096;
constexpr std::string_view kStoreLink = "market://details?id=";

// Always returns false, so a check can note its reason and fail in one statement; `why` may be
// null.
bool Refuse(std::string* why, const char* reason)
{
    if (why)
        *why = reason;
    return false;
}

bool IsIdStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsIdChar(char c) { return IsIdStart(c) || (c >= '0' && c <= '9') || c == '_'; }

bool IsPlainUrl(std::string_view url, std::string* why)
{
    if (url.size() > kMaxUrlBytes)
        return Refuse(why, "the address is too long");
    std::string_view scheme = HttpClient::AllowedScheme(url);
    if (scheme.empty())
        return Refuse(why, "only http and https addresses are opened");
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f)
            return Refuse(why, "the address holds a space or a control character");
    }
    std::string_view rest = url.substr(scheme.size() + 3);
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#')
        return Refuse(why, "the address has no host");
    return true;
}

} // namespace

bool UrlOpener::IsPackageName(std::string_view id)
{
    // ^[A-Za-z][A-Za-z0-9_]*(\.[A-Za-z][A-Za-z0-9_]*)+$
    if (id.empty() || id.size() > 255)
        return false;
    int segments = 0;
    size_t i = 0;
    // The bound includes the size so that a trailing dot is caught: "com." comes back here with i
    // = 4, the size, and is refused.
    while (i <= id.size()) {
        if (i == id.size() || !IsIdStart(id[i]))
            return false;
        ++i;
        while (i < id.size() && IsIdChar(id[i]))
            ++i;
        ++segments;
        if (i == id.size())
            break;
        if (id[i] != '.')
            return false;
        ++i;
    }
    return segments >= 2;
}

std::optional<std::string> UrlOpener::Resolve(std::string_view url, std::string* why)
{
    if (url.starts_with(kStoreLink)) {
        std::string_view id = url.substr(kStoreLink.size());
        if (!IsPackageName(id)) {
            Refuse(why, "the store link does not name a package");
            return std::nullopt;
        }
        std::string pattern = Settings::GetString("urls.store_web");
        size_t slot = pattern.find("{0}");
        if (slot == std::string::npos) {
            Refuse(why, "urls.store_web has no {0} for the package");
            return std::nullopt;
        }
        // Only the first "{0}" is filled in; the finished address still has to pass IsPlainUrl.
        std::string web = pattern.replace(slot, 3, id);
        if (!IsPlainUrl(web, why))
            return std::nullopt;
        return web;
    }
    if (!IsPlainUrl(url, why))
        return std::nullopt;
    return std::string(url);
}

} // namespace engine
