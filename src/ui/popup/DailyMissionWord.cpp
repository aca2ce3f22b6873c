/*
 * Shows the daily word as a row of letter nodes copied from a hidden template. SetData passes the
 * word and count to ObtainOneLetter, which compares the word with m_strWord to choose between
 * rebuilding the row and recolouring one letter. The row's children are the letters themselves, so
 * LetterCount and LetterAt read the grid directly.
 */
#include "ui/popup/DailyMissionWord.hpp"

#include "data/progress/DailyMissionDataManager.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Text.hpp"
#include "library/util/GameObjectTool.hpp"

namespace zib {

namespace {

// The UTF-8 sequences of a word, one per letter.
std::vector<std::string_view> Letters(std::string_view word)
{
    // The lead byte gives the length: 0xC3 is at least 0xC0 but below 0xE0, so it takes two bytes.
    // The views point into word, which must outlive them.
    std::vector<std::string_view> out;
    for (size_t i = 0; i < word.size();) {
        size_t n = 1;
        const auto lead = static_cast<unsigned char>(word[i]);
        if (lead >= 0xF0)
            n = 4;
        else if (lead >= 0xE0)
            n = 3;
        else if (lead >= 0xC0)
            n = 2;
        // A sequence cut off at the end of the word is shortened, so i never passes the size.
        n = std::min(n, word.size() - i);
        out.push_back(word.substr(i, n));
        i += n;
    }
    return out;
}

engine::Text* TextOf(GameObject* letter)
{
    // The text may sit on the letter node or below it; null means that neither has one.
    if (!letter)
        return nullptr;
    if (auto* text = letter->GetComponent<engine::Text>())
        return text;
    return letter->GetComponentInChildren<engine::Text>(true);
}

} // namespace

void DailyMissionWord::Awake()
{
    if (i_objLetterText)
        i_objLetterText->SetActive(false);
}

std::unique_ptr<TopNotificationData> DailyMissionWord::CreateTopNotificationData()
{
    const DailyMissionDataManager& daily = DailyMissionDataManager::Instance();
    return std::make_unique<TopNotificationData_ObtainOneLetter>(this, daily.CurrentMissionWord(),
                                                                 daily.ObtainLetterCount());
}

int32_t DailyMissionWord::LetterCount() const
{
    return i_objGrid ? i_objGrid->transform()->childCount() : 0;
}

engine::Text* DailyMissionWord::LetterAt(int32_t index) const
{
    if (!i_objGrid || index < 0 || index >= LetterCount())
        return nullptr;
    return TextOf(i_objGrid->transform()->GetChild(index)->gameObject());
}

void DailyMissionWord::ObtainOneLetter(std::string_view word, int32_t count)
{
    // An empty row is rebuilt even for the same word, since there is no letter to recolour.
    if (word != m_strWord || LetterCount() == 0) {
        if (i_objGrid)
            GameObjectTool::RemoveAllChild(i_objGrid->transform());
        const std::vector<std::string_view> letters = Letters(word);
        for (size_t i = 0; i < letters.size(); ++i) {
            GameObject* letter = GameObjectTool::CreateAndAttach(i_objLetterText.get(),
                                                                 i_objGrid ? i_objGrid->transform() : nullptr, true);
            if (!letter)
                break;
            letter->SetName("Letter" + std::to_string(i));
            if (engine::Text* text = TextOf(letter)) {
                text->SetText(letters[i]);
                // With a count of 2, indexes 0 and 1 are lit and the rest stay in the missing
                // colour.
                text->SetColor(static_cast<int64_t>(i) < count ? kObtained : kMissing);
            }
        }
        m_strWord = std::string(word);
        m_nObtainCount = count;
        return;
    }
    m_nObtainCount = count;
    // A count from outside the word (a stored value out of range) lights nothing.
    if (count < 1 || count > LetterCount())
        return;
    // Counts start at 1 and indexes at 0: count 3 lights index 2.
    if (engine::Text* text = LetterAt(count - 1))
        text->SetColor(kObtained);
}

} // namespace zib
