/*
 * Feeds small CSV tables, written inline, to the content managers and checks the values, defaults,
 * lookups and refusals that come back. The managers are singletons that outlive a test, so the
 * fixture empties them and sets one store language before each test body runs. Name tables are
 * generated so that every cell carries the number of its language column, which lets an expected
 * text such as "wing-1" prove which column was read. Refused tables are checked for line, column
 * and part of the message, and often for having left the earlier data in place. The phrase test
 * works from files in a temporary asset folder instead, because Setup reads its tables itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/content/CharacterDataManager.hpp"
#include "data/content/CharacterNameManager.hpp"
#include "data/content/CostumeDataManager.hpp"
#include "data/content/CostumeNameManager.hpp"
#include "data/content/CountryDataLoader.hpp"
#include "data/content/CountryDataManager.hpp"
#include "data/DataTestSupport.hpp"
#include "data/hooks/IDeviceNetwork.hpp"
#include "data/content/DisplayStringManager.hpp"
#include "data/content/EtcConfigDataLoader.hpp"
#include "data/content/EtcConfigManager.hpp"
#include "data/content/InstantItemDurationDataManager.hpp"
#include "data/content/ItemDataManager.hpp"
#include "data/content/ItemStringLoader.hpp"
#include "data/content/PatternItemDataManager.hpp"
#include "data/prefs/SharedData.hpp"
#include "data/content/StageDataManager.hpp"
#include "data/content/ToyDataManager.hpp"
#include "data/content/ToyNameManager.hpp"
#include "data/content/VehicleDataManager.hpp"
#include "data/content/VehicleDataStringLoader.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "library/localization/LocalizationManager.hpp"

using namespace zib;

namespace {

// The order fixes the numbers used in the expected texts: Korean is 1, English 2, Japanese 3 and
// Hindi 16. Moving a language here changes what "-3" stands for in the tests below.
constexpr const char* kLanguageHeader =
    "Korean,English,Japanese,ChineseSimplified,ChineseTraditional,German,Italian,Spanish,French,Indonesian,"
    "Portuguese,Vietnamese,Turkish,Thai,Russian,Hindi";

// A name or phrase row: the key, then "<base>-<n>" for language n (1..16).
std::string NameRow(const std::string& key, const std::string& base)
{
    std::string row = key;
    // The bound has to match the sixteen names in kLanguageHeader. NameRow("8", "rocket") gives
    // "8,rocket-1,...,rocket-16", 17 cells under a header of 17, and a row of another length would
    // be refused as too short or too long.
    for (int n = 1; n <= 16; ++n)
        row += "," + base + "-" + std::to_string(n);
    return row;
}

std::string NameTable(const std::string& keyColumn, std::initializer_list<std::pair<std::string, std::string>> rows)
{
    // The key column is a parameter because the tables name it differently: ID, CharacterID,
    // CostumeID or ToyID. Nothing is quoted, so a comma in a key or base would add a cell. Rows
    // are written in the order given and duplicates are kept, which the first-wins and last-wins
    // checks depend on.
    std::string text = keyColumn + "," + kLanguageHeader + "\n";
    for (const auto& [key, base] : rows)
        text += NameRow(key, base) + "\n";
    return text;
}

class ContentTablesTest : public ::testing::Test {
protected:
    ContentTablesTest()
    {
        // Googletest builds a new fixture object for each test, but the singletons keep their rows
        // from one test to the next. Without these calls a lookup could succeed on a row that an
        // earlier test loaded. A manager newly used in this file needs its own line here.
        ItemDataManager::Instance().DataClear();
        CostumeDataManager::Instance().DataClear();
        InstantItemDurationDataManager::Instance().DataClear();
        VehicleDataManager::Instance().DataClear();
        ToyDataManager::Instance().DataClear();
        StageDataManager::Instance().DataClear();
        EtcConfigManager::Instance().DataClear();
        PatternItemDataManager::Instance().DataClear();
        CharacterNameManager::Instance().DataClear();
        CostumeNameManager::Instance().DataClear();
        ToyNameManager::Instance().DataClear();
        // With Korean current, name tables resolve to the first language column, so the expected
        // names end in "-1" until a test switches language.
        SetLanguage("Korean");
    }
    ~ContentTablesTest() override
    {
        // The language store and the network hook are shared state too. Clearing them here keeps a
        // test's language and its fake network from reaching whatever runs next.
        LocalizationManager::Instance().Clear();
        Hook<IDeviceNetwork>::Reset();
    }
    static void SetLanguage(const std::string& name)
    {
        // The store is emptied first, so it ends up holding exactly this one language. The name is
        // not limited to the sixteen, which the fallback test uses.
        LocalizationManager& store = LocalizationManager::Instance();
        store.Clear();
        store.AddLanguage(name);
        store.SetLanguage(name);
    }
    static void ExpectFault(TableResult r, int line, int column, const std::string& fragment)
    {
        // ASSERT leaves only this helper, not the calling test. It has to come first because
        // error() is read below and exists only for a failed result.
        ASSERT_FALSE(r) << fragment;
        EXPECT_EQ(r.error().line, line) << r.error().message;
        EXPECT_EQ(r.error().column, column) << r.error().message;
        EXPECT_NE(r.error().message.find(fragment), std::string::npos) << r.error().message;
    }
};

// Ends in a newline so that rows can be appended directly; Category is column 4 and ConsumePlace
// column 5 in the faults below.
constexpr const char* kItemHeader = "ID,StartingPointConsumeLimit,StartingPointDisplayOrder,Category,ConsumePlace\n";

} // namespace

TEST_F(ContentTablesTest, ItemRowsAndTheirDefaults)
{
    ItemDataManager& items = ItemDataManager::Instance();
    // The three rows cover the two ways to write an id, a category or a place: by name or by
    // number. Later lookups use the number behind the name, COIN being 2 and T_MEGA_HEAD_START
    // being 8.
    ASSERT_TRUE(items.SetData(std::string(kItemHeader) +
                              "COIN,,,GAME_CASH,\n"
                              "T_MEGA_HEAD_START,3,1,TICKET,GAME_START_UP\n"
                              "99,,,7,3\n"));
    auto coin = items.GetById(ITEM_PREDEFINED_ID::COIN);
    ASSERT_TRUE(coin);
    // An empty limit becomes the largest 32-bit value and not 0, unlike the empty display order on
    // the next line. Reading it as 0 would turn "no limit given" into a limit of none.
    EXPECT_EQ(coin->StartingPointConsumeLimit, 2147483647);
    EXPECT_EQ(coin->StartingPointDisplayOrder, 0);
    EXPECT_EQ(coin->CategoryType, ITEM_CATEGORY_TYPE::GAME_CASH);
    // An empty consume place is allowed and has its own value, while an empty category is a fault,
    // as the second row of the table of faults shows.
    EXPECT_EQ(coin->ConsumePlaceType, ITEM_CONSUME_PLACE_TYPE::NULL_);
    EXPECT_EQ(coin->DisplayString, "") << "no name before the name table";
    auto head = items.GetById(8);
    EXPECT_EQ(head->StartingPointConsumeLimit, 3);
    EXPECT_EQ(head->ConsumePlaceType, ITEM_CONSUME_PLACE_TYPE::GAME_START_UP);
    EXPECT_EQ(items.GetById(99)->CategoryType, ITEM_CATEGORY_TYPE::WEEKLY_EVENT) << "a number names a value";
    EXPECT_EQ(items.GetById(ITEM_PREDEFINED_ID::PEANUT), nullptr);
    EXPECT_FALSE(coin->IconSprite()) << "no icon source installed";
    int asked = 0;
    // The lambda writes to the local variable asked, so the test sees both that the source was
    // called and which id it was given.
    ItemData::SetIconSource([&](int32_t id) {
        asked = id;
        return Sprite();
    });
    coin->IconSprite();
    EXPECT_EQ(asked, 2) << "the icon is asked for by item id at each read";
    // The source is set for the whole class, not for one item, and it refers to a local variable.
    // It is taken out here so that no later icon read calls it after this test has ended.
    ItemData::SetIconSource(nullptr);

    struct Case {
        const char* row;
        int column;
        const char* fragment;
    };
    const Case faults[] = {
        {"PEANUT,,,Cash,", 4, "\"Cash\" is not an item category"},
        {"PEANUT,,,,", 4, "\"\" is not an item category"},
        {"PEANUT,,,GAME_CASH,SHOP", 5, "not a consume place"},
        {"PEANUT,lots,,GAME_CASH,", 2, "\"lots\" is not a 32-bit integer"},
        {"COIN,,,GAME_CASH,", 1, "the item id 2 is given twice"},
    };
    for (const Case& f : faults) {
        ExpectFault(items.SetData(std::string(kItemHeader) + "COIN,,,GAME_CASH,\n" + f.row), 3, f.column, f.fragment);
        // Item 8 is in the first table but in none of the refused ones, so finding it shows that
        // the old rows were not cleared before the new ones were checked.
        EXPECT_TRUE(items.GetById(8)) << "a rejected table leaves the items as they were";
    }

    // Names in the current language; unknown ids skipped.
    ItemStringLoader names;
    // The loader writes into items that are already loaded, so the item table has to come first.
    // T_RANDOM_BOX has no item row here, and its name is dropped without failing the table.
    ASSERT_TRUE(names.SetData(NameTable("ID", {{"COIN", "coin"}, {"8", "rocket"}, {"T_RANDOM_BOX", "box"}})));
    EXPECT_EQ(items.GetById(2)->DisplayString, "coin-1") << "Korean is the first language column";
    EXPECT_EQ(items.GetById(8)->DisplayString, "rocket-1");
}

TEST_F(ContentTablesTest, CostumesToysAndDurations)
{
    CostumeDataManager& costumes = CostumeDataManager::Instance();
    // The rows of the two characters are interleaved on purpose. Character 0 owns the first and
    // the last row, so its list must gather both in file order, with costume 1 at index 1.
    ASSERT_TRUE(costumes.SetData("CharacterID,CostumeID,PrefabUIModelFile,PrefabGameModelFile,PaymentType,Price,"
                                 "NeedBaseCostume\n0,0,ui0,game0,COIN,0,0\n1,0,ui10,game10,PEANUT,30,0\n"
                                 "1,1,ui11,game11,1,50,2\n0,1,ui01,game01,COIN,900,1\n"));
    const auto& zero = costumes.GetCostumeDataByCharacterID(0);
    ASSERT_EQ(zero.size(), 2u);
    EXPECT_EQ(zero[1].PrefabGameModelFile, "game01");
    EXPECT_TRUE(zero[1].NeedBaseCostume);
    EXPECT_FALSE(costumes.GetCostumeData(1, 1)->NeedBaseCostume) << "only the cell 1 is true";
    // PaymentType is stored as an item id: the cell 1 in this row and the cell PEANUT in the row
    // before it mean the same item.
    EXPECT_EQ(costumes.GetCostumeData(1, 1)->PaymentType, 1);
    EXPECT_EQ(costumes.GetCostumeData(1, 7), nullptr);
    // Stays in force to the end of the test, so it also catches the message of the missing
    // duration further down.
    LogCapture log;
    // An unknown character gives an empty list and a log line, where an unknown costume of a known
    // character gives a null pointer.
    EXPECT_TRUE(costumes.GetCostumeDataByCharacterID(5).empty());
    EXPECT_TRUE(log.Contains("no costume rows for character 5"));
    EXPECT_EQ(CostumeDataManager::CostumeIDString(3, 12), "3_12");

    ToyDataManager& toys = ToyDataManager::Instance();
    ASSERT_TRUE(toys.SetData("CharacterID,CostumeID,PrefabGameModelFile,PaymentType,Price,NeedBaseCostume\n"
                             "0,0,hamster_0_0,COIN,0,0\n0,1,hamster_0_1,PEANUT,20,1\n"));
    EXPECT_EQ(toys.GetToyData(0, 1)->PrefabName, "hamster_0_1");
    EXPECT_EQ(toys.GetToyData(0, 2), nullptr);
    EXPECT_EQ(ToyDataManager::GetToyIDString(0, 1), "0_1");

    InstantItemDurationDataManager& durations = InstantItemDurationDataManager::Instance();
    // II_BOOSTER is id 15, so the first row is read back as (15, 0). The second row gives its id
    // as a number. A pair with no row reads 0 and is logged, so a zero duration alone does not
    // tell a missing row from a row of 0.
    ASSERT_TRUE(durations.SetData("ID,Upgrade,Duration\nII_BOOSTER,0,5.5\n16,1,7\n"));
    EXPECT_EQ(durations.GetDuration(15, 0), 5.5f);
    EXPECT_EQ(durations.GetDuration(16, 1), 7.0f);
    EXPECT_EQ(durations.GetDuration(15, 7), 0.0f);
    EXPECT_TRUE(log.Contains("No Duration Data : 15, 7"));
}

TEST_F(ContentTablesTest, VehiclesKeepFirstPlaceAndTakeNamesThatCameEarly)
{
    VehicleDataStringLoader names;
    // The names are loaded before any vehicle exists and have to be kept until the vehicle table
    // arrives. The key "one" is not a number, so that row is skipped while the table is still
    // accepted.
    ASSERT_TRUE(names.SetData(NameTable("ID", {{"0", "board"}, {"one", "skipped"}, {"1", "wing"}})));
    VehicleDataManager& vehicles = VehicleDataManager::Instance();
    const std::string header =
        "VehicleID,Index,PrefabUIModelFile,PrefabGameModelFile,PaymentType,Price,Skills,UIPostionY,UIScale\n";
    // Vehicle 1 has rows 1 and 3, with vehicle 0 between them. The list must therefore read 1, 0
    // with two entries, and vehicle 1 must answer with row 3: game1b, PEANUT and skill 3, which is
    // the number for SuperJump.
    ASSERT_TRUE(vehicles.SetData(header + "1,0,ui1,game1,COIN,100,SuperJump,0.5,1.2\n0,0,ui0,game0,1,0,,0,1\n"
                                          "1,1,ui1b,game1b,PEANUT,40,3,-0.25,0.9\n"));
    auto list = vehicles.GetVehicleDataList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->ID, 1) << "the vehicle keeps the place of its first row";
    EXPECT_EQ(list[0]->GetOption()->PrefabGameModelFile, "game1b") << "with the later row's option";
    EXPECT_EQ(list[0]->GetOption()->UIPositionY, -0.25f);
    EXPECT_EQ(list[0]->GetOption()->SkillType, VehicleSkillType::SuperJump);
    EXPECT_EQ(list[1]->GetOption()->SkillType, VehicleSkillType::Null);
    EXPECT_EQ(list[1]->GetOption()->PaymentType, ITEM_PREDEFINED_ID::PEANUT);
    EXPECT_EQ(list[0]->DisplayString, "wing-1");
    EXPECT_EQ(list[1]->DisplayString, "board-1");
    EXPECT_EQ(VehicleDataManager::VehicleIDString(7), "7");
    EXPECT_EQ(vehicles.GetVehicleData(9), nullptr);

    // An empty skill cell means no skill, but an unknown word is refused. Item names are matched
    // with their case, so "Coin" fails where "COIN" passes.
    ExpectFault(vehicles.SetData(header + "2,0,a,b,COIN,1,Fly,0,1\n"), 2, 7, "\"Fly\" is not a vehicle skill");
    ExpectFault(vehicles.SetData(header + "2,0,a,b,Coin,1,,0,1\n"), 2, 5, "\"Coin\" is not an item name");
    EXPECT_EQ(vehicles.GetVehicleDataList().size(), 2u);
}

TEST_F(ContentTablesTest, StagesCountryAndPatternItems)
{
    StageDataManager& stages = StageDataManager::Instance();
    const std::string header = "ID,STAGE,CLEAR_CONDITION_TYPE,CON_1,CON_2,CON_3\n";
    // The ids 7 and 3 are out of order so that position and id cannot be confused: position 0 must
    // be stage 7, although a lookup sorted by id would put stage 3 there.
    ASSERT_TRUE(stages.SetData(header + "7,1,DISTANCE,500,,\n3,2,STARS,1,2,3\n"));
    EXPECT_EQ(stages.GetMaximumNumberOfStages(), 2);
    EXPECT_EQ(stages.GetStageData(0)->id_, 7) << "position, not id";
    EXPECT_EQ(stages.GetStageData(1)->ClearType, CLEAR_CONDITION_TYPE::STARS);
    LogCapture log;
    EXPECT_EQ(stages.GetStageData(2), nullptr);
    EXPECT_TRUE(log.Contains("no stage at position 2"));
    stages.DataClear();
    ExpectFault(stages.SetData(header + "1,1,NONE,,,\n1,2,NONE,,,\n"), 3, 1, "the stage id 1 is given twice");
    ExpectFault(stages.SetData(header + "1,1,TIME,,,\n"), 2, 3, "\"TIME\" is not a clear condition");

    Application app; // owns the scene object below for this test only
    // The component has to exist before GetMCC is called below, since the country code is left in
    // the SharedData instance.
    GameObject::Create("Global")->AddComponent<SharedData>();
    struct KoreanNetwork final : IDeviceNetwork {
        bool IsOnline() override { return true; }
        std::string NetworkCountryIso() override { return "kr"; }
    };
    // The hook is global and is put back by the fixture's destructor.
    Hook<IDeviceNetwork>::Install(std::make_shared<KoreanNetwork>());
    CountryDataLoader countries;
    ASSERT_TRUE(countries.SetData("ID,Name,Code\n1,Korea,kr\n2,Japan,jp\n"));
    EXPECT_EQ(CountryDataManager::Instance().CountryDataArray().at(1).Code, "jp");
    // The call is judged by what it leaves in currentMCC: "kr", the code the fake network reports,
    // and not "jp" from the other row.
    CountryDataManager::Instance().GetMCC();
    EXPECT_EQ(SharedData::Instance()->currentMCC, "kr");

    PatternItemDataManager& patterns = PatternItemDataManager::Instance();
    // C appears twice, first with its type as a name and then as the number 2. The later row
    // replaces the earlier one, so the prefab is Coin2.
    ASSERT_TRUE(patterns.SetData("PatternName,Type,PrefabName,posY\nC,Coin,Coin,1.5\nB,Bus,Bus01,0\nC,2,Coin2,2\n"));
    EXPECT_EQ(patterns.GetPatternItemData(""), nullptr);
    EXPECT_EQ(patterns.GetPatternItemData("C")->prefabName, "Coin2") << "the later row";
    EXPECT_EQ(patterns.GetPatternItemData("B")->type, ZibInGameObjectType::Bus);
    ASSERT_TRUE(patterns.SetData("PatternName,Type,PrefabName,posY\n"));
    EXPECT_TRUE(patterns.GetPatternItemData("B")) << "a table without rows keeps the map";
    ExpectFault(patterns.SetData("PatternName,Type,PrefabName,posY\nX,Truck,T,0\n"), 2, 2,
                "\"Truck\" is not a track object kind");
}

// A missing value was parsed as a number anyway; a table could lack a key
// the game reads and nobody knew until a continue was priced.
TEST_F(ContentTablesTest, ConfigurationKeysAreCheckedAtLoadAndMissingOnesReadZero)
{
    const std::string complete =
        "Key,Value\nGame_Countinue_First,1\nGame_Countinue_More,1\nMegaHeadStartDuration_Base,5.0\n"
        "MegaHeadStartDuration_Delta,2.5\nAdInterstitial_FirstOpen_GamPlayCount,3\nAdInterstitial_GamePlayCount,5\n"
        "AdReward_Lobby,PEANUT:1\nAdReward_Countinue,COIN:100\nAdReward_Result,PEANUT:2\n";
    EtcConfigDataLoader loader;
    ASSERT_TRUE(loader.SetData(complete));
    EtcConfigManager& config = EtcConfigManager::Instance();
    EXPECT_EQ(config.GetInteger("AdInterstitial_GamePlayCount"), 5);
    EXPECT_EQ(config.GetFloat("MegaHeadStartDuration_Delta"), 2.5f);
    EXPECT_EQ(config.GetString("AdReward_Result"), "PEANUT:2");
    EXPECT_EQ(config.GetString("Nope"), "");
    LogCapture log;
    EXPECT_EQ(config.GetInteger("Nope"), 0);
    EXPECT_EQ(config.GetFloat("AdReward_Lobby"), 0.0f);
    // One message for the missing key and one for "PEANUT:1" read as a decimal: both give 0, and
    // only the log tells them from a stored 0.
    EXPECT_EQ(log.Count("reading 0", LogLevel::Error), 2);

    std::string missing = complete;
    // Takes out the whole row with its newline, 22 characters, so that no blank or broken line is
    // left and the absent key is the only fault.
    missing.erase(missing.find("Game_Countinue_More"), std::string("Game_Countinue_More,1\n").size());
    ExpectFault(loader.SetData(missing), 0, 1, "\"Game_Countinue_More\" that the game reads is missing");
    std::string badForm = complete;
    // Only the lobby row contains "PEANUT:1", since the result row has "PEANUT:2". Cutting the
    // count leaves a valid item name, so it is the form of the cell that is refused.
    badForm.replace(badForm.find("PEANUT:1"), 8, "PEANUT");
    ExpectFault(loader.SetData(badForm), 8, 2, "is not an item name, a colon and a count");
    EXPECT_EQ(config.GetInteger("AdInterstitial_GamePlayCount"), 5) << "the rejected tables changed nothing";
}

TEST_F(ContentTablesTest, NameTablesKeepTheCurrentLanguagesColumn)
{
    CharacterNameManager& characters = CharacterNameManager::Instance();
    // Id 0 is given twice. Here the later row wins, while the costume names below keep the first,
    // so the two managers cannot share one insertion rule.
    ASSERT_TRUE(characters.SetData(NameTable("CharacterID", {{"0", "zibi"}, {"1", "nabi"}, {"0", "again"}})));
    EXPECT_EQ(*characters.GetCharacterName(0), "again-1") << "a later row of the same id wins";
    // The two managers differ on a header without rows as well: character names stay, costume
    // names are emptied.
    ASSERT_TRUE(characters.SetData(std::string("CharacterID,") + kLanguageHeader));
    EXPECT_TRUE(characters.GetCharacterName(1)) << "an empty table keeps the names";

    CostumeNameManager& costumes = CostumeNameManager::Instance();
    ASSERT_TRUE(costumes.SetData(NameTable("CostumeID", {{"0_0", "first"}, {"0_0", "second"}})));
    EXPECT_EQ(*costumes.GetNameByID("0_0"), "first-1") << "the first row of a key wins";
    ASSERT_TRUE(costumes.SetData(std::string("CostumeID,") + kLanguageHeader));
    EXPECT_EQ(costumes.GetNameByID("0_0"), nullptr) << "an empty table leaves no names";

    SetLanguage("Hindi");
    ToyNameManager& toys = ToyNameManager::Instance();
    ASSERT_TRUE(toys.SetData(NameTable("ToyID", {{"0_0", "dobby"}})));
    EXPECT_EQ(*toys.GetNameByID("0_0"), "dobby-16");

    SetLanguage("Klingon"); // a store language outside the sixteen
    LogCapture log;
    // The manager still holds "dobby-16" from the Hindi load. Reading "dobby-2" afterwards shows
    // both that the table was replaced and that an unknown language falls back to English, column
    // 2.
    ASSERT_TRUE(toys.SetData(NameTable("ToyID", {{"0_0", "dobby"}})));
    EXPECT_EQ(*toys.GetNameByID("0_0"), "dobby-2");
    EXPECT_TRUE(log.Contains("There's no available string data for system language : Klingon"));

    DisplayStringCSV row;
    row.English = "en";
    // 17 lies past the sixteen languages, so no column belongs to it and the English text is
    // given.
    EXPECT_EQ(row.GetStringByLanguage(static_cast<SUPPORTED_LANGUAGE_TYPE>(17)), "en");
}

TEST_F(ContentTablesTest, PhraseTablesPourIntoEveryLanguage)
{
    zibtest::TempAssets assets;
    assets.Write("StringData/1210375186", NameTable("ID", {{"TIP_1", "tip"}}));
    assets.Write("StringData/1908812550", NameTable("ID", {{"LOADING", "loading"}}));
    // The cell holds a backslash followed by the letter n. The loaded phrase must hold a real line
    // break instead, as the check of LINE shows.
    assets.Write("StringData/1787357625", NameTable("ID", {{"OK", "ok"}, {"LINE", "a\\nb"}}));
    DisplayStringManager& strings = DisplayStringManager::Instance();
    LocalizationManager& store = LocalizationManager::Instance();

    // With true, all sixteen languages are filled and Japanese is only the current one. GetText
    // therefore reads column 3, while GetPhrase_Language can still reach Hindi and Korean.
    ASSERT_TRUE(strings.Setup("Japanese", true));
    EXPECT_EQ(store.GetLanguageList().size(), 16u);
    EXPECT_EQ(store.Language(), "Japanese");
    EXPECT_EQ(store.GetText("UI", "OK"), "ok-3");
    EXPECT_EQ(store.GetText("UI", "LINE"), "a\nb-3");
    EXPECT_EQ(store.GetPhrase_Language("EARLY_UI", "LOADING", "Hindi")->Text(), "loading-16");
    EXPECT_EQ(store.GetPhrase_Language("TIP", "TIP_1", "Korean")->Text(), "tip-1");

    // The UI table again from the pass: replaced, not doubled.
    ASSERT_TRUE(strings.SetDataFromCSVString(DISPLAYSTRING_CATEGORY_TYPE::UI, NameTable("ID", {{"OK", "okay"}})));
    EXPECT_EQ(store.GetText("UI", "OK"), "okay-3");
    // LINE was in the first UI table but not in the second. Its absence shows that the category
    // was emptied before the new rows went in.
    EXPECT_EQ(store.GetPhrase("UI", "LINE"), nullptr);
    // Naming ID twice is a fault of the header, so this table is refused before it can replace
    // anything.
    ASSERT_FALSE(strings.SetDataFromCSVString(DISPLAYSTRING_CATEGORY_TYPE::UI, "ID,ID\nx,y"));
    EXPECT_EQ(store.GetText("UI", "OK"), "okay-3") << "a rejected table leaves the phrases";

    // A stored language name outside the sixteen used to reach a parse that failed.
    LogCapture log;
    // With false, only the chosen language is stored, here English after the fallback.
    ASSERT_TRUE(strings.Setup("Elvish", false));
    EXPECT_EQ(store.Language(), "English");
    EXPECT_EQ(store.GetLanguageList(), std::vector<std::string>{"English"});
    // Setup reads the files again, so the text is "ok-2" from the file and no longer "okay" from
    // the table passed in above.
    EXPECT_EQ(store.GetText("UI", "OK"), "ok-2");
    EXPECT_TRUE(log.Contains("\"Elvish\" is not one of the sixteen; using English"));

    // Removes the table that holds LOADING. One absent file is enough to make the whole Setup
    // fail.
    assets.Remove("StringData/1908812550");
    TableResult missing = strings.Setup("English", true);
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().message.find("missing"), std::string::npos);
}
