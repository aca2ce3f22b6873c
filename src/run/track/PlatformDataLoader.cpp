/*
 * Turns the CSV pattern tables into lists of rows grouped by pattern name and hands out a random
 * pattern of a given name. Parse splits a table into patterns without touching the store, and
 * SetData adds the result to the shared store once parsing has succeeded. Both table loaders write
 * to that one store, so they depend on being cleared before either is filled. The lookups return
 * pointers into the store, not copies.
 */
#include "run/track/PlatformDataLoader.hpp"

#include <algorithm>
#include <array>
#include <cstdio>

#include "data/table/CSV2Class.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"

namespace zib {

namespace {
using R = PlatformDataLoader::RowCSV;
constexpr std::array<CsvField, 3> kRowFields{{
    CsvColumn<&R::path0>("path0"),
    CsvColumn<&R::path1>("path1"),
    CsvColumn<&R::path2>("path2"),
}};

// One of the two pattern tables as a table loader over the shared store.
class PatternTableLoader final : public DataLoader {
public:
    explicit PatternTableLoader(PlatformDataLoader::Table table) : m_table(table) {}
    // Adds to what is stored, so loading one table again without clearing the store first would
    // double its patterns.
    TableResult SetData(std::string_view strCSV) override { return PlatformDataLoader::Instance().SetData(strCSV); }
    // Both tables fill one store; only the first one of a pass empties it, or the second would wipe the first.
    void DataClear() override
    {
        if (m_table == PlatformDataLoader::Table::Stage)
            PlatformDataLoader::Instance().Clear();
    }

private:
    PlatformDataLoader::Table m_table;
};
} // namespace

std::span<const CsvField> PlatformDataLoader::RowCSV::Fields() const
{
    // The span refers to a constant array with static storage, so it outlives the row it was asked
    // from.
    return kRowFields;
}

std::shared_ptr<DataLoader> PlatformDataLoader::MakeLoader(Table table)
{
    return std::make_shared<PatternTableLoader>(table);
}

// Rows gather until an "E" row closes them into a pattern, and a "Name" row names the next pattern
// closed. So Name/stage_001, a, b, E, c, E gives stage_001 with rows a and b, then an unnamed
// pattern with row c, labelled noname_1. A failed read leaves out empty.
TableResult PlatformDataLoader::Parse(std::string_view strCSV, Parsed& out)
{
    out = Parsed{};
    CSV2Class<RowCSV> reader;
    TableResult result = reader.Load(strCSV);
    if (!result)
        return result;
    out.linesNoRow = reader.SkippedLines();

    std::vector<Row> collected;
    std::string pending;
    bool hasPending = false;
    int noname = 0;
    const auto& rows = reader.All();
    for (size_t i = 0; i < rows.size(); ++i) {
        const RowCSV& r = rows[i];
        if (r.path0 == "Name") {
            pending = r.path1;
            hasPending = true;
            continue;
        }
        if (r.path0 == "E") {
            // An "E" with nothing gathered makes no pattern, and a name already read waits for the
            // next one.
            if (collected.empty())
                continue;
            Pattern p;
            p.name = hasPending ? pending : "noname_" + std::to_string(++noname);
            p.rows = std::move(collected);
            // A moved-from vector has no guaranteed content, so it is emptied explicitly before
            // the next pattern gathers.
            collected.clear();
            out.patterns.emplace_back(hasPending ? pending : std::string(), std::move(p));
            pending.clear();
            hasPending = false;
            continue;
        }
        collected.push_back(Row{reader.LineOf(i), r.path0, r.path1, r.path2});
    }
    if (!collected.empty()) {
        out.firstRowAfterLastEnd = collected.front().lineNo;
        out.rowsAfterLastEnd = static_cast<int>(collected.size());
    }
    return TableResult::Ok();
}

TableResult PlatformDataLoader::SetData(std::string_view strCSV)
{
    // Parsed into a local first, so a table that fails to load leaves the store as it was.
    Parsed parsed;
    if (TableResult result = Parse(strCSV, parsed); !result)
        return result;
    // A line the format cannot read as a row would shift a pattern's spacing without a word.
    for (int line : parsed.linesNoRow)
        engine::Log::Warning("Platform Data: line ", line, " is no row (a blank row is \",,\"); dropped");
    if (parsed.patterns.empty())
        engine::Log::Warning("Platform Data: the table has no pattern (no \"E\" row ends one)");
    else if (parsed.rowsAfterLastEnd > 0)
        engine::Log::Warning("Platform Data: ", parsed.rowsAfterLastEnd, " rows from line ", parsed.firstRowAfterLastEnd,
                             " follow the last \"E\" and belong to no pattern; dropped");
    // A name that occurs more than once keeps all its patterns as alternatives for GetPattern to
    // choose from.
    for (auto& [key, pattern] : parsed.patterns)
        m_patterns[key].push_back(std::move(pattern));
    engine::Log::Info("Platform Data Loaded : ", strCSV);
    return TableResult::Ok();
}

engine::Random& PlatformDataLoader::random() const
{
    return m_random ? *m_random : engine::Random::Global();
}

// Each call draws anew, so the same name can give different rows. The pointer must not be held
// across a clear or another load; the builder copies the rows into its queue straight away.
const std::vector<PlatformDataLoader::Row>* PlatformDataLoader::GetPattern(std::string_view name) const
{
    auto it = m_patterns.find(name);
    if (it == m_patterns.end() || it->second.empty())
        return nullptr;
    const int pick = random().IntExclusive(0, static_cast<int>(it->second.size()));
    return &it->second[static_cast<size_t>(pick)].rows;
}

const std::vector<PlatformDataLoader::Row>* PlatformDataLoader::GetRandomNormalPattern() const
{
    return GetPattern("");
}

size_t PlatformDataLoader::CountPatterns(std::string_view name) const
{
    auto it = m_patterns.find(name);
    return it == m_patterns.end() ? 0 : it->second.size();
}

// Counts table rows only, so PlatformBuilder::Init adds the two blanks itself; an empty store
// gives 0.
size_t PlatformDataLoader::LongestPattern() const
{
    size_t longest = 0;
    for (const auto& [key, list] : m_patterns)
        for (const Pattern& p : list)
            longest = std::max(longest, p.rows.size());
    return longest;
}

// Has to match the name in the table exactly. The number is padded to at least three digits: 7
// gives stage_007, 1234 gives stage_1234.
std::string PlatformDataLoader::StageName(int stage)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "stage_%03d", stage);
    return buf;
}

} // namespace zib
