/*
 * Checks the shipped data tables in passes and reports the first problem. DataCheck::Run loads the
 * tables through the game's own loaders, CrossCheck then reads the content tables again to compare
 * them with each other, and the progress check and the registered extra checks come last. The
 * passes share one Checker, which keeps just the first problem. The cross checks also share a
 * Known record that earlier ones fill and later ones read, so their order matters.
 */
#include "data/check/DataCheck.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "data/table/CSV2Class.hpp"
#include "data/content/CharacterData.hpp"
#include "data/content/CharacterNameDataCSV.hpp"
#include "data/content/CostumeDataFromCSV.hpp"
#include "data/content/CostumeNameManager.hpp"
#include "data/content/CountryData.hpp"
#include "data/content/EtcConfigData.hpp"
#include "data/check/DataCheckContext.hpp"
#include "data/table/DataGID.hpp"
#include "data/content/DisplayStringCSV.hpp"
#include "data/content/DisplayStringManager.hpp"
#include "data/content/InstantItemDurationDataFromCSV.hpp"
#include "data/content/ItemDataCSV.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "data/table/LoadData.hpp"
#include "data/check/ProgressDataCheck.hpp"
#include "data/content/StageDataCSV.hpp"
#include "data/check/StoreDataCheck.hpp"
#include "data/content/ToyDataFormCSV.hpp"
#include "data/content/ToyNameManager.hpp"
#include "data/content/VehicleDataFromCSV.hpp"
#include "data/constant/GameConstant.hpp"
#include "engine/core/StrCat.hpp"
#include "engine/resources/Resources.hpp"
#include "library/util/NumberText.hpp"

namespace zib {

namespace {

using GameId = DataGID::GameDataGID;
using StringId = DataGID::StringDataGID;

// Every item the game counts in its inventory and screens needs a row.
constexpr ITEM_PREDEFINED_ID kCountedItems[] = {
    ITEM_PREDEFINED_ID::PEANUT,
    ITEM_PREDEFINED_ID::COIN,
    ITEM_PREDEFINED_ID::S_MULTIPLY_SCORE,
    ITEM_PREDEFINED_ID::T_USE_RIDE,
    ITEM_PREDEFINED_ID::T_RANDOM_BOX,
    ITEM_PREDEFINED_ID::T_MEGA_HEAD_START,
    ITEM_PREDEFINED_ID::T_2X_OBTAIN_START,
    ITEM_PREDEFINED_ID::T_RIDE_TIME_BOOSTER,
    ITEM_PREDEFINED_ID::T_RIDE_COOLTIME_REDUCER,
    ITEM_PREDEFINED_ID::II_BOOSTER,
    ITEM_PREDEFINED_ID::II_SHOES,
    ITEM_PREDEFINED_ID::II_VACUUM_CLEANER,
    ITEM_PREDEFINED_ID::II_CATBOX,
    ITEM_PREDEFINED_ID::II_2X_OBTAIN,
    ITEM_PREDEFINED_ID::U_BOOSTER,
    ITEM_PREDEFINED_ID::U_SHOES,
    ITEM_PREDEFINED_ID::U_VACUUM_CLEANER,
    ITEM_PREDEFINED_ID::U_CATBOX,
    ITEM_PREDEFINED_ID::U_2X_OBTAIN,
    ITEM_PREDEFINED_ID::WEEKLY_EVENT_ITEM,
    ITEM_PREDEFINED_ID::COIN_2X_OBTAIN,
    ITEM_PREDEFINED_ID::T_SUPER_RANDOM_BOX,
};

// Checks that stop at once return a bool, while row loops test Failed instead; both kinds record
// the problem through the inherited Fail.
class Checker : public DataCheckContext {
public:
    template <class Row>
    void CheckTexts(const CSV2Class<Row>& reader, const std::string& table)
    {
        // CheckPhraseRow's result is not needed here, because a bad row sets the problem and
        // Failed then ends the loop. Nothing is checked if a problem already exists.
        for (size_t i = 0; i < reader.All().size() && !Failed(); ++i)
            CheckPhraseRow(reader, i, table);
    }

