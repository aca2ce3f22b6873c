#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "library/GameNamespace.hpp"

namespace zib {

// What a rewarded ad grants, from a key of the key and value table ("AdReward_Lobby", "AdReward_Countinue",
// "AdReward_Result"): an item name, a colon and a count ("PEANUT:1"). The table can be downloaded, so a value
// that is not of that form (no colon, an unknown item, a count that is no positive number) gives none, logged
// once per key and text: the screen then hides its ad offer and grants nothing.
struct AdRewardConfig {
    int32_t itemId = 0;
    int64_t count = 0;

    static std::optional<AdRewardConfig> Read(std::string_view key);
    static std::optional<AdRewardConfig> Parse(std::string_view value);
};

} // namespace zib
