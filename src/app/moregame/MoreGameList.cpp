/*
 * Turns the text of a promotion list into a MoreGameJsonDataInfo and answers questions about the
 * "|"-separated lists inside it. Parse goes through the top-level fields first and then the
 * PACKAGE array, and sends each text through ReadText, so one bad field costs that field and not
 * the whole list. MoreGameKeyName and Url are two views of the same key: the first gives the JSON
 * field to look up, the second the member that receives it. The functions keep no state between
 * calls.
 */
#include "app/moregame/MoreGameList.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Json.hpp"
#include "engine/core/Log.hpp"

namespace zib {

namespace {

using nlohmann::json;

// Callers pass a freshly constructed, empty `out`, and each early return leaves it untouched; that
// is how a refused field ends up empty. A missing or null field is normal and not logged.
void ReadText(const json& object, const char* field, std::string& out)
{
    auto it = object.find(field);
    if (it == object.end() || it->is_null())
        return;
    if (!it->is_string()) {
        engine::Log::Warning("cross-promotion list: ", field, " is not a text; it stays empty");
        return;
    }
    const std::string& text = it->get_ref<const std::string&>();
    // Counts bytes, not characters: a text of exactly 2048 bytes is taken, one of 2049 is dropped
    // whole rather than cut, since half an address would be useless.
    if (text.size() > MoreGameJsonDataInfo::kMaxText) {
        engine::Log::Warning("cross-promotion list: ", field, " is longer than ", MoreGameJsonDataInfo::kMaxText,
                             " bytes; it stays empty");
        return;
    }
    out = text;
}

} // namespace

// These spellings are also the JSON field names Parse looks up, so changing one here means that
// field is no longer found in the list.
std::string_view MoreGameKeyName(MoreGameKey key)
{
    switch (key) {
    case MoreGameKey::BG_IMG_URL_ROW: return "BG_IMG_URL_ROW";
    case MoreGameKey::BG_IMG_URL_COL: return "BG_IMG_URL_COL";
    case MoreGameKey::GOTIT_IMG_URL: return "GOTIT_IMG_URL";
    case MoreGameKey::ICONBACK_IMG_URL: return "ICONBACK_IMG_URL";
    case MoreGameKey::MORE_IMG_URL: return "MORE_IMG_URL";
    case MoreGameKey::START_IMG_URL: return "START_IMG_URL";
    case MoreGameKey::X_IMG_URL: return "X_IMG_URL";
    }
    return "";
}

const std::string& MoreGameJsonDataInfo::Url(MoreGameKey key) const
{
    switch (key) {
    case MoreGameKey::BG_IMG_URL_ROW: return BG_IMG_URL_ROW;
    case MoreGameKey::BG_IMG_URL_COL: return BG_IMG_URL_COL;
    case MoreGameKey::GOTIT_IMG_URL: return GOTIT_IMG_URL;
    case MoreGameKey::ICONBACK_IMG_URL: return ICONBACK_IMG_URL;
    case MoreGameKey::MORE_IMG_URL: return MORE_IMG_URL;
    case MoreGameKey::START_IMG_URL: return START_IMG_URL;
    case MoreGameKey::X_IMG_URL: return X_IMG_URL;
    }
    // Reached only by a value outside the enum. It still has to be a member of this object,
    // because the non-const overload casts the const away and hands the result out for writing.
    return X_IMG_URL;
}

std::optional<MoreGameJsonDataInfo> MoreGameJsonDataInfo::Parse(std::string_view text)
{
    std::optional<json> doc = engine::ParseJson<json>(text, {.maxBytes = kMaxBytes, .maxDepth = 8});
    if (!doc || !doc->is_object())
        return std::nullopt;
    MoreGameJsonDataInfo info;
    ReadText(*doc, "DENY_APPID", info.DENY_APPID);
    if (auto it = doc->find("RATE"); it != doc->end()) {
        if (it->is_number_integer() && it->get<int64_t>() >= INT32_MIN && it->get<int64_t>() <= INT32_MAX)
            info.RATE = static_cast<int32_t>(it->get<int64_t>());
        else if (!it->is_null())
            engine::Log::Warning("cross-promotion list: RATE is not a whole number; the panel does not show");
    }
    for (MoreGameKey key : kMoreGameKeys) {
        // The key name is a string_view, which does not promise a terminating zero, so it is
        // copied into a string first; that temporary lives until ReadText returns.
        ReadText(*doc, std::string(MoreGameKeyName(key)).c_str(), info.Url(key));
    }
    if (auto it = doc->find("PACKAGE"); it != doc->end() && !it->is_null()) {
        if (!it->is_array()) {
            engine::Log::Warning("cross-promotion list: PACKAGE is not a list; no games are shown");
        } else {
            for (const json& entry : *it) {
                // Tested before an entry is added: 64 games are kept, and the 65th element ends
                // the loop with one warning. Elements that are no objects do not count towards the
                // 64.
                if (info.PACKAGE.size() >= kMaxPackages) {
                    engine::Log::Warning("cross-promotion list: more than ", kMaxPackages, " games; the rest are left out");
                    break;
                }
                if (!entry.is_object())
                    continue;
                MoreGamePackageInfo p;
                ReadText(entry, "AOS_ALLOW_CONTRY_CODE", p.AOS_ALLOW_CONTRY_CODE);
                ReadText(entry, "AOS_DENY_CONTRY_CODE", p.AOS_DENY_CONTRY_CODE);
                ReadText(entry, "IOS_ALLOW_CONTRY_CODE", p.IOS_ALLOW_CONTRY_CODE);
                ReadText(entry, "IOS_DENY_CONTRY_CODE", p.IOS_DENY_CONTRY_CODE);
                ReadText(entry, "AOS_PACKAGE", p.AOS_PACKAGE);
                ReadText(entry, "iOS_APPID", p.iOS_APPID);
                ReadText(entry, "IMG_URL", p.IMG_URL);
                info.PACKAGE.push_back(std::move(p));
            }
        }
    }
    return info;
}

// Walks the list part by part and compares whole parts, so "KR" is not found in "KRX|US". For
// "KR|US" and the entry "US" the parts are [0,2) and [3,5); the second one matches.
bool MoreGameListHolds(std::string_view list, std::string_view entry)
{
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find('|', start);
        // The last part has no separator after it. Without this, npos + 1 would wrap to 0 and the
        // loop would start over without end.
        if (end == std::string_view::npos)
            end = list.size();
        // An empty part ("", "a||b") is no entry: an empty list holds nothing, not even an empty id.
        if (end > start && list.substr(start, end - start) == entry)
            return true;
        start = end + 1;
    }
    return false;
}

// The deny list is asked even after the allow list has passed, so a code in both is refused: with
// allow "KR|US" and deny "US", KR shows, while US and JP do not.
bool MoreGameShownInCountry(const MoreGamePackageInfo& package, std::string_view countryCode)
{
    if (countryCode.empty())
        return true;
    if (!package.AOS_ALLOW_CONTRY_CODE.empty() && !MoreGameListHolds(package.AOS_ALLOW_CONTRY_CODE, countryCode))
        return false;
    if (!package.AOS_DENY_CONTRY_CODE.empty() && MoreGameListHolds(package.AOS_DENY_CONTRY_CODE, countryCode))
        return false;
    return true;
}

} // namespace zib
