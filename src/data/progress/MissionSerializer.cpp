/*
 * Turns the current mission set into one line of comma-separated numbers and back. Load reads the
 * stored text, finds the set through the manager and puts each mission back to its count or to
 * complete; Save writes the text again after changes. Load must come first, because it creates the
 * stored value that Save writes to.
 */
#include "data/progress/MissionSerializer.hpp"

#include "data/progress/AchievementSerializer.hpp"
#include "data/progress/MissionManager.hpp"
#include "data/progress/MissionSet.hpp"
#include "data/prefs/StoredTextBackup.hpp"
#include "data/constant/PlayerPrefsKey.hpp"
#include "engine/core/StrCat.hpp"
#include "library/util/NumberText.hpp"
#include "library/util/StringUtil.hpp"

namespace zib {

std::optional<MissionSerializer::Progress> MissionSerializer::Parse(std::string_view text)
{
    const size_t comma = text.find(',');
    // Text that is not a number gives an empty optional, which also differs from the version, so
    // one test refuses both.
    if (comma == std::string_view::npos || NumberText::ParseInt32(text.substr(0, comma)) != CURRENT_VERSION)
        return std::nullopt;
    std::vector<std::string_view> fields = StringUtil::Split(text.substr(comma + 1), ",");
    // In "1,4,-1,120,0" the part after the version splits into 4, -1, 120 and 0, just the four
    // needed. Fields past the fourth are ignored.
    if (fields.size() < 1 + MissionSet::MISSION_COUNT_PER_SET)
        return std::nullopt;
    Progress progress;
    std::optional<int32_t> set = NumberText::ParseInt32(fields[0]);
    if (!set || *set < 0)
        return std::nullopt;
    progress.setNumber = *set;
    for (size_t i = 0; i < progress.values.size(); ++i) {
        std::optional<int64_t> value = NumberText::ParseInt64(fields[i + 1]);
        if (!value || *value < PROGRESS_COUNT_VALUE_FOR_COMPLTET)
            return std::nullopt;
        progress.values[i] = *value;
    }
    return progress;
}

std::string MissionSerializer::CreateSaveStr(const MissionSet& missionSet)
{
    std::string text;
    AppendSaveStr(text, missionSet);
    return text;
}

void MissionSerializer::AppendSaveStr(std::string& out, const MissionSet& missionSet)
{
    AchievementSerializer::AppendNumber(out, CURRENT_VERSION);
    out += ',';
    AchievementSerializer::AppendNumber(out, missionSet.Index());
    for (const auto& mission : missionSet.MissionList()) {
        // A complete mission is written as -1 rather than its count, so it stays complete even if
        // the table later raises its goal.
        const int64_t value = !mission ? 0
                              : mission->IsComplete() ? PROGRESS_COUNT_VALUE_FOR_COMPLTET
                                                      : mission->ProgressCount();
        out += ',';
        AchievementSerializer::AppendNumber(out, value);
    }
}

std::shared_ptr<MissionSet> MissionSerializer::Load(const MissionManager& manager)
{
    m_ppsSaveData = PlayerPrefsString::Create(PlayerPrefsKey::MISSION_PROGRESS, "");
    const std::string text = m_ppsSaveData->Value();
    std::optional<Progress> progress = text.empty() ? std::nullopt : Parse(text);
    std::shared_ptr<MissionSet> set = progress ? manager.GetMissionSet(progress->setNumber) : nullptr;
    if (!set) {
        set = manager.GetMissionSet(0);
        // An empty table ends here, before anything is written, so the stored text survives for a
        // later load.
        if (!set)
            return nullptr;
        set->Activate();
        if (!text.empty()) {
            // Kept aside first, since Save replaces the text.
            StoredTextBackup::Keep(PlayerPrefsKey::MISSION_PROGRESS, text, "not a version 1 mission record");
            Save(*set);
        }
        return set;
    }
    set->Activate();
    for (size_t i = 0; i < progress->values.size(); ++i) {
        const std::shared_ptr<Mission>& mission = set->MissionList()[i];
        if (!mission)
            continue;
        const int64_t value = progress->values[i];
        // A stored 120 against a goal now at 100 completes the mission at 100, so the restored
        // count does not exceed the goal.
        if (value == PROGRESS_COUNT_VALUE_FOR_COMPLTET || value >= mission->CompleteCount())
            mission->UpdateState(mission->CompleteCount(), UserTask::STATE_TYPE::COMPLETE);
        else
            mission->UpdateState(value, UserTask::STATE_TYPE::ACTIVE);
    }
    // Activate left the count at 0; OnDataLoadComplete reads it to notice a set that is already
    // finished.
    set->UpdateCompleteCount();
    return set;
}

void MissionSerializer::Save(const MissionSet& missionSet)
{
    if (!m_ppsSaveData)
        return;
    m_text.clear();
    AppendSaveStr(m_text, missionSet);
    m_ppsSaveData->SetValue(m_text);
}

} // namespace zib
