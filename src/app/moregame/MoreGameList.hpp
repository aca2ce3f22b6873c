#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/GameNamespace.hpp"

namespace zib {

// One promoted game of the cross-promotion list (the field names are the list's).
struct MoreGamePackageInfo {
    std::string AOS_ALLOW_CONTRY_CODE; // "|"-separated codes where it may show; empty: everywhere
    std::string AOS_DENY_CONTRY_CODE;  // "|"-separated codes where it must not; empty: nowhere
    std::string IOS_ALLOW_CONTRY_CODE; // the other platform's, not used here
    std::string IOS_DENY_CONTRY_CODE;
    std::string AOS_PACKAGE;           // its application id
    std::string iOS_APPID;
    std::string IMG_URL;               // its icon, without the ".png" the request adds

    bool operator==(const MoreGamePackageInfo&) const = default;
};

// The picture keys of the panel, named like the list's fields, in this order.
enum class MoreGameKey : int32_t {
    BG_IMG_URL_ROW = 0,
    BG_IMG_URL_COL = 1,
    GOTIT_IMG_URL = 2,
    ICONBACK_IMG_URL = 3,
    MORE_IMG_URL = 4,
    START_IMG_URL = 5,
    X_IMG_URL = 6,
};
inline constexpr std::array<MoreGameKey, 7> kMoreGameKeys{
    MoreGameKey::BG_IMG_URL_ROW, MoreGameKey::BG_IMG_URL_COL, MoreGameKey::GOTIT_IMG_URL,
    MoreGameKey::ICONBACK_IMG_URL, MoreGameKey::MORE_IMG_URL, MoreGameKey::START_IMG_URL, MoreGameKey::X_IMG_URL,
};
std::string_view MoreGameKeyName(MoreGameKey key);

// The cross-promotion list: a JSON object with the fields below. Read without trusting it: a text that is not
// a JSON object is no list; a field that is missing or of another type takes its default (a wrong type is
// logged); the games are capped at kMaxPackages and each text at kMaxText bytes.
struct MoreGameJsonDataInfo {
    static constexpr size_t kMaxBytes = 256 * 1024;
    static constexpr size_t kMaxPackages = 64;
    static constexpr size_t kMaxText = 2048;

    std::string DENY_APPID; // "|"-separated application ids for which no pictures load
    int32_t RATE = 0;       // percent chance that the panel shows at all
    std::string BG_IMG_URL_ROW;
    std::string BG_IMG_URL_COL;
    std::string GOTIT_IMG_URL;
    std::string ICONBACK_IMG_URL;
    std::string MORE_IMG_URL;
    std::string START_IMG_URL;
    std::string X_IMG_URL;
    std::vector<MoreGamePackageInfo> PACKAGE;

    static std::optional<MoreGameJsonDataInfo> Parse(std::string_view text);
    // The address of a picture key.
    const std::string& Url(MoreGameKey key) const;
    std::string& Url(MoreGameKey key)
    {
        return const_cast<std::string&>(static_cast<const MoreGameJsonDataInfo&>(*this).Url(key));
    }
};

// Whether a "|"-separated list holds the entry exactly (case-sensitive); empty parts are no entries.
bool MoreGameListHolds(std::string_view list, std::string_view entry);
// The country rule of one game: with no stored country code the lists are not consulted; else a non-empty
// allow list must hold the code and a non-empty deny list must not.
bool MoreGameShownInCountry(const MoreGamePackageInfo& package, std::string_view countryCode);

} // namespace zib
