#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/prefs/PlayerPrefsString.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

class MissionManager;
class MissionSet;

// The stored current mission set, "MissionProgress": "1,4,-1,120,0" is
// version 1, set 4, its first mission complete, the second at 120, the
// third at 0.
class MissionSerializer {
public:
    static constexpr int32_t CURRENT_VERSION = 1;
    static constexpr std::string_view SAVE_TEMPLATE = "{0},{1}";
    static constexpr std::string_view SAVE_FORMAT_TEMPLATE_VERSION_1 = "{0},{1},{2},{3}";
    static constexpr int64_t PROGRESS_COUNT_VALUE_FOR_COMPLTET = -1;

    struct Progress {
        int32_t setNumber = 0;
        std::array<int64_t, 3> values{};
    };
    // None unless the text is version 1 with a set number from 0 and three
    // progress values of -1 or more.
    static std::optional<Progress> Parse(std::string_view text);
    static std::string CreateSaveStr(const MissionSet& missionSet);
    static void AppendSaveStr(std::string& out, const MissionSet& missionSet);

    // Creates the stored value afresh (so a cloud-restored text is seen) and
    // makes the current set from it. An empty text starts the first set; a
    // text that cannot be read is kept aside and set 0 starts and is saved,
    // so missions never stop working.
    std::shared_ptr<MissionSet> Load(const MissionManager& manager);
    void Save(const MissionSet& missionSet);

private:
    std::shared_ptr<PlayerPrefsString> m_ppsSaveData;
    // Kept between saves: a run saves on every counted pickup.
    std::string m_text;
};

} // namespace zib
