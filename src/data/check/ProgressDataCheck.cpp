/*
 * Checks the mission, achievement and daily-word tables against the item table, the known event
 * names and, for missions and achievements, the phrase tables. ProgressDataCheck::Run collects the
 * item ids first and then runs the three checks in turn, going on only while nothing has failed.
 * The Checker's cell methods return nothing and record a problem in the shared context instead.
 * Since the first problem is kept, several of them can follow each other on one row, and the loops
 * test Failed before the next row.
 */
#include "data/check/ProgressDataCheck.hpp"

#include <map>
#include <set>

#include "data/progress/AchievementData.hpp"
#include "data/table/CSV2Class.hpp"
#include "data/progress/DailyMissionData.hpp"
#include "data/progress/DailyMissionRewardData.hpp"
#include "data/check/DataCheckContext.hpp"
#include "data/table/DataGID.hpp"
#include "data/content/DisplayStringCSV.hpp"
#include "data/content/DisplayStringTypes.hpp"
#include "data/content/ItemDataCSV.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "data/table/LoadData.hpp"
#include "data/progress/MissionData.hpp"
#include "data/progress/MissionSet.hpp"
#include "data/progress/MissionSetData.hpp"
#include "data/progress/ProgressCells.hpp"
#include "data/progress/UserTaskTypes.hpp"
#include "data/constant/GameConstant.hpp"
#include "engine/core/StrCat.hpp"
#include "engine/resources/Resources.hpp"
#include "library/util/NumberText.hpp"
#include "library/util/StringUtil.hpp"

namespace zib {

namespace {

using GameId = DataGID::GameDataGID;
using StringId = DataGID::StringDataGID;
using E = USERTASK_EVENT_TYPE;

// Event types that nothing in the game sends: a goal of one never moves.
bool HasSender(int32_t eventType)
{
    // Values not listed here count as sent, so a new event type that nothing sends must be added
    // to this list to be refused.
    switch (static_cast<E>(eventType)) {
    case E::NULL_:
    case E::OBTAIN:
    case E::CONSUME_COIN_FOR_BUYING:
    case E::ROLL_UNDER:
    case E::BEAT_FRIEND:
    case E::FACEBOOK_POKE:
    case E::MAX:
        return false;
    default:
        return true;
    }
}

// The methods return void, so a caller that needs to stop must ask Failed afterwards.
class Checker : public DataCheckContext {
public:
    // An item cell naming an item of the item table.
    void Item(std::string_view cell, const std::set<int32_t>& items, const std::string& table, int line, int column)
    {
        // When the cell does not convert, ItemCell has already recorded the problem and the lookup
        // is skipped; id is only meaningful after a success.
        int32_t id = 0;
        if (ItemCell(cell, table, line, column, &id) && !items.count(id))
            Fail(table, line, column, StrCat("the item \"", cell, "\" has no row in the item table"));
    }

    // Refuses both a cell that does not parse and a valid event type without a sender, with one
    // message for the two cases.
    void EventType(std::string_view cell, const std::string& table, int line, int column)
    {
        std::optional<int32_t> e = ProgressCells::ParseEventType(cell);
        if (!e || !HasSender(*e))
            Fail(table, line, column, StrCat("\"", cell, "\" is not an event type that the game sends"));
    }

    // Every entry must read, or the game logs and drops it.
    void Targets(std::string_view cell, const std::string& table, int line, int column)
    {
        // An entry needs to match only one of the three name lists, and items, obstacles and lanes
        // may be mixed in one cell. The first unknown entry ends the loop.
        for (std::string_view entry : StringUtil::Split(cell, ";")) {
            const bool known = EnumNames::Parse(entry, kItemPredefinedIdNames, true) ||
                               EnumNames::Parse(entry, kUserTaskActionTargetTypeNames) ||
                               EnumNames::Parse(entry, kUserTaskRunningLaneTypeNames);
            if (!known)
                return Fail(table, line, column, StrCat("the target \"", entry, "\" is not an item, lane or obstacle"));
        }
    }

    void Resets(std::string_view cell, const std::string& table, int line, int column)
    {
        // The cell is a list separated by semicolons, and one unknown name is enough to refuse it.
        for (std::string_view entry : StringUtil::Split(cell, ";"))
            if (!EnumNames::Parse(entry, kUserTaskResetEventTypeNames))
                return Fail(table, line, column, StrCat("the reset \"", entry, "\" is not a reset event"));
    }