    // Fail for the callers that stop at once.
    bool Refuse(std::string table, int line, int column, std::string message)
    {
        // If a problem was recorded before, that one is kept, but the caller still gets false.
        Fail(std::move(table), line, column, std::move(message));
        return false;
    }

    // Converts the cell first, so an item number equal to PEANUT or COIN passes as well as the
    // name. An unreadable cell gets ItemCell's message; a readable item such as T_USE_RIDE gets
    // the one below.
    bool Currency(std::string_view cell, const std::string& table, int line, int column)
    {
        int32_t id = 0;
        if (!ItemCell(cell, table, line, column, &id))
            return false;
        if (id != static_cast<int32_t>(ITEM_PREDEFINED_ID::PEANUT) && id != static_cast<int32_t>(ITEM_PREDEFINED_ID::COIN)) {
            Fail(table, line, column, StrCat("\"", cell, "\" is not a currency (PEANUT or COIN)"));
            return false;
        }
        return true;
    }
};

// The path has no extension: Read adds ".csv" only to the table name that it shows in messages.
std::string GamePath(GameId id) { return StrCat(LoadData::DATA_DIR_GAME, static_cast<int32_t>(id)); }
std::string StringPath(StringId id) { return StrCat(LoadData::DATA_DIR_STRING, static_cast<int32_t>(id)); }

// Costume or toy ids of each group run 0, 1, 2, ... in table order.
template <class Row>
void CheckGroupedIds(Checker& c, const CSV2Class<Row>& reader, const std::string& table, std::string_view what,
                     std::map<int32_t, int32_t>& countByGroup)
{
    const auto& rows = reader.All();
    for (size_t i = 0; i < rows.size() && !c.Failed(); ++i) {
        // A group seen for the first time starts at 0, so its first row must have id 0. Groups may
        // be mixed: characters 0, 1, 0 with ids 0, 0, 1 pass, because each character has its own
        // counter.
        int32_t& next = countByGroup[rows[i].CharacterID];
        if (rows[i].CostumeID != next) {
            c.Fail(table, reader.LineOf(i), reader.ColumnOf("CostumeID"),
                   StrCat(what, " ids of character ", rows[i].CharacterID, " must run 0, 1, 2, ... in table order; expected ",
                          next, ", found ", rows[i].CostumeID));
            return;
        }
        // This is a reference into the map, so the count is stored there. After a run without
        // problems the map holds the number of rows per character, and a missing key means the
        // character has no row.
        ++next;
        // A price of 0 passes, but the row must still name a valid currency, because the cell is
        // checked for any price that is not negative.
        if (rows[i].Price < 0)
            c.Fail(table, reader.LineOf(i), reader.ColumnOf("Price"), "a price below 0");
        else
            c.Currency(rows[i].PaymentType, table, reader.LineOf(i), reader.ColumnOf("PaymentType"));
    }
}

// Every key of the content table has a name row in the name table.
template <class Row, class KeyOf>
void CheckNames(Checker& c, const CSV2Class<Row>& names, const std::string& table, const std::set<std::string>& keys,
                KeyOf keyOf, std::string_view what)
{
    // Only the presence of a name matters: the order of the name rows is free, and a row for an
    // unknown key is not refused here.
    std::set<std::string> named;
    for (const Row& row : names.All())
        named.emplace(keyOf(row));
    for (const std::string& key : keys)
        if (!named.count(key)) {
            // A missing row has no position, so line and column are 0 and ToString leaves them
            // out.
            c.Fail(table, 0, 0, StrCat("no name row for ", what, " ", key));
            return;
        }
    // Runs over all the name rows, including those whose key is not in the content table.
    c.CheckTexts(names, table);
}

// What the tables checked so far make known to the later ones.
struct Known {
    // Filled by CheckCharacters. CheckCostumes and CheckCharacterNames depend on it.
    std::set<int32_t> characterIds;
    // Character id, underscore, costume id: costume 1 of character 2 is "2_1".
    std::set<std::string> costumeKeys;
    std::set<int32_t> itemIds;
    // The same ids as itemIds, as decimal text, because CheckNames compares strings.
    std::set<std::string> itemKeys;
    std::set<std::string> vehicleKeys;
    // Built like costumeKeys, from the CharacterID and CostumeID columns of the toy table.
    std::set<std::string> toyKeys;
};

// Each check below reads its table and returns false at the first problem
// (kept in the checker); later checks rely on what earlier ones made known.

bool CheckCharacters(Checker& c, Known& known)
{
    CSV2Class<CharacterData> characters;
    std::string table;
    if (!c.Read(GamePath(GameId::CHARACTER), "CHARACTER", characters, table))
        return false;
    // insert reports false when the id is already in the set, so the message points at the second
    // of the two rows.
    for (size_t i = 0; i < characters.All().size(); ++i)
        if (!known.characterIds.insert(characters.All()[i].CharacterID).second)
            return c.Refuse(table, characters.LineOf(i), characters.ColumnOf("CharacterID"),
                            StrCat("the character id ", characters.All()[i].CharacterID, " is given twice"));
    // A table without rows also ends here, since nothing was inserted.
    if (!known.characterIds.count(0))
        return c.Refuse(table, 0, 0, "character 0, the one every player starts with, is missing");
    return true;
}

// Needs the character ids of CheckCharacters. The costume keys are stored only after the whole
// table has passed, so the name check never works from a partly checked list.
bool CheckCostumes(Checker& c, Known& known)
{
    CSV2Class<CostumeDataFromCSV> costumes;
    std::string table;
    if (!c.Read(GamePath(GameId::COSTUME), "COSTUME", costumes, table))
        return false;
    // Done before the id runs are checked. Otherwise a row with an unknown character and costume
    // id 1 would be reported as a broken run instead of a wrong character.
    for (size_t i = 0; i < costumes.All().size(); ++i)
        if (!known.characterIds.count(costumes.All()[i].CharacterID))
            return c.Refuse(table, costumes.LineOf(i), costumes.ColumnOf("CharacterID"),
                            StrCat("character ", costumes.All()[i].CharacterID, " is not in the character table"));
    std::map<int32_t, int32_t> costumeCount;
    CheckGroupedIds(c, costumes, table, "costume", costumeCount);
    // CheckGroupedIds returns nothing, so its outcome has to be read from the checker.
    if (c.Failed())
        return false;
    // The other direction of the test above: rows name only known characters, and here each known
    // character must have at least one row.
    for (int32_t id : known.characterIds)
        if (!costumeCount.count(id))
            return c.Refuse(table, 0, 0, StrCat("character ", id, " has no costume"));
    for (const auto& row : costumes.All())
        known.costumeKeys.insert(StrCat(row.CharacterID, '_', row.CostumeID));
    return true;
}

// Collects the item ids that the ad rewards, the item names and the store are checked against, so
// it must run before them. The ID cell may hold a name or a number; both end up as the same
// numeric id.
bool CheckItems(Checker& c, Known& known)
{
    CSV2Class<ItemDataCSV> items;
    std::string table;
    if (!c.Read(GamePath(GameId::ITEM), "ITEM", items, table))
        return false;
    for (size_t i = 0; i < items.All().size(); ++i) {
        int32_t id = 0;
        if (!c.ItemCell(items.All()[i].ID, table, items.LineOf(i), items.ColumnOf("ID"), &id))
            return false;
        known.itemIds.insert(id);
        known.itemKeys.insert(StrCat(id));
    }
    // Runs after the loop because the rows may stand in any order; the search needs the complete
    // set of ids.
    for (ITEM_PREDEFINED_ID id : kCountedItems)
        if (!known.itemIds.count(static_cast<int32_t>(id)))
            return c.Refuse(table, 0, 0, StrCat("the item ", ItemPredefinedIdName(static_cast<int32_t>(id)),
                                                " that the game counts has no row"));
    return true;
}

// The three ad rewards of the configuration ("PEANUT:1") pay an item of the
// item table in a positive count; the loader checks only their form.
bool CheckAdRewards(Checker& c, const Known& known)
{
    CSV2Class<EtcConfigData> config;
    std::string table;
    if (!c.Read(GamePath(GameId::ETC_CONFIG), "ETC_CONFIG", config, table))
        return false;
    for (size_t i = 0; i < config.All().size(); ++i) {
        const EtcConfigData& row = config.All()[i];
        // Other configuration rows are skipped; only keys with this prefix hold a reward.
        if (!row.Key.starts_with("AdReward_"))
            continue;
        const int line = config.LineOf(i);
        const int column = config.ColumnOf("Value");
        const size_t colon = row.Value.find(':');
        if (colon == std::string::npos)
            return c.Refuse(table, line, column, StrCat("\"", row.Value, "\" is not an item name, a colon and a count"));
        // The text before the first colon is the item and the rest is the count. For "PEANUT:1"
        // the colon is at index 6, which gives "PEANUT" and "1".
        const std::string_view item = std::string_view(row.Value).substr(0, colon);
        int32_t id = 0;
        if (!c.ItemCell(item, table, line, column, &id))
            return false;
        // A cell can convert to an id and still have no row in the item table, so both tests are
        // needed.
        if (!known.itemIds.count(id))
            return c.Refuse(table, line, column, StrCat("the ", row.Key, " item \"", item, "\" is not in the item table"));
        // Text that does not parse gives no value and is refused with the same message as 0 or a
        // negative count.
        const std::optional<int64_t> count = NumberText::ParseInt64(std::string_view(row.Value).substr(colon + 1));
        if (!count || *count <= 0)
            return c.Refuse(table, line, column, StrCat("the ", row.Key, " count must be above 0"));
    }
    return true;
}

// Timed-item durations: every timed item at every upgrade level.
bool CheckDurations(Checker& c)
{
    CSV2Class<InstantItemDurationDataFromCSV> durations;
    std::string table;
    if (!c.Read(GamePath(GameId::INSTANT_ITEM_DURATION), "INSTANT_ITEM_DURATION", durations, table))
        return false;
    // The key is the pair of item id and upgrade level, so an item may have many rows but only one
    // per level.
    std::set<std::pair<int32_t, int64_t>> durationKeys;
    for (size_t i = 0; i < durations.All().size(); ++i) {
        const auto& row = durations.All()[i];
        int32_t id = 0;
        if (!c.ItemCell(row.ID, table, durations.LineOf(i), durations.ColumnOf("ID"), &id))
            return false;
        // Written as a negated comparison so that a NaN, for which every comparison is false, is
        // refused too.
        if (!(row.Duration > 0.0f))
            return c.Refuse(table, durations.LineOf(i), durations.ColumnOf("Duration"), "a duration must be above 0");
        if (!durationKeys.insert({id, row.Upgrade}).second)
            return c.Refuse(table, durations.LineOf(i), durations.ColumnOf("Upgrade"),
                            StrCat("item ", id, " at level ", row.Upgrade, " is given twice"));
    }
    // The upper level is included, so an item needs MAX_UPGRADE_COUNT + 1 rows. The loop relies on
    // the timed items having consecutive ids from kFirstInstantItemId on.
    for (int32_t id = kFirstInstantItemId; id < kFirstInstantItemId + kInstantItemCount; ++id)
        for (int64_t level = 0; level <= GameConstant::MAX_UPGRADE_COUNT; ++level)
            if (!durationKeys.count({id, level}))
                return c.Refuse(table, 0, 0,
                                StrCat("no duration for ", ItemPredefinedIdName(id), " at upgrade level ", level));
    return true;
}

// Vehicles: ids 0, 1, 2, ... in table order, each once.
bool CheckVehicles(Checker& c, Known& known)
{
    CSV2Class<VehicleDataFromCSV> vehicles;
    std::string table;
    if (!c.Read(GamePath(GameId::VEHICLE), "VEHICLE", vehicles, table))
        return false;
    for (size_t i = 0; i < vehicles.All().size(); ++i) {
        const auto& row = vehicles.All()[i];
        // Comparing with the row index catches gaps, repeats and wrong order in one test: with ids
        // 0, 2 the second row fails with expected 1, found 2.
        if (row.VehicleID != static_cast<int32_t>(i))
            return c.Refuse(table, vehicles.LineOf(i), vehicles.ColumnOf("VehicleID"),
                            StrCat("vehicle ids must run 0, 1, 2, ... in table order; expected ", i, ", found ",
                                   row.VehicleID));
        if (row.Price < 0)
            return c.Refuse(table, vehicles.LineOf(i), vehicles.ColumnOf("Price"), "a price below 0");
        if (!c.Currency(row.PaymentType, table, vehicles.LineOf(i), vehicles.ColumnOf("PaymentType")))
            return false;
        known.vehicleKeys.insert(StrCat(row.VehicleID));
    }
    // The first row must have id 0 to get through the loop, so a set that is not empty proves that
    // vehicle 0 exists.
    if (known.vehicleKeys.empty())
        return c.Refuse(table, 0, 0, "vehicle 0, the one every player starts with, is missing");
    return true;
}

// Companion toys.
bool CheckToys(Checker& c, Known& known)
{
    CSV2Class<ToyDataFormCSV> toys;
    std::string table;
    if (!c.Read(GamePath(GameId::TOY), "TOY", toys, table))
        return false;
    // Unlike for costumes, the CharacterID of a toy is not compared with the character table; it
    // only forms the groups here.
    std::map<int32_t, int32_t> toyCount;
    CheckGroupedIds(c, toys, table, "toy costume", toyCount);
    if (c.Failed())
        return false;
    // The ids of a group start at 0, so if group 0 has any row, toy 0_0 is there.
    if (!toyCount.count(0))
        return c.Refuse(table, 0, 0, "toy 0_0, the one every player starts with, is missing");
    for (const auto& row : toys.All())
        known.toyKeys.insert(StrCat(row.CharacterID, '_', row.CostumeID));
    return true;
}

// A stage's ID cell must convert the way an item id does. Only the form is tested and the number
// is not kept, so ItemCell gets no output pointer.
bool CheckStages(Checker& c)
{
    CSV2Class<StageDataCSV> stages;
    std::string table;
    if (!c.Read(GamePath(GameId::STAGE), "STAGE", stages, table))
        return false;
    if (stages.All().empty())
        return c.Refuse(table, 0, 0, "the game needs at least one stage");
    for (size_t i = 0; i < stages.All().size(); ++i)
        if (!c.ItemCell(stages.All()[i].ID, table, stages.LineOf(i), stages.ColumnOf("ID")))
            return false;
    return true;
}

// One name table: read, a name row for every key, every text filled.
template <class Row, class KeyOf>
bool CheckNameTable(Checker& c, StringId id, std::string_view name, const std::set<std::string>& keys, KeyOf keyOf,
                    std::string_view what)
{
    // Row cannot be deduced from the arguments, so the callers name it; keyOf turns a row into the
    // same text form that the keys have.
    CSV2Class<Row> names;
    std::string table;
    if (!c.Read(StringPath(id), name, names, table))
        return false;
    CheckNames(c, names, table, keys, keyOf, what);
    return !c.Failed();
}

// Turns the numeric ids into text first, because the shared name check compares strings: character
// 3 needs a name row whose id prints as "3".
bool CheckCharacterNames(Checker& c, const Known& known)
{
    std::set<std::string> characterKeys;
    for (int32_t id : known.characterIds)
        characterKeys.insert(StrCat(id));
    return CheckNameTable<CharacterNameDataCSV>(
        c, StringId::CHARACTER_NAME, "CHARACTER_NAME", characterKeys, [](const auto& r) { return StrCat(r.CharacterID); },
        "character");
}

// Here the CostumeID column must hold the joined key, such as "2_1", and not the bare costume
// number of the costume table.
bool CheckCostumeNames(Checker& c, const Known& known)
{
    return CheckNameTable<CostumeNameManager::CostumeNameDataFromCSV>(
        c, StringId::COSTUME_NAME, "COSTUME_NAME", known.costumeKeys, [](const auto& r) { return r.CostumeID; },
        "costume");
}

// ToyID is compared as joined text as well, so the starting toy needs the key "0_0".
bool CheckToyNames(Checker& c, const Known& known)
{
    return CheckNameTable<ToyNameManager::ToyNameDataFromCSV>(c, StringId::TOY_NAME, "TOY_NAME", known.toyKeys,
                                                              [](const auto& r) { return r.ToyID; }, "toy");
}

// The ID is compared as text with the decimal vehicle id, so it must be written in the same way,
// "0" for vehicle 0.
bool CheckVehicleNames(Checker& c, const Known& known)
{
    return CheckNameTable<DisplayStringCSV>(c, StringId::VEHICLE_NAME, "VEHICLE_NAME", known.vehicleKeys,
                                            [](const auto& r) { return r.ID; }, "vehicle");
}

// Does not use CheckNameTable, because the ID cells must first be proved to convert before they
// can serve as keys.
bool CheckItemNames(Checker& c, const Known& known)
{
    CSV2Class<DisplayStringCSV> itemNames;
    std::string table;
    if (!c.Read(StringPath(StringId::ITEM), "ITEM", itemNames, table))
        return false;
    for (size_t i = 0; i < itemNames.All().size(); ++i)
        if (!c.ItemCell(itemNames.All()[i].ID, table, itemNames.LineOf(i), itemNames.ColumnOf("ID")))
            return false;
    // Names and numbers are brought to the same decimal text, so a row may use either form. The
    // fallback 0 is not reached, since the loop above has refused cells that do not convert.
    CheckNames(c, itemNames, table, known.itemKeys,
               [](const auto& r) { return StrCat(ItemDataCSV::TryConvertItemId(r.ID).value_or(0)); }, "item");
    return !c.Failed();
}

// Phrase tables: every text in every language; at least one loading tip.
bool CheckPhraseTables(Checker& c)
{
    for (StringId id : {StringId::EARLY_UI, StringId::UI, StringId::TIP}) {
        CSV2Class<DisplayStringCSV> phrases;
        std::string table;
        std::string_view name = id == StringId::EARLY_UI ? "EARLY_UI" : id == StringId::UI ? "UI" : "TIP";
        if (!c.Read(StringPath(id), name, phrases, table))
            return false;
        // Only the tips are tested for this; the two UI tables may be empty as far as this check
        // goes.
        if (id == StringId::TIP && phrases.All().empty())
            return c.Refuse(table, 0, 0, "the loading screen needs at least one tip");
        // Declared inside the loop, so ids must be unique within one table but may appear again in
        // another.
        std::set<std::string> seen;
        for (size_t i = 0; i < phrases.All().size(); ++i)
            if (!seen.emplace(phrases.All()[i].ID).second)
                return c.Refuse(table, phrases.LineOf(i), phrases.ColumnOf("ID"),
                                StrCat("the phrase id \"", phrases.All()[i].ID, "\" is given twice"));
        c.CheckTexts(phrases, table);
        if (c.Failed())
            return false;
    }
    return true;
}

// Countries: a name and a code each.
bool CheckCountries(Checker& c)
{
    // An empty table passes; what is tested is that the rows present are complete.
    CSV2Class<CountryData> countries;
    std::string table;
    if (!c.Read(StringPath(StringId::COUNTRY), "COUNTRY", countries, table))
        return false;
    for (size_t i = 0; i < countries.All().size(); ++i) {
        if (countries.All()[i].Code.empty())
            return c.Refuse(table, countries.LineOf(i), countries.ColumnOf("Code"), "the country code is empty");
        if (countries.All()[i].Name.empty())
            return c.Refuse(table, countries.LineOf(i), countries.ColumnOf("Name"), "the country name is empty");
    }
    return true;
}

// The store: products and their phrases, boxes, free-coin offers, and no currency gain.
bool CheckStore(Checker& c, const Known& known)
{
    // The store check gives its own problem, which is passed on to this checker so that the run
    // ends like after any other check. It needs the item ids, so it comes after CheckItems.
    if (std::optional<DataProblem> store = StoreDataCheck::Run(known.itemIds))
        return c.Refuse(store->table, store->line, store->column, store->message);
    return true;
}

// The chain of && runs the checks from left to right and stops at the first that returns false.
// Its value is not used, because the problem is already in the checker. A new check must stand
// after those that fill the Known fields it reads.
void CrossCheck(Checker& c)
{
    Known known;
    CheckCharacters(c, known) && CheckCostumes(c, known) && CheckItems(c, known) && CheckAdRewards(c, known) &&
        CheckDurations(c) && CheckVehicles(c, known) && CheckToys(c, known) && CheckStages(c) &&
        CheckCharacterNames(c, known) && CheckCostumeNames(c, known) && CheckToyNames(c, known) &&
        CheckVehicleNames(c, known) && CheckItemNames(c, known) && CheckPhraseTables(c) && CheckCountries(c) &&
        CheckStore(c, known);
}

// The list is a local static, created on the first call, so AddCheck also works when it is called
// while other static objects are still being set up.
std::vector<DataCheck::ExtraCheck>& ExtraChecks()
{
    static std::vector<DataCheck::ExtraCheck> checks;
    return checks;
}

} // namespace

// Ignores a null pointer and a function that is already listed. The checks later run in the order
// in which they were added.
void DataCheck::AddCheck(ExtraCheck check)
{
    std::vector<ExtraCheck>& checks = ExtraChecks();
    if (check && std::find(checks.begin(), checks.end(), check) == checks.end())
        checks.push_back(check);
}

std::string DataProblem::ToString() const
{
    std::string where = table;
    if (line > 0)
        where += StrCat(" line ", line);
    if (column > 0)
        where += StrCat(line > 0 ? "," : "", " column ", column);
    return StrCat(where, ": ", message);
}

// The loading passes return at once on an error, so the cross checks start only when the tables
// with a loader have loaded.
DataCheck::Report DataCheck::Run()
{
    Report report;
    Checker c;

    // The early phrase tables, as the loading scene pours them.
    DisplayStringManager& strings = DisplayStringManager::Instance();
    strings.PrepareLanguages("English", true);
    for (const auto& loader : strings.EarlyLoaders()) {
        if (TableResult r = strings.PourEarlyTable(*loader); !r) {
            // The loader's error carries only line, column and message, so the table name is added
            // here in the same form that Read uses.
            c.Fail(StrCat(DisplayStringManager::EarlyTablePath(*loader), ".csv (",
                          CategoryName(loader->CategoryType), ")"),
                   r.error().line, r.error().column, r.error().message);
            report.problem = c.problem;
            return report;
        }
    }

    // Every table through its loader, each cleared first as a restart pass
    // would, so a check after other loads reads only the shipped data.
    for (const LoadData::DataLoaderInfo& info : LoadData::BuildDataLoaderInfoList()) {
        // An entry without a loader becomes a note, which does not make the report fail.
        if (!info.m_objLoader) {
            report.notes.push_back(StrCat(LoadData::Describe(info), ": no loader yet, not checked"));
            continue;
        }
        if (TableResult r = LoadData::LoadCSVFromLocal(info, true); !r) {
            c.Fail(StrCat(LoadData::ResourcePath(info), ".csv (", info.m_name, ")"), r.error().line,
                   r.error().column, r.error().message);
            report.problem = c.problem;
            return report;
        }
    }

    CrossCheck(c);
    // The direct assignment cannot overwrite an earlier problem, since the progress check runs
    // only when there is none.
    if (!c.problem)
        c.problem = ProgressDataCheck::Run();
    // The test stands before the call, so a problem from any earlier pass, or from the previous
    // extra check, keeps the next one from running.
    for (ExtraCheck check : ExtraChecks()) {
        if (c.problem)
            break;
        c.problem = check();
    }
    report.problem = c.problem;
    return report;
}

} // namespace zib
