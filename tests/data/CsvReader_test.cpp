/*
 * Feeds short CSV texts to CSV2Class and compares the rows, skipped lines and errors that come
 * back, then checks how a cell becomes an item id. The row types list their columns through
 * Fields(), and the reader fills those members by header name, so the tests can see both what was
 * set and what kept its default. Most of the checks run from tables of cases, with a new reader
 * for each case. The locale test changes state of the whole process, which CommaDecimalLocale puts
 * back at the end of its scope.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "data/table/CSV2Class.hpp"
#include "data/table/CsvTable.hpp"
#include "data/content/ItemDataCSV.hpp"
#include "engine/core/Log.hpp"
#include "support/TempDir.hpp"

using namespace zib;

namespace {

// A row type with one property of each kind a cell can fill, and a plain
// member that no column may reach. Every column is optional, so the format's
// rules show with any header.
class Row : public CSV2ClassBase {
public:
    std::span<const CsvField> Fields() const override
    {
        // The returned span only points at this array, so the array must be static; a plain local
        // one would be gone before the caller reads it.
        static constexpr CsvField kFields[] = {
            CsvOptionalColumn<&Row::ID>("ID"),       CsvOptionalColumn<&Row::Name>("Name"),
            CsvOptionalColumn<&Row::Big>("Big"),     CsvOptionalColumn<&Row::Speed>("Speed"),
            CsvOptionalColumn<&Row::Exact>("Exact"),
        };
        return kFields;
    }
    // The defaults differ from what an empty cell gives. An ID of 0 means an empty or zero cell
    // was read, while -1 means no column set the member.
    int32_t ID = -1;
    std::string Name = "unset";
    int64_t Big = -1;
    float Speed = -1.0f;
    double Exact = -1.0;
    int32_t Hidden = -1;
};

std::vector<std::string> Cells(std::string_view line)
{
    std::vector<std::string_view> views;
    CsvTable::SplitLine(line, views);
    // The views point into the caller's line, so the cells are copied into strings that can
    // outlive it.
    return {views.begin(), views.end()};
}

} // namespace

TEST(CsvReader, FormatRules)
{
    struct Case {
        const char* what;
        const char* text;
        std::vector<std::pair<int32_t, std::string>> rows; // ID and Name of each row
    };
    // A line without a comma is no row, which is why "ID\n1\n2" loads with none. In " 3 , a " the
    // number parses despite its spaces and the text keeps its leading one; the last space goes
    // because it ends the whole text, which is trimmed.
    const Case cases[] = {
        {"empty text", "", {}},
        {"header only", "ID,Name", {}},
        {"single column: every line is one cell", "ID\n1\n2", {}},
        {"blank lines and CR-LF change nothing", "\r\n\r\nID,Name\r\n\r\n1,a\r\n\n2,b\r\n\r\n", {{1, "a"}, {2, "b"}}},
        {"trailing end", "ID,Name,end\n1,a,zzz", {{1, "a"}}},
        {"END in capitals", "ID,Name,END\n1,a,", {{1, "a"}}},
        {"trailing empty cells", "ID,Name,,,\n1,a,,,", {{1, "a"}}},
        {"quoted comma stays in its cell, quotes kept", "ID,Name,X\n7,\"a,b\",x", {{7, "\"a,b\""}}},
        {"spaces are kept in text and allowed around numbers", "ID,Name\n 3 , a ", {{3, " a"}}},
        {"unknown columns set nothing", "Other,ID\nq,4", {{4, "unset"}}},
        {"a plain member is no column", "ID,Hidden\n5,9", {{5, "unset"}}},
    };
    for (const Case& c : cases) {
        CSV2Class<Row> reader;
        ASSERT_TRUE(reader.Load(c.text)) << c.what;
        ASSERT_EQ(reader.All().size(), c.rows.size()) << c.what;
        for (size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(reader.All()[i].ID, c.rows[i].first) << c.what;
            EXPECT_EQ(reader.All()[i].Name, c.rows[i].second) << c.what;
            EXPECT_EQ(reader.All()[i].Hidden, -1) << c.what;
        }
    }
}

TEST(CsvReader, EmptyCellsGiveZeroAndTheEmptyText)
{
    CSV2Class<Row> reader;
    // Four commas make five empty cells, one for each header column, and a line with nothing but
    // commas still counts as a row.
    ASSERT_TRUE(reader.Load("ID,Name,Big,Speed,Exact\n,,,,"));
    const Row& r = reader.All().at(0);
    EXPECT_EQ(r.ID, 0);
    EXPECT_EQ(r.Name, "");
    EXPECT_EQ(r.Big, 0);
    EXPECT_EQ(r.Speed, 0.0f);
    EXPECT_EQ(r.Exact, 0.0);
    // A second Load replaces the earlier rows, so index 0 is the new row. -9000000000 lies below
    // the 32-bit minimum of -2147483648 and proves that Big is read at full width.
    ASSERT_TRUE(reader.Load("ID,Big,Speed,Exact\n-2,-9000000000,1.25,1e-3"));
    EXPECT_EQ(reader.All()[0].Big, -9000000000LL);
    EXPECT_EQ(reader.All()[0].Speed, 1.25f);
    EXPECT_EQ(reader.All()[0].Exact, 0.001);
}

// A comma splits only when an even number of quotes follows it. In "x,y","z" the first comma has
// three quotes after it and stays in the cell; the second has two and splits.
TEST(CsvReader, SeparatorRule)
{
    // An empty line yields one empty cell, not an empty list.
    EXPECT_EQ(Cells(""), (std::vector<std::string>{""}));
    EXPECT_EQ(Cells("a,b,,c"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(Cells("\"x,y\",\"z\""), (std::vector<std::string>{"\"x,y\"", "\"z\""}));
    // An odd quote: commas before it have an odd count after them and stay.
    EXPECT_EQ(Cells("a,b\"c,d"), (std::vector<std::string>{"a,b\"c", "d"}));
}

// The reader dropped blank and "end" header cells before matching by
// position, so every later column read its neighbour's cell.
TEST(CsvReader, ABlankHeaderCellInTheMiddleShiftsNothing)
{
    CSV2Class<Row> reader;
    ASSERT_TRUE(reader.Load("ID,,Name,end,Big\n1,skip,Tom,skip,99"));
    ASSERT_EQ(reader.All().size(), 1u);
    EXPECT_EQ(reader.All()[0].Name, "Tom");
    EXPECT_EQ(reader.All()[0].Big, 99);
    // Columns count from one and blank header cells are included: ID is 1, the blank is 2, Name is
    // 3.
    EXPECT_EQ(reader.ColumnOf("Name"), 3);
}

TEST(CsvReader, MalformedTablesNameLineAndColumn)
{
    struct Case {
        const char* what;
        const char* text;
        int line;
        int column;
        const char* fragment;
    };
    // Lines and columns both count from one. A short line is reported at the first cell it lacks,
    // so two cells under three headers give column 3; a long line is reported at its first extra
    // cell, even when that cell is empty.
    const Case cases[] = {
        {"a bad integer", "ID,Name\n1,a\nx2,b", 3, 1, "\"x2\" is not a 32-bit integer (column ID)"},
        {"a bad float", "ID,Speed\n1,1;5", 2, 2, "not a decimal number (column Speed)"},
        {"a decimal in an integer", "Name,Big\na,1.5", 2, 2, "not a 64-bit integer"},
        {"a short line", "ID,Name,Big\n1,a,2\n2,b", 3, 3, "the line has 2 cells"},
        {"the same column twice", "ID,Name,ID\n1,a,1", 1, 3, "column \"ID\" is named twice"},
        {"lines counted from the file's first line", "\n\nID,Name\n\n1,2\nx,1", 6, 1, "\"x\""},
        // A stray comma: "13,5" would read 13, and a phrase row would shift its languages.
        {"a cell past the header", "ID,Speed\n1,2\n2,13,5", 3, 3, "the line has 3 cells but the header has 2"},
        {"a stray comma after blank header cells", "ID,,Name\n1,,Tom,", 2, 4, "stray comma"},
    };
    for (const Case& c : cases) {
        CSV2Class<Row> reader;
        TableResult r = reader.Load(c.text);
        ASSERT_FALSE(r) << c.what;
        EXPECT_EQ(r.error().line, c.line) << c.what;
        EXPECT_EQ(r.error().column, c.column) << c.what;
        EXPECT_NE(r.error().message.find(c.fragment), std::string::npos) << c.what << ": " << r.error().message;
        EXPECT_TRUE(reader.All().empty()) << c.what << ": a rejected table gives no rows";
    }
}

namespace {

// The usual row type: every column it reads must be in the header.
class StrictRow : public CSV2ClassBase {
public:
    std::span<const CsvField> Fields() const override
    {
        static constexpr CsvField kFields[] = {CsvColumn<&StrictRow::ID>("ID"), CsvColumn<&StrictRow::Name>("Name"),
                                               CsvOptionalColumn<&StrictRow::Note>("Note")};
        return kFields;
    }
    int32_t ID = -1;
    std::string Name;
    std::string Note = "none";
};

} // namespace

// A misspelt header ("Pattern Name" for "PatternName") used to load every row
// with that property at its default, and nothing said so.
TEST(CsvReader, AHeaderWithoutARequiredColumnIsRefused)
{
    struct Case {
        const char* what;
        const char* text;
        const char* missing; // none: the table loads
    };
    // Names must match exactly, including case. The check for required columns matters only once
    // there is a data row: "ID,Nme" alone loads, while "ID,Na me" followed by a row is refused,
    // with the error placed on the header's line.
    const Case cases[] = {
        {"every column", "ID,Name,Note\n1,a,b", nullptr},
        {"an optional column left out", "ID,Name\n1,a", nullptr},
        {"a misspelt column", "ID,Na me\n1,a", "Name"},
        {"a column in the wrong case", "id,Name\n1,a", "ID"},
        {"dropped as \"end\"", "ID,end\n1,a", "Name"},
        {"a header alone reads as no rows", "ID,Nme", nullptr},
        {"so does an empty text", "", nullptr},
    };
    for (const Case& c : cases) {
        CSV2Class<StrictRow> reader;
        TableResult r = reader.Load(c.text);
        if (!c.missing) {
            EXPECT_TRUE(r) << c.what << ": " << (r ? "" : r.error().ToString());
            continue;
        }
        ASSERT_FALSE(r) << c.what;
        EXPECT_EQ(r.error().line, 1) << c.what;
        EXPECT_NE(r.error().message.find(std::string("no column \"") + c.missing + "\""), std::string::npos)
            << c.what << ": " << r.error().message;
        EXPECT_TRUE(reader.All().empty()) << c.what;
    }
    CSV2Class<StrictRow> reader;
    ASSERT_TRUE(reader.Load("ID,Name\n1,a"));
    EXPECT_EQ(reader.All()[0].Note, "none") << "an optional column left out keeps its default";
}

TEST(CsvReader, LinesThatAreNoRowAreReported)
{
    CSV2Class<Row> reader;
    ASSERT_TRUE(reader.Load("ID,Name\n1,a\n\nlonely\n2,b\n   \n"));
    EXPECT_EQ(reader.All().size(), 2u);
    EXPECT_EQ(reader.SkippedLines(), (std::vector<int>{3, 4}))
        << "the empty line and the line without a comma; trailing blanks go with the trim";
}

namespace {

// Switches LC_NUMERIC to a comma-decimal locale for a scope. A machine
// without one installed gets it compiled from the locale sources into a
// temporary folder (LOCPATH), so the test runs everywhere.
class CommaDecimalLocale {
public:
    CommaDecimalLocale()
    {
        const char* previous = std::setlocale(LC_NUMERIC, nullptr);
        // A later setlocale call may overwrite the string behind this pointer, so the name is
        // copied now.
        m_saved = previous ? previous : "C";
        const char* path = std::getenv("LOCPATH");
        // An empty optional records that LOCPATH was not set, so the destructor can unset it again
        // instead of leaving it empty.
        m_savedPath = path ? std::optional<std::string>(path) : std::nullopt;
        if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
            return;
        const std::string out = (m_folder.path / "de_DE.UTF-8").string();
        const std::string command = "localedef -i de_DE -f UTF-8 '" + out + "' >/dev/null 2>&1";
        m_compiled = std::system(command.c_str()) == 0;
        ::setenv("LOCPATH", m_folder.path.c_str(), 1);
        // The result is not checked here; callers must ask Active() before they rely on the
        // locale.
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    }
    ~CommaDecimalLocale()
    {
        std::setlocale(LC_NUMERIC, m_saved.c_str());
        if (m_savedPath)
            ::setenv("LOCPATH", m_savedPath->c_str(), 1);
        else
            ::unsetenv("LOCPATH");
    }
    // Reads the locale in force now, so it is true whether the locale was installed or compiled.
    bool Active() const { return std::localeconv()->decimal_point[0] == ','; }
    bool Compiled() const { return m_compiled; }

private:
    // Members are destroyed after the destructor's body, so the folder still exists while the
    // locale and LOCPATH are being restored.
    testsupport::TempDir m_folder{"locale"};
    std::string m_saved;
    std::optional<std::string> m_savedPath;
    bool m_compiled = false;
};

} // namespace

TEST(CsvReader, NumbersIgnoreTheProcessLocale)
{
    CommaDecimalLocale locale;
    ASSERT_TRUE(locale.Active()) << "no comma-decimal locale, and localedef could not make one (compiled: "
                                 << locale.Compiled() << "); tools/setup.sh installs the locale sources";
    // Proves that the locale affects C parsing; without that the checks below would pass for a
    // reader that does depend on it. Under this locale strtod would stop at the point in "1.5" and
    // give 1.
    ASSERT_EQ(std::strtod("1,5", nullptr), 1.5) << "the C library reads commas now";
    CSV2Class<Row> reader;
    ASSERT_TRUE(reader.Load("Speed,Exact\n1.5,2.25"));
    EXPECT_EQ(reader.All()[0].Speed, 1.5f);
    EXPECT_EQ(reader.All()[0].Exact, 2.25);
    CSV2Class<Row> comma;
    // The line splits into two cells under a header of one, so it is refused instead of being read
    // as one and a half.
    EXPECT_FALSE(comma.Load("Speed\n1,5\n")) << "a comma is a separator whatever the locale";
}

TEST(ItemIds, ConvertItemId)
{
    struct Case {
        const char* cell;
        int32_t id;
        bool logged;
    };
    // Names are case-sensitive, and spaces around them are ignored. Numbers come back as given,
    // such as 99 and -3, but "1.0" and a value too large for 32 bits fail.
    const Case cases[] = {
        {"COIN", 2, false}, {"PEANUT", 1, false}, {"2", 2, false},        {"", 0, false},
        {"0", 0, false},    {"99", 99, false},    {" T_USE_RIDE ", 6, false}, {"-3", -3, false},
        {"Coin", 0, true},  {"NULL", 0, true},    {"1.0", 0, true},        {"99999999999", 0, true},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps an earlier case's errors out of the count.
        LogCapture log;
        EXPECT_EQ(ItemDataCSV::ConvertItemId(c.cell), c.id) << c.cell;
        EXPECT_EQ(log.Count(std::string("Parsing Error : ") + c.cell, LogLevel::Error), c.logged ? 1 : 0) << c.cell;
        // ConvertItemId returns 0 both for "0" or an empty cell and for a failure, so only the
        // empty optional or the logged error tells them apart.
        EXPECT_EQ(ItemDataCSV::TryConvertItemId(c.cell).has_value(), !c.logged) << c.cell;
    }
}
