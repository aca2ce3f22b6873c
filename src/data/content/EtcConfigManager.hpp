#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/table/CSV2Class.hpp"
#include "data/content/EtcConfigData.hpp"
#include "library/GameNamespace.hpp"
#include "engine/core/Singleton.hpp"

namespace zib {

// The key and value table that tunes ads, continues and head starts.
class EtcConfigManager : public engine::Singleton<EtcConfigManager> {
    friend class engine::Singleton<EtcConfigManager>;
public:
    // How the game reads a key.
    enum class ValueKind { Integer, Float, Text, ItemCount };
    struct ConfigKey {
        std::string_view key;
        ValueKind kind;
    };
    // Every key the game reads, with its form; the loader refuses a table
    // that lacks one or holds a value of the wrong form. Readers added later
    // list their keys here.
    static constexpr ConfigKey kGameConfigKeys[] = {
        {"Game_Countinue_First", ValueKind::Integer},
        {"Game_Countinue_More", ValueKind::Integer},
        {"MegaHeadStartDuration_Base", ValueKind::Float},
        {"MegaHeadStartDuration_Delta", ValueKind::Float},
        {"AdInterstitial_FirstOpen_GamPlayCount", ValueKind::Integer},
        {"AdInterstitial_GamePlayCount", ValueKind::Integer},
        // An ITEM_PREDEFINED_ID name, a colon and a count: "PEANUT:1".
        {"AdReward_Lobby", ValueKind::ItemCount},
        {"AdReward_Countinue", ValueKind::ItemCount},
        {"AdReward_Result", ValueKind::ItemCount},
    };


    // The value of the first row with this key (exact case), or the empty text.
    const std::string& GetValue(std::string_view key) const;
    const std::string& GetString(std::string_view key) const { return GetValue(key); }
    // A missing key or a value that is not a number is logged and reads 0.
    int32_t GetInteger(std::string_view key) const;
    float GetFloat(std::string_view key) const;

    void SetConfigData(std::vector<EtcConfigData> rows) { m_aConfigData = std::move(rows); }
    const std::vector<EtcConfigData>& ConfigData() const { return m_aConfigData; }
    void DataClear() { m_aConfigData.clear(); }

    // Whether a value has the form of its kind.
    static bool IsValidValue(std::string_view value, ValueKind kind);
    // Every game key present with a value of its form, else the first fault.
    static TableResult CheckKeys(const CSV2Class<EtcConfigData>& reader);

private:
    EtcConfigManager() = default;

    std::vector<EtcConfigData> m_aConfigData;
};

} // namespace zib
