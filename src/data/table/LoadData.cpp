/*
 * Loads the catalogue's tables one after another in a coroutine and reports the end through a
 * callback. A pass builds one entry per catalogue row, asks the registry for its loader, and feeds
 * that loader either a download or the shipped text; the first table that cannot be loaded ends
 * the pass. A download is checked against the shipped copy before the loader sees it, and the
 * local path is the fallback. The registry is one map shared by every LoadData object, so a loader
 * has to be registered before the pass builds its list.
 */
#include "data/table/LoadData.hpp"

#include <algorithm>
#include <map>
#include <utility>

#include "data/progress/AchievementDataLoader.hpp"
#include "data/progress/AchievementStringLoader.hpp"
#include "data/table/CSV2ClassBase.hpp"
#include "data/content/CharacterDataManager.hpp"
#include "data/content/CharacterNameManager.hpp"
#include "data/content/CostumeDataManager.hpp"
#include "data/content/CostumeNameManager.hpp"
#include "data/content/CountryDataLoader.hpp"
#include "data/table/CsvTable.hpp"
#include "data/progress/DailyMissionDataManager.hpp"
#include "data/progress/DailyMissionRewardLoader.hpp"
#include "data/table/DataGID.hpp"
#include "data/content/DisplayStringDataLoader.hpp"
#include "data/store/EarnCoinDataLoader.hpp"
#include "data/content/EtcConfigDataLoader.hpp"
#include "data/content/InstantItemDurationDataManager.hpp"
#include "data/content/ItemDataManager.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "data/content/ItemStringLoader.hpp"
#include "data/progress/MissionDataLoader.hpp"
#include "data/progress/MissionSetDataLoader.hpp"
#include "data/progress/MissionStringLoader.hpp"
#include "data/store/MysteryBoxDataLoader.hpp"
#include "data/content/PatternItemDataManager.hpp"
#include "data/store/ProductDataManager.hpp"
#include "data/store/ProductDataStringLoader.hpp"
#include "data/prefs/SharedData.hpp"
#include "data/content/StageDataManager.hpp"
#include "data/table/TableDownloader.hpp"
#include "data/content/ToyDataManager.hpp"
#include "data/content/ToyNameManager.hpp"
#include "data/content/VehicleDataManager.hpp"
#include "data/content/VehicleDataStringLoader.hpp"
#include "data/progress/WeeklyEventManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"
#include "engine/resources/Resources.hpp"
#include "library/util/NumberText.hpp"
#include "library/util/StringUtil.hpp"

