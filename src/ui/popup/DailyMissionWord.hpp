#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Color.hpp"
#include "ui/frame/UIPalette.hpp"
#include "ui/popup/TopNotification.hpp"

namespace engine {
class Text;
}

namespace zib {

// The daily word's banner: the word letter by letter, the collected letters yellow and the others white. The
// row is rebuilt only when the word changes; between banners of one word only the new letter lights up.
class DailyMissionWord final : public TopNotification {
public:
    using TopNotificationData_ObtainOneLetter = TopNotificationEntry<DailyMissionWord, std::string, int32_t>;

    static constexpr engine::Color kObtained = UIPalette::GOLD;
    static constexpr engine::Color kMissing = engine::Color::white();

    // Scene values: the letter row (a grid) and the template of one letter (a text, or a node with one).
    engine::Ref<GameObject> i_objGrid;
    engine::Ref<GameObject> i_objLetterText;

    std::string m_strWord;
    int32_t m_nObtainCount = 0;

    // The current daily word and the number of its letters collected.
    std::unique_ptr<TopNotificationData> CreateTopNotificationData();
    void SetData(const std::string& word, int32_t count) { ObtainOneLetter(word, count); }
    // Rebuilds the row for a new word; else lights letter `count` (from 1). A count outside the word lights
    // nothing.
    void ObtainOneLetter(std::string_view word, int32_t count);

    // The row's letters in order.
    int32_t LetterCount() const;
    engine::Text* LetterAt(int32_t index) const;

protected:
    void Awake() override;
};

} // namespace zib
