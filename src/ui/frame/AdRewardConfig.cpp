/*
 * Turns a configuration text into an item id and a count, or into nothing when a part of it is
 * wrong. Parse does the checks and reports nothing; Read fetches the text, runs Parse and logs a
 * failure.
 */
#include "ui/frame/AdRewardConfig.hpp"

#include <set>
#include <string>

#include "data/content/EtcConfigManager.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "engine/core/Log.hpp"
#include "library/util/EnumNames.hpp"
#include "library/util/NumberText.hpp"

namespace zib {

std::optional<AdRewardConfig> AdRewardConfig::Parse(std::string_view value)
{
    const size_t colon = value.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const std::string_view name = NumberText::Trim(value.substr(0, colon));
    // Names only: a number would pass for an id the table never means.
    std::optional<ITEM_PREDEFINED_ID> item;
    // The null item is left out, so its name counts as unknown.
    for (const auto& n : kItemPredefinedIdNames)
        if (n.name == name && n.value != ITEM_PREDEFINED_ID::NULL_)
            item = n.value;
    const std::optional<int64_t> count = NumberText::ParseInt64(value.substr(colon + 1));
    // "PEANUT:1" passes with the item's id and 1, while "PEANUT:0" gives none.
    if (!item || !count || *count <= 0)
        return std::nullopt;
    return AdRewardConfig{static_cast<int32_t>(*item), *count};
}

std::optional<AdRewardConfig> AdRewardConfig::Read(std::string_view key)
{
    const std::string& value = EtcConfigManager::Instance().GetString(key);
    std::optional<AdRewardConfig> reward = Parse(value);
    if (!reward) {
        static std::set<std::string> s_reported;
        // insert tells whether the pair is new, so reading the same bad value again stays quiet,
        // but another bad value under that key is logged.
        if (s_reported.insert(std::string(key) + "=" + value).second)
            Log::Error("the configuration value ", key, " \"", value,
                       "\" is not an item name, a colon and a count; the ad offer is hidden");
    }
    return reward;
}

} // namespace zib