namespace zib {

namespace {

using DataType = LoadData::DataType;
using GameId = DataGID::GameDataGID;
using StringId = DataGID::StringDataGID;
using InGameId = DataGID::InGameDataGID;

// The id is stored as a plain int32_t so that three enumerations fit one array. The name views a
// string literal, so the copies in DataLoaderInfo stay valid.
struct CatalogueEntry {
    DataType type;
    int32_t gid;
    std::string_view name;
};

// Once converted, an id no longer tells its group. The DataType written beside it must match the
// enumeration it came from, or the path and the loader lookup use the wrong group.
constexpr int32_t Id(GameId id) { return static_cast<int32_t>(id); }
constexpr int32_t Id(StringId id) { return static_cast<int32_t>(id); }
constexpr int32_t Id(InGameId id) { return static_cast<int32_t>(id); }

// The load order. ETC_CONFIG comes first: later loaders may read it.
constexpr CatalogueEntry kCatalogue[] = {
    {DataType::GAME, Id(GameId::ETC_CONFIG), "ETC_CONFIG"},
    {DataType::GAME, Id(GameId::CHARACTER), "CHARACTER"},
    {DataType::GAME, Id(GameId::ITEM), "ITEM"},
    {DataType::GAME, Id(GameId::COSTUME), "COSTUME"},
    {DataType::GAME, Id(GameId::DAILY_MISSION), "DAILY_MISSION"},
    {DataType::GAME, Id(GameId::DAILY_MISSION_REWARD), "DAILY_MISSION_REWARD"},
    {DataType::GAME, Id(GameId::MISSIONSET), "MISSIONSET"},
    {DataType::GAME, Id(GameId::MISSION), "MISSION"},
    {DataType::GAME, Id(GameId::ACHIEVEMENT), "ACHIEVEMENT"},
    {DataType::GAME, Id(GameId::WEEKLY_EVENT), "WEEKLY_EVENT"},
    {DataType::GAME, Id(GameId::PRODUCT), "PRODUCT"},
    {DataType::GAME, Id(GameId::INSTANT_ITEM_DURATION), "INSTANT_ITEM_DURATION"},
    {DataType::GAME, Id(GameId::VEHICLE), "VEHICLE"},
    {DataType::GAME, Id(GameId::MYSTERY_BOX), "MYSTERY_BOX"},
    {DataType::GAME, Id(GameId::SUPER_MYSTERY_BOX), "SUPER_MYSTERY_BOX"},
    {DataType::GAME, Id(GameId::EARN_COIN), "EARN_COIN"},
    {DataType::GAME, Id(GameId::TOY), "TOY"},
    {DataType::GAME, Id(GameId::STAGE), "STAGE"},
    {DataType::STRING, Id(StringId::CHARACTER_NAME), "CHARACTER_NAME"},
    {DataType::STRING, Id(StringId::COSTUME_NAME), "COSTUME_NAME"},
    {DataType::STRING, Id(StringId::TOY_NAME), "TOY_NAME"},
    {DataType::STRING, Id(StringId::UI), "UI"},
    {DataType::STRING, Id(StringId::MISSION), "MISSION"},
    {DataType::STRING, Id(StringId::ACHIEVEMENT), "ACHIEVEMENT"},
    {DataType::STRING, Id(StringId::PRODUCT), "PRODUCT"},
    {DataType::STRING, Id(StringId::ITEM), "ITEM"},
    {DataType::STRING, Id(StringId::COUNTRY), "COUNTRY"},
    {DataType::STRING, Id(StringId::VEHICLE_NAME), "VEHICLE_NAME"},
    {DataType::INGAME, Id(InGameId::PLATFORM_DATA), "PLATFORM_DATA"},
    {DataType::INGAME, Id(InGameId::PLATFORM_CHALLENGE_DATA), "PLATFORM_CHALLENGE_DATA"},
    {DataType::INGAME, Id(InGameId::PATTERNITEM_DATA), "PATTERNITEM_DATA"},
    {DataType::INGAME, Id(InGameId::CONFING), "CONFING"},
};
// 18 game, 10 string and 4 in-game tables. Adding or removing an entry means changing this number
// as well.
static_assert(std::size(kCatalogue) == 32);

using Registry = std::map<std::pair<DataType, int32_t>, LoadData::LOADER_FACTORY>;

// InstancePtr is called when the factory runs, once for each list built, and not at registration.
// Repeated passes therefore refill the same holder instead of a new object.
template <class Holder>
LoadData::LOADER_FACTORY SingleInstance()
{
    return [] { return std::shared_ptr<DataLoader>(Holder::InstancePtr()); };
}

// The loaders this layer provides. The loaders of later tables join here
// (data layer) or through RegisterLoader (layers above).
Registry DataLayerLoaders()
{
    // The order of these lines has no effect on loading; kCatalogue sets that. PLATFORM_DATA,
    // PLATFORM_CHALLENGE_DATA and CONFING get no loader here and are skipped unless RegisterLoader
    // supplies one.
    Registry r;
    r[{DataType::GAME, Id(GameId::ETC_CONFIG)}] = [] { return std::make_shared<EtcConfigDataLoader>(); };
    r[{DataType::GAME, Id(GameId::CHARACTER)}] = SingleInstance<CharacterDataManager>();
    r[{DataType::GAME, Id(GameId::ITEM)}] = SingleInstance<ItemDataManager>();
    r[{DataType::GAME, Id(GameId::COSTUME)}] = SingleInstance<CostumeDataManager>();
    r[{DataType::GAME, Id(GameId::INSTANT_ITEM_DURATION)}] = SingleInstance<InstantItemDurationDataManager>();
    r[{DataType::GAME, Id(GameId::VEHICLE)}] = SingleInstance<VehicleDataManager>();
    r[{DataType::GAME, Id(GameId::TOY)}] = SingleInstance<ToyDataManager>();
    r[{DataType::GAME, Id(GameId::STAGE)}] = SingleInstance<StageDataManager>();
    r[{DataType::STRING, Id(StringId::CHARACTER_NAME)}] = SingleInstance<CharacterNameManager>();
    r[{DataType::STRING, Id(StringId::COSTUME_NAME)}] = SingleInstance<CostumeNameManager>();
    r[{DataType::STRING, Id(StringId::TOY_NAME)}] = SingleInstance<ToyNameManager>();
    r[{DataType::STRING, Id(StringId::UI)}] = [] {
        return std::make_shared<DisplayStringDataLoader>(Id(StringId::UI), DISPLAYSTRING_CATEGORY_TYPE::UI);
    };
    r[{DataType::STRING, Id(StringId::ITEM)}] = [] { return std::make_shared<ItemStringLoader>(); };
    r[{DataType::STRING, Id(StringId::COUNTRY)}] = [] { return std::make_shared<CountryDataLoader>(); };
    r[{DataType::STRING, Id(StringId::VEHICLE_NAME)}] = [] { return std::make_shared<VehicleDataStringLoader>(); };
    r[{DataType::INGAME, Id(InGameId::PATTERNITEM_DATA)}] = SingleInstance<PatternItemDataManager>();
    // The store: products and their phrases, mystery boxes, free-coin offers.
    r[{DataType::GAME, Id(GameId::PRODUCT)}] = SingleInstance<ProductDataManager>();
    r[{DataType::STRING, Id(StringId::PRODUCT)}] = [] { return std::make_shared<ProductDataStringLoader>(); };
    // Both mystery box tables use the same loader class; the item id passed here tells them apart.
    r[{DataType::GAME, Id(GameId::MYSTERY_BOX)}] = [] {
        return std::make_shared<MysteryBoxDataLoader>(static_cast<int32_t>(ITEM_PREDEFINED_ID::T_RANDOM_BOX));
    };
    r[{DataType::GAME, Id(GameId::SUPER_MYSTERY_BOX)}] = [] {
        return std::make_shared<MysteryBoxDataLoader>(static_cast<int32_t>(ITEM_PREDEFINED_ID::T_SUPER_RANDOM_BOX));
    };
    r[{DataType::GAME, Id(GameId::EARN_COIN)}] = [] { return std::make_shared<EarnCoinDataLoader>(); };
    // Progress: missions, achievements, the daily word and the weekly hunt.
    r[{DataType::GAME, Id(GameId::DAILY_MISSION)}] = SingleInstance<DailyMissionDataManager>();
    r[{DataType::GAME, Id(GameId::DAILY_MISSION_REWARD)}] = [] { return std::make_shared<DailyMissionRewardLoader>(); };
    r[{DataType::GAME, Id(GameId::MISSIONSET)}] = [] { return std::make_shared<MissionSetDataLoader>(); };
    r[{DataType::GAME, Id(GameId::MISSION)}] = [] { return std::make_shared<MissionDataLoader>(); };
    r[{DataType::GAME, Id(GameId::ACHIEVEMENT)}] = [] { return std::make_shared<AchievementDataLoader>(); };
    r[{DataType::GAME, Id(GameId::WEEKLY_EVENT)}] = SingleInstance<WeeklyEventManager>();
    r[{DataType::STRING, Id(StringId::MISSION)}] = [] { return std::make_shared<MissionStringLoader>(); };
    r[{DataType::STRING, Id(StringId::ACHIEVEMENT)}] = [] { return std::make_shared<AchievementStringLoader>(); };
    return r;
}

Registry& TheRegistry()
{
    // Built on first use, so RegisterLoader works even from another file's static initialisation.
    // Later changes to the map take no lock.
    static Registry registry = DataLayerLoaders();
    return registry;
}

// The kept column names of a table's header line (the reader's rules).
std::vector<std::string> HeaderColumns(std::string_view text)
{
    // These steps have to follow the header handling of CsvTable::Parse. If the two drift apart, a
    // download could be judged by columns the parser does not see.
    std::string_view body = NumberText::Trim(text);
    std::string_view line = body.substr(0, body.find('\n'));
    std::string header(line);
    // The line is copied so that carriage returns can go; the cells then view this local copy,
    // which is why the names are returned as strings of their own.
    std::erase(header, '\r');
    std::vector<std::string_view> cells;
    CsvTable::SplitLine(header, cells);
    std::vector<std::string> names;
    for (std::string_view c : cells)
        if (!c.empty() && !StringUtil::EqualsIgnoreCase(c, "end"))
            names.emplace_back(c);
    return names;
}

// A downloaded reply is taken for the table only when its header has every
// column of the shipped copy: an error or sign-in page never reaches a loader.
bool HasShippedColumns(std::string_view download, std::string_view shipped)
{
    // Order and extra columns do not matter: a shipped header id,name accepts a download headed
    // name,extra,id but refuses one headed id,title. Names are compared with exact case.
    std::vector<std::string> got = HeaderColumns(download);
    for (const std::string& wanted : HeaderColumns(shipped))
        if (std::find(got.begin(), got.end(), wanted) == got.end())
            return false;
    return true;
}

// An editor's UTF-8 byte-order mark in front of a download: the header's
// first name would carry it and no longer match.
std::string_view WithoutByteOrderMark(std::string_view text)
{
    // The result is a view into the caller's text, three bytes further on when the mark is there.
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    return text.starts_with(kMark) ? text.substr(kMark.size()) : text;
}

// Whether any line after the header holds something: a download of the
// header alone (a sheet emptied by mistake) would empty the table's holder.
bool HasRows(std::string_view text)
{
    // Trimming first means that a header followed by blank lines counts as having no rows:
    // "id,name" and two line feeds shrink to "id,name", where no line feed is found.
    std::string_view body = NumberText::Trim(text);
    const size_t header = body.find('\n');
    return header != std::string_view::npos && !NumberText::Trim(body.substr(header + 1)).empty();
}

// Query values travel percent-encoded, so a key can never add parameters.
std::string PercentEncode(std::string_view text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The bytes are read as unsigned because a negative char would index kHex out of range. Each
    // byte is encoded by itself: '&' is 0x26 and becomes %26.
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

bool IsRestartPass()
{
    // Without a SharedData instance the pass counts as a first start, and no loader is cleared.
    SharedData* shared = SharedData::Instance();
    return shared && shared->isRestart;
}

} // namespace

// The switch and the keys are read once, here, and may be overwritten through the public members
// afterwards. The host is read from the settings each time it is needed.
LoadData::LoadData()
    : i_bLoadFromGoogleDrive(Settings::GetBool("data.load_from_spreadsheet", false)),
      i_strKey_GameData(Settings::GetString("data.spreadsheet_key_game")),
      i_strKey_StringData(Settings::GetString("data.spreadsheet_key_string")),
      i_strKey_InGameData(Settings::GetString("data.spreadsheet_key_ingame"))
{
}

void LoadData::Start()
{
    // Only logs; the loading waits for StartLoadData.
    for (const auto& n : DataGID::kGameDataGIDNames)
        Log::Debug("DataGID : ", n.name);
}

void LoadData::StartLoadData(ON_FINISH_LOADDATA fnOnFinish, ON_FAIL_LOADDATA fnOnFail)
{
    // The callbacks are stored before the routine starts, so it finds them however early it runs.
    // They and the entry list are members shared by all passes of this object, so a new pass must
    // wait until the running one has ended.
    m_fnOnFinishLoadData = std::move(fnOnFinish);
    m_onFailLoadData = std::move(fnOnFail);
    StartRoutine(LoadGameData(), "LoadGameData");
}

std::string_view LoadData::ResourcePathByType(DataType eType)
{
    switch (eType) {
    case DataType::GAME:
        return DATA_DIR_GAME;
    case DataType::STRING:
        return DATA_DIR_STRING;
    case DataType::INGAME:
        return DATA_DIR_INGAME;
    case DataType::MAX:
        break;
    }
    // MAX has no folder and gives an empty path. The others end in a slash, so ResourcePath can
    // append the id directly.
    return {};
}

std::string LoadData::GoogleDriveKey(DataType eType) const
{
    switch (eType) {
    case DataType::GAME:
        return i_strKey_GameData;
    case DataType::STRING:
        return i_strKey_StringData;
    case DataType::INGAME:
        return i_strKey_InGameData;
    case DataType::MAX:
        break;
    }
    return {};
}

std::string LoadData::DownloadUrl(DataType eType, int32_t nGID) const
{
    std::string url = Settings::GetString("data.spreadsheet_host");
    std::string_view format = STRING_FORMAT_GOOGLEDRIVE_URL;
    const std::string key = PercentEncode(GoogleDriveKey(eType));
    const std::string gid = StrCat(nGID);
    // One scan over the format, so inserted text is never searched for placeholders again. A match
    // adds 2 to i and the loop adds 1, which passes the three characters of "{0}". With key K and
    // id 0 the host is followed by /spreadsheet/pub?key=K&single=true&output=csv&gid=0.
    for (size_t i = 0; i < format.size(); ++i) {
        if (format.compare(i, 3, "{0}") == 0) {
            url += key;
            i += 2;
        } else if (format.compare(i, 3, "{1}") == 0) {
            url += gid;
            i += 2;
        } else {
            url.push_back(format[i]);
        }
    }
    return url;
}

std::vector<LoadData::DataLoaderInfo> LoadData::BuildDataLoaderInfoList()
{
    std::vector<DataLoaderInfo> list;
    list.reserve(std::size(kCatalogue));
    Registry& registry = TheRegistry();
    for (const CatalogueEntry& e : kCatalogue) {
        DataLoaderInfo info;
        info.m_eType = e.type;
        info.m_nGID = e.gid;
        info.m_name = e.name;
        auto it = registry.find({e.type, e.gid});
        // Calling an empty std::function would throw, so an empty factory counts as no loader and
        // the entry stays without one.
        if (it != registry.end() && it->second)
            info.m_objLoader = it->second();
        list.push_back(std::move(info));
    }
    return list;
}

void LoadData::RegisterLoader(DataType eType, int32_t nGID, LOADER_FACTORY factory)
{
    // Replaces a factory already stored under the same key, so a layer above can override the data
    // layer's own. It takes effect with the next list built, and a key outside the catalogue is
    // never looked up.
    TheRegistry()[{eType, nGID}] = std::move(factory);
}

// This also drops every loader that other layers have registered.
void LoadData::ResetLoaderRegistry() { TheRegistry() = DataLayerLoaders(); }

std::string LoadData::ResourcePath(const DataLoaderInfo& info)
{
    return StrCat(ResourcePathByType(info.m_eType), info.m_nGID);
}

std::string LoadData::Describe(const DataLoaderInfo& info)
{
    return StrCat(ResourcePath(info), " (", info.m_name, ")");
}

TableResult LoadData::LoadCSVFromLocal(const DataLoaderInfo& info, bool isRestart)
{
    // An entry without a loader counts as a success and its text is not read.
    if (!info.m_objLoader)
        return TableResult::Ok();
    // Read before the loader is cleared, so a missing resource leaves the holder's old contents in
    // place.
    std::optional<std::string> text = Resources::LoadText(ResourcePath(info));
    if (!text)
        return TableResult::Fail(0, 0, "the shipped table is missing");
    // From here a restart pass has given up the old contents: if SetData then rejects the text,
    // the holder stays cleared.
    if (isRestart)
        info.m_objLoader->DataClear();
    return info.m_objLoader->SetData(*text);
}

// The key and the entry are taken by value, so the coroutine holds its own copies while it is
// suspended. outcome points into the awaiting caller's frame and is set on every path that reaches
// the end. The entry must have a loader, which LoadGameData checks first. strKey serves only the
// error message; DownloadUrl fetches the key itself.
Routine LoadData::LoadFileFromGoogleDrive(std::string strKey, DataLoaderInfo info, bool isRestart,
                                          TableResult* outcome)
{
    struct Reply {
        bool done = false;
        bool ok = false;
        std::string body;
    };
    std::shared_ptr<TableDownloader> downloader = TableDownloader::Current();
    if (!downloader || Settings::GetString("data.spreadsheet_host").empty()) {
        Log::Warning("no spreadsheet download for ", Describe(info), "; reading the shipped table");
        *outcome = LoadCSVFromLocal(info, isRestart);
        co_return;
    }
    // The reply may come after this routine ended (the scene went away): it
    // writes into shared state, never into the routine's frame.
    auto reply = std::make_shared<Reply>();
    // The callback holds its own reference to the reply. Reply has no lock, so the callback must
    // run on the same thread as this routine.
    downloader->Get(DownloadUrl(info.m_eType, info.m_nGID), [reply](bool ok, std::string body) {
        reply->done = true;
        reply->ok = ok;
        reply->body = std::move(body);
    });
    // Checks once a frame and has no time limit, so the downloader has to call back after a
    // failure too, or the pass never moves on.
    while (!reply->done)
        co_await NextFrame();

    // A view into reply->body, which the local reply keeps alive until the routine ends.
    const std::string_view body = WithoutByteOrderMark(reply->body);
    if (!reply->ok) {
        Log::Error("fail to load csv file from google drive : ", strKey, ", ", info.m_nGID);
    } else {
        // Both checks come before DataClear, so a reply that is not the table never costs the
        // holder its contents. When there is no shipped text to compare with, the column check is
        // passed over and only the row check remains.
        std::optional<std::string> shipped = Resources::LoadText(ResourcePath(info));
        if (shipped && !HasShippedColumns(body, *shipped)) {
            Log::Error("the download of ", Describe(info), " is not that table; reading the shipped table");
        } else if (!HasRows(body)) {
            Log::Error("the download of ", Describe(info), " has no rows; reading the shipped table");
        } else {
            if (isRestart)
                info.m_objLoader->DataClear();
            // The loader has the last word. After a rejection control falls through to the shipped
            // copy, as it does after a failed download or check.
            TableResult result = info.m_objLoader->SetData(body);
            if (result) {
                *outcome = TableResult::Ok();
                co_return;
            }
            Log::Error("the download of ", Describe(info), " was rejected (", result.error().ToString(),
                       "); reading the shipped table");
        }
    }
    *outcome = LoadCSVFromLocal(info, isRestart);
}

Routine LoadData::LoadGameData()
{
    // The list is built one frame after the start, so loaders registered in the meantime still
    // count.
    co_await NextFrame();
    InitDataLoaderInfoList();
    // Read once, so every table of the pass gets the same treatment.
    const bool isRestart = IsRestartPass();
    // The loop holds references into m_aDataLoader while it is suspended, so
    // InitDataLoaderInfoList must not be called during a pass.
    for (const DataLoaderInfo& info : m_aDataLoader) {
        if (!info.m_objLoader) {
            Log::Info("no loader for ", Describe(info), " yet; skipped");
            continue;
        }
        // Lives in this coroutine's frame, which stays in place while the awaited download routine
        // writes to it.
        TableResult outcome = TableResult::Ok();
        // With the switch off nothing in the loop suspends, so all shipped tables load within a
        // single frame.
        if (i_bLoadFromGoogleDrive)
            co_await LoadFileFromGoogleDrive(GoogleDriveKey(info.m_eType), info, isRestart, &outcome);
        else
            outcome = LoadCSVFromLocal(info, isRestart);
        // Tables loaded earlier in the pass keep their new contents; only the remaining ones are
        // left out.
        if (!outcome) {
            std::string message = StrCat("table ", Describe(info), ": ", outcome.error().ToString());
            Log::Error(message);
            if (m_onFailLoadData)
                m_onFailLoadData(message);
            co_return;
        }
    }
    // Also reached when entries were skipped for want of a loader, so finishing does not mean that
    // every catalogue table is filled.
    if (m_fnOnFinishLoadData)
        m_fnOnFinishLoadData();
}

} // namespace zib
