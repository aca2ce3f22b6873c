/*
 * Writes the progress of all achievements into one stored string and reads it back. Load has to
 * run before Save, because it creates the stored value that Save writes to. Parse turns the text
 * into records without knowing the achievements, then Load offers each record to the achievement
 * at its row position. Achievements that took no record start fresh, and a text that could not be
 * taken over in full is kept as a backup.
 */
#include "data/progress/AchievementSerializer.hpp"

#include <charconv>

#include "data/progress/Achievement.hpp"
#include "data/prefs/StoredTextBackup.hpp"
#include "data/constant/PlayerPrefsKey.hpp"
#include "engine/core/StrCat.hpp"
#include "library/util/NumberText.hpp"
#include "library/util/StringUtil.hpp"

namespace zib {

std::optional<std::vector<AchievementSerializer::Record>> AchievementSerializer::Parse(std::string_view text)
{
    std::vector<std::string_view> fields = StringUtil::Split(text, DELIMITER);
    // A first field that is not a number gives an empty optional, which compares unequal to the
    // version and so ends here as well.
    if (fields.empty() || NumberText::ParseInt32(fields[0]) != CURRENT_VERSION)
        return std::nullopt;
    std::vector<Record> records;
    records.reserve(fields.size() - 1);
    for (size_t f = 1; f < fields.size(); ++f) {
        Record record;
        std::vector<std::string_view> parts = StringUtil::Split(fields[f], ",");
        // The row and the collected count are both required, so a field with a single part, such
        // as "0", counts as unreadable.
        std::optional<int32_t> row = parts.size() >= 2 ? NumberText::ParseInt32(parts[0]) : std::nullopt;
        std::optional<int32_t> collected = parts.size() >= 2 ? NumberText::ParseInt32(parts[1]) : std::nullopt;
        bool ok = row && collected;
        if (ok) {
            record.row = *row;
            record.collected = *collected;
            for (size_t i = 2; i < parts.size() && ok; ++i) {
                std::optional<int64_t> value = NumberText::ParseInt64(parts[i]);
                if (value)
                    record.values.push_back(*value);
                else
                    ok = false;
            }
        }
        // A bad record stays in the result with row -1 instead of being dropped, so that Load
        // rejects it and learns that something was lost: "3,1,50,x" comes back as row -1 without
        // values.
        if (!ok) {
            record.row = -1;
            record.values.clear();
        }
        records.push_back(std::move(record));
    }
    return records;
}

void AchievementSerializer::Load(const std::vector<std::shared_ptr<Achievement>>& achievements)
{
    m_ppsSaveData = PlayerPrefsString::Create(PlayerPrefsKey::ACHIEVEMENT_PROGRESS, "");
    // This is a copy, so the backup at the end stores the text as it was read, even if the stored
    // value changes in between.
    const std::string text = m_ppsSaveData->Value();
    std::vector<bool> applied(achievements.size(), false);
    bool lost = false;
    if (!text.empty()) {
        std::optional<std::vector<Record>> records = Parse(text);
        if (!records) {
            lost = true;
        } else {
            for (const Record& r : *records) {
                // The range checks come first because the position indexes the list; after that
                // the achievement itself decides whether the record fits. One refused record does
                // not stop the rest, and if two fit the same row, both are applied in text order.
                if (r.row < 0 || static_cast<size_t>(r.row) >= achievements.size() ||
                    !achievements[static_cast<size_t>(r.row)]->ApplySavedData(r.collected, r.values)) {
                    lost = true;
                    continue;
                }
                applied[static_cast<size_t>(r.row)] = true;
            }
        }
    }
    for (size_t i = 0; i < achievements.size(); ++i)
        if (!applied[i])
            achievements[i]->ActivateFresh();
    // The next save rewrites the text: keep what could not be taken over.
    if (lost)
        StoredTextBackup::Keep(PlayerPrefsKey::ACHIEVEMENT_PROGRESS, text, "a record or the version is not readable");
}

void AchievementSerializer::Save(const std::vector<std::shared_ptr<Achievement>>& achievements)
{
    // Before the first Load there is no stored value to write to, so the call does nothing.
    if (!m_ppsSaveData)
        return;
    m_text.clear();
    AppendNumber(m_text, CURRENT_VERSION);
    for (const auto& a : achievements)
        m_text += a->SaveStr();
    m_ppsSaveData->SetValue(m_text);
}

std::string AchievementSerializer::CreateAchievementSaveStr(const Achievement& achievement)
{
    std::string record;
    AppendAchievementSaveStr(record, achievement);
    return record;
}

void AchievementSerializer::AppendAchievementSaveStr(std::string& out, const Achievement& achievement)
{
    // The delimiter leads the record, so a record can be put straight behind the version number or
    // another record.
    out += DELIMITER;
    AppendNumber(out, achievement.Index());
    out += ',';
    AppendNumber(out, achievement.SubAchievementRewardProvidedCount());
    for (const auto& tier : achievement.SubAchievementList()) {
        out += ',';
        // A completed tier is stored as -1 in place of its count. Row 2 with one reward collected,
        // a completed tier and a tier at 40 gives ";2,1,-1,40".
        AppendNumber(out, tier->IsComplete() ? int64_t{PROGRESS_COUNT_VALUE_FOR_COMPLETE} : tier->ProgressCount());
    }
}

void AchievementSerializer::AppendNumber(std::string& out, int64_t value)
{
    // A signed 64-bit number needs at most 20 characters with its sign, so the conversion cannot
    // run out of room and ec needs no check. No terminator is written, which is why the append is
    // bounded by end.
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
}

} // namespace zib
