#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/table/CSV2ClassBase.hpp"
#include "data/table/DataLoader.hpp"
#include "engine/core/Singleton.hpp"

namespace engine {
class Random;
}

namespace zib {

// The track patterns of the stage table (PLATFORM_DATA) and the challenge table (PLATFORM_CHALLENGE_DATA),
// in one store: patterns of three-lane rows by name, the unnamed ones under the empty name.
//
// Format (header "path0,path1,path2"): a row "Name,<name>," names the pattern being collected, "E,," ends it
// (an "E" with nothing collected does nothing), every other row, blank ones included, is a row of the
// current pattern; rows after the last "E" are dropped. An unnamed pattern is named "noname_<n>", n counting
// from 1 in each table.
class PlatformDataLoader final : public engine::Singleton<PlatformDataLoader> {
    friend class engine::Singleton<PlatformDataLoader>;

public:
    struct Row {
        int lineNo = 0; // line in the table text, the header being line 1
        std::string path0, path1, path2;
        const std::string& path(int lane) const { return lane == 0 ? path0 : (lane == 1 ? path1 : path2); }
    };
    struct Pattern {
        std::string name;
        std::vector<Row> rows; // in file order
    };
    struct RowCSV : CSV2ClassBase {
        std::span<const CsvField> Fields() const override;
        std::string path0, path1, path2;
    };

    // Which table a loader reads. The stage table comes first in every table pass, so its loader empties the
    // store before a pass loads again; the challenge table's adds to it.
    enum class Table { Stage, Challenge };
    static std::shared_ptr<DataLoader> MakeLoader(Table table);

    // What a table's lines make: its patterns with the store key of each, and the lines that belong to none.
    struct Parsed {
        std::vector<std::pair<std::string, Pattern>> patterns; // (store key, pattern), in file order
        std::vector<int> linesNoRow;    // empty lines and lines of one cell without a comma
        int firstRowAfterLastEnd = 0;   // the first of the rows after the last "E" (0: none)
        int rowsAfterLastEnd = 0;
    };
    // Reads one pattern table by the format above without storing it.
    static TableResult Parse(std::string_view strCSV, Parsed& out);

    // Adds the patterns of one table; a malformed table adds nothing. Lines that make no pattern row (a line
    // without a comma, rows after the last "E") are dropped with a warning naming them.
    TableResult SetData(std::string_view strCSV);
    void Clear() { m_patterns.clear(); }

    // The rows of one pattern of that name, chosen uniformly; none when no pattern has it.
    const std::vector<Row>* GetPattern(std::string_view name) const;
    // The rows of one unnamed pattern, chosen uniformly; none when there is none.
    const std::vector<Row>* GetRandomNormalPattern() const;
    size_t CountPatterns(std::string_view name) const;
    // The most rows any pattern has (0 without patterns).
    size_t LongestPattern() const;
    const std::map<std::string, std::vector<Pattern>, std::less<>>& patterns() const { return m_patterns; }

    // The stage pattern name: "stage_" and the 0-based number in three digits ("stage_007").
    static std::string StageName(int stage);

    // The random source of the choices (tests seed their own); the global one by default.
    void SetRandom(engine::Random* random) { m_random = random; }

private:
    PlatformDataLoader() = default;
    engine::Random& random() const;

    std::map<std::string, std::vector<Pattern>, std::less<>> m_patterns;
    engine::Random* m_random = nullptr;
};

} // namespace zib