    // Every language filled, no double quote, and the placeholder when the text needs one.
    void Texts(const CSV2Class<DisplayStringCSV>& reader, size_t row, const std::string& table, bool needsGoal)
    {
        // An empty placeholder switches off that test in CheckPhraseRow, so plain texts are not
        // asked for "{0}".
        CheckPhraseRow(reader, row, table, needsGoal ? "{0}" : "", needsGoal ? "tier text" : "text");
    }
};

// An empty result can mean that the table could not be read, so the caller must test Failed before
// using it. Cells that do not convert are passed over here without a problem.
std::set<int32_t> ItemIds(Checker& c)
{
    CSV2Class<ItemDataCSV> items;
    std::string table;
    std::set<int32_t> ids;
    if (!c.Read(LoadData::DATA_DIR_GAME, static_cast<int32_t>(GameId::ITEM), "ITEM", items, table))
        return ids;
    for (const ItemDataCSV& row : items.All())
        if (std::optional<int32_t> id = ItemDataCSV::TryConvertItemId(row.ID))
            ids.insert(*id);
    return ids;
}

// Works in the order sets, missions, gaps, texts. The mission rows are tested against the number
// of sets, and the texts against the missions found.
void CheckMissions(Checker& c, const std::set<int32_t>& items)
{
    std::string table;
    CSV2Class<MissionSetData> sets;
    if (!c.Read(LoadData::DATA_DIR_GAME, static_cast<int32_t>(GameId::MISSIONSET), "MISSIONSET", sets, table))
        return;
    if (sets.All().empty())
        return c.Fail(table, 0, 0, "the game needs at least one mission set");
    int roundBases = 0;
    for (size_t i = 0; i < sets.All().size() && !c.Failed(); ++i) {
        const MissionSetData& row = sets.All()[i];
        const int line = sets.LineOf(i);
        // Set numbers equal row positions, which is what lets the number of rows serve as the
        // upper limit for a mission's SetIndex below.
        if (row.SetIndex != static_cast<int32_t>(i))
            return c.Fail(table, line, sets.ColumnOf("SetIndex"), StrCat("set numbers must run 0, 1, 2, ...; expected ", i));
        if (row.RoundBase != 0 && row.RoundBase != 1)
            return c.Fail(table, line, sets.ColumnOf("RoundBase"), "RoundBase is 1 on the repeating row, else 0");
        // The value is 0 or 1 at this point, so the sum is the number of repeating rows.
        roundBases += row.RoundBase;
        if (row.RewardItemCount < 0 || row.RewardKeyCount < 0)
            return c.Fail(table, line, sets.ColumnOf("RewardItemCount"), "a reward below 0");
        // The reward item is tested only when some are paid, so a set with a count of 0 may leave
        // the item cell unset.
        if (row.RewardItemCount > 0)
            c.Item(row.RewardItemID, items, table, line, sets.ColumnOf("RewardItemID"));
    }
    // Item does not stop the function, so a problem on the last row is noticed only here.
    if (c.Failed())
        return;
    if (roundBases != 1)
        return c.Fail(table, 0, 0, StrCat("exactly one row must have RoundBase 1; found ", roundBases));
    const size_t setCount = sets.All().size();

    CSV2Class<MissionData> missions;
    if (!c.Read(LoadData::DATA_DIR_GAME, static_cast<int32_t>(GameId::MISSION), "MISSION", missions, table))
        return;
    // Keyed by set and position, so position 1 may appear in set 0 and again in set 1, but not
    // twice in the same set.
    std::map<std::pair<int32_t, int32_t>, int> seen;
    for (size_t i = 0; i < missions.All().size() && !c.Failed(); ++i) {
        const MissionData& row = missions.All()[i];
        const int line = missions.LineOf(i);
        // The negative case is tested first, because a negative number cast to size_t would become
        // a huge one.
        if (row.SetIndex < 0 || static_cast<size_t>(row.SetIndex) >= setCount)
            return c.Fail(table, line, missions.ColumnOf("SetIndex"), StrCat("set ", row.SetIndex, " is not in the set table"));
        if (row.Index < 0 || row.Index >= MissionSet::MISSION_COUNT_PER_SET)
            return c.Fail(table, line, missions.ColumnOf("Index"), StrCat("the position ", row.Index, " is outside 0..2"));
        if (!seen.emplace(std::make_pair(row.SetIndex, row.Index), line).second)
            return c.Fail(table, line, missions.ColumnOf("Index"),
                          StrCat("set ", row.SetIndex, " has two missions at position ", row.Index));
        // From here on the row is checked cell by cell without returning; if several cells are
        // wrong, the first in this order is reported.
        c.EventType(row.EventType, table, line, missions.ColumnOf("EventType"));
        c.Targets(row.TargetItemIDList, table, line, missions.ColumnOf("TargetItemIDList"));
        c.Resets(row.ResetEventType, table, line, missions.ColumnOf("ResetEventType"));
        if (row.CompleteCount <= 0)
            c.Fail(table, line, missions.ColumnOf("CompleteCount"), "a goal must be above 0");
        // A price of 0 is allowed, while the goal above must be at least 1.
        if (row.SkipPrice < 0)
            c.Fail(table, line, missions.ColumnOf("SkipPrice"), "a skip price below 0");
        if (!EnumNames::Parse(row.SkipType, Mission::kSkipTypeNames))
            c.Fail(table, line, missions.ColumnOf("SkipType"), StrCat("\"", row.SkipType, "\" is not DIA, COIN or ADS"));
    }
    if (c.Failed())
        return;
    // Ranges and repeats were settled in the loop, so once no pair is missing, each set has
    // exactly MISSION_COUNT_PER_SET missions.
    for (size_t s = 0; s < setCount; ++s)
        for (int32_t p = 0; p < MissionSet::MISSION_COUNT_PER_SET; ++p)
            if (!seen.count({static_cast<int32_t>(s), p}))
                return c.Fail(table, 0, 0, StrCat("set ", s, " has no mission at position ", p));

    CSV2Class<DisplayStringCSV> phrases;
    if (!c.Read(LoadData::DATA_DIR_STRING, static_cast<int32_t>(StringId::MISSION), "MISSION", phrases, table))
        return;
    std::set<std::string> named;
    for (size_t i = 0; i < phrases.All().size() && !c.Failed(); ++i) {
        named.emplace(phrases.All()[i].ID);
        c.Texts(phrases, i, table, false);
    }
    // The text id joins set and position: position 2 of set 4 needs the phrase "4_2". If the loop
    // above stopped early, the list of names is incomplete, but Fail then keeps the earlier
    // problem.
    for (const auto& [key, line] : seen)
        if (!named.count(StrCat(key.first, '_', key.second)))
            return c.Fail(table, 0, 0, StrCat("no text for mission ", key.first, '_', key.second));
}

// Keeps the award rows until the end, because the texts are matched to them by row number.
void CheckAchievements(Checker& c, const std::set<int32_t>& items)
{
    std::string table;
    CSV2Class<AchievementData> rows;
    if (!c.Read(LoadData::DATA_DIR_GAME, static_cast<int32_t>(GameId::ACHIEVEMENT), "ACHIEVEMENT", rows, table))
        return;
    for (size_t i = 0; i < rows.All().size() && !c.Failed(); ++i) {
        const AchievementData& row = rows.All()[i];
        const int line = rows.LineOf(i);
        c.EventType(row.EventType, table, line, rows.ColumnOf("EventType"));
        c.Targets(row.TargetItemIDList, table, line, rows.ColumnOf("TargetItemIDList"));
        c.Resets(row.ResetEventType, table, line, rows.ColumnOf("ResetEventType"));
        c.Item(row.RewardItemID, items, table, line, rows.ColumnOf("RewardItemID"));
        // Both lists are parsed before either is judged; a list that does not parse has no value
        // and is refused like one of the wrong length.
        std::optional<std::vector<int64_t>> goals = ProgressCells::ParseInt64List(row.CompleteCountList);
        std::optional<std::vector<int32_t>> rewards = ProgressCells::ParseInt32List(row.RewardItemCountList);
        // The awards screen names the tiers bronze, silver and gold.
        if (!goals || goals->size() != 3)
            return c.Fail(table, line, rows.ColumnOf("CompleteCountList"), "an award has three tier goals");
        // Goals 10, 50, 200 pass, while 10, 50, 50 fails at the third because it does not rise.
        // The test t > 0 keeps the first goal from being compared with one before the start of the
        // list.
        for (size_t t = 0; t < goals->size(); ++t)
            if ((*goals)[t] <= 0 || (t > 0 && (*goals)[t] <= (*goals)[t - 1]))
                return c.Fail(table, line, rows.ColumnOf("CompleteCountList"), "tier goals must be above 0 and rise");
        // The goals are known to be three here, so this asks for three reward counts. A count of 0
        // passes the loop below.
        if (!rewards || rewards->size() != goals->size())
            return c.Fail(table, line, rows.ColumnOf("RewardItemCountList"), "one reward count per tier");
        for (int32_t r : *rewards)
            if (r < 0)
                return c.Fail(table, line, rows.ColumnOf("RewardItemCountList"), "a reward below 0");
    }
    if (c.Failed())
        return;

    CSV2Class<DisplayStringCSV> phrases;
    if (!c.Read(LoadData::DATA_DIR_STRING, static_cast<int32_t>(StringId::ACHIEVEMENT), "ACHIEVEMENT", phrases, table))
        return;
    std::set<std::string> named;
    for (size_t i = 0; i < phrases.All().size() && !c.Failed(); ++i) {
        const std::string_view id = phrases.All()[i].ID;
        named.emplace(id);
        // A phrase id ending in "s" is a tier text and must contain "{0}" in every language. The
        // test for an empty id comes first, since back() must not be called on an empty view.
        c.Texts(phrases, i, table, !id.empty() && id.back() == 's');
    }
    // An award is known by its row number, and row 3 needs the phrases "3" and "3s". Moving rows
    // in the award table therefore means moving their texts as well.
    for (size_t r = 0; r < rows.All().size() && !c.Failed(); ++r)
        for (const std::string& id : {StrCat(r), StrCat(r, 's')})
            if (!named.count(id))
                return c.Fail(table, 0, 0, StrCat("no text \"", id, "\" for award row ", r));
}

void CheckDaily(Checker& c, const std::set<int32_t>& items)
{
    std::string table;
    CSV2Class<DailyMissionData> words;
    if (!c.Read(LoadData::DATA_DIR_GAME, static_cast<int32_t>(GameId::DAILY_MISSION), "DAILY_MISSION", words, table))
        return;
    // A set, so that repeated ids count once: three rows with ids 1, 1, 2 give two different
    // words.
    std::set<int32_t> ids;
    for (size_t i = 0; i < words.All().size(); ++i) {
        const DailyMissionData& row = words.All()[i];
        ids.insert(row.ID);
        // The track shows one capital letter per pickup.
        const bool capitals = !row.Text.empty() && row.Text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
        // The empty word needs its own test above, because find_first_not_of finds nothing in it
        // either and would let it pass.
        if (!capitals)
            return c.Fail(table, words.LineOf(i), words.ColumnOf("Text"),
                          StrCat("\"", row.Text, "\" is not a word of capital letters A to Z"));
    }
    if (ids.size() < 2)
        return c.Fail(table, 0, 0, "the daily word needs at least two words with different ids");

    CSV2Class<DailyMissionRewardData> rewards;
    if (!c.Read(LoadData::DATA_DIR_GAME, static_cast<int32_t>(GameId::DAILY_MISSION_REWARD), "DAILY_MISSION_REWARD",
                rewards, table))
        return;
    // More rows than streak days are allowed, and the loop below checks the extra ones too.
    if (rewards.All().size() < static_cast<size_t>(GameConstant::MAX_DAILY_MISSION_DAY_COUNT))
        return c.Fail(table, 0, 0, StrCat("one reward row per streak day: ", GameConstant::MAX_DAILY_MISSION_DAY_COUNT,
                                          " rows needed, ", rewards.All().size(), " found"));
    for (size_t i = 0; i < rewards.All().size() && !c.Failed(); ++i) {
        c.Item(rewards.All()[i].RewardItemID, items, table, rewards.LineOf(i), rewards.ColumnOf("RewardItemID"));
        // Unlike the set and award rewards, a count of 0 is refused here.
        if (rewards.All()[i].RewardItemCount <= 0)
            c.Fail(table, rewards.LineOf(i), rewards.ColumnOf("RewardItemCount"), "a reward must be above 0");
    }
}

} // namespace

// Starts with a checker of its own, so no problem from the caller carries over; the caller stores
// the result itself.
std::optional<DataProblem> ProgressDataCheck::Run()
{
    Checker c;
    const std::set<int32_t> items = ItemIds(c);
    if (!c.Failed())
        CheckMissions(c, items);
    if (!c.Failed())
        CheckAchievements(c, items);
    if (!c.Failed())
        CheckDaily(c, items);
    return c.problem;
}

} // namespace zib
