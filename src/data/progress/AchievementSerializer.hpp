#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/prefs/PlayerPrefsString.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

class Achievement;

// The stored progress of every achievement, "AchievementProgress":
// "1;0,1,-1,250,250;1,0,3,0,0": the version, then per achievement its row
// position, the collected tier count and one value per tier (-1 complete,
// else the progress).
class AchievementSerializer {
public:
    static constexpr int32_t PROGRESS_COUNT_VALUE_FOR_COMPLETE = -1;
    static constexpr int32_t CURRENT_VERSION = 1;
    static constexpr std::string_view DELIMITER = ";";

    // One record as read: row position, collected count, tier values.
    struct Record {
        int32_t row = 0;
        int32_t collected = 0;
        std::vector<int64_t> values;
    };
    // The records of a version-1 text, or none for another version or a
    // text that does not start with a version. A record that is not numbers
    // comes back with no values (so it fits no achievement). Tier values
    // read as 64-bit: a large goal's progress must come back whole.
    static std::optional<std::vector<Record>> Parse(std::string_view text);

    // Reads the stored text (created afresh, so a cloud-restored value is
    // seen) into the achievements. An empty text starts them all; records
    // that do not fit are skipped, and achievements the text does not
    // mention (rows a table update added) start active at 0.
    void Load(const std::vector<std::shared_ptr<Achievement>>& achievements);
    void Save(const std::vector<std::shared_ptr<Achievement>>& achievements);

    // ";row,collected,v0,v1,...".
    static std::string CreateAchievementSaveStr(const Achievement& achievement);
    // The same, appended: a run rewrites records on every pickup, and the
    // strings keep their storage from one pickup to the next.
    static void AppendAchievementSaveStr(std::string& out, const Achievement& achievement);
    static void AppendNumber(std::string& out, int64_t value);

private:
    std::shared_ptr<PlayerPrefsString> m_ppsSaveData;
    std::string m_text;
};

} // namespace zib
