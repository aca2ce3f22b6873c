#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/DateTime.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Image;
class Text;
}

namespace zib {

// The daily word: the letters found so far in gold and the rest after them, the time until the word changes
// (or, once it is complete, until the next one), and today's reward. The time is written every frame while it
// is shown, which is also what rolls the word over at the day's end.
class CurrentDailyMissionInfo final : public Component {
public:
    // Scene values; the reward's icon and count are optional.
    engine::Ref<engine::Text> i_txtMissionWord;
    engine::Ref<engine::Text> i_txtDescription;
    engine::Ref<engine::Image> i_imgRewardIcon;
    engine::Ref<engine::Text> i_txtRewardCount;

    // The time part of the last description written ("02:03:04").
    std::string m_strRemainTime;

    void UpdateWord();
    void UpdateDescription();
    void UpdateReward();

    // The word with its first `found` characters (not bytes; at most the whole word) coloured.
    static std::string ColouredWord(std::string_view word, int64_t found);
    // Hours of the day, minutes and seconds ("02:03:04"); a time already past reads 00:00:00.
    static std::string RemainTime(engine::TimeSpan left);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override { UpdateDescription(); }
};

} // namespace zib
