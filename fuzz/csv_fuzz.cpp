// The table reader on arbitrary text: it must never crash, a rejected table
// must give no rows, and the one-pass separator rule must split every line
// exactly as the format's regular expression does.
#include <cstddef>
#include <cstdint>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "data/table/CSV2Class.hpp"
#include "data/table/CsvTable.hpp"
#include "data/content/DisplayStringCSV.hpp"
#include "data/content/VehicleDataFromCSV.hpp"
#include "engine/core/Log.hpp"

namespace {

// Cells between the matches of the separator expression, the tail included.
std::vector<std::string> RegexSplit(const std::string& line)
{
    static const std::regex separator{std::string(zib::CSV2Class<zib::DisplayStringCSV>::SPLIT_RE)};
    std::vector<std::string> cells;
    size_t start = 0;
    for (auto it = std::sregex_iterator(line.begin(), line.end(), separator); it != std::sregex_iterator(); ++it) {
        const size_t at = static_cast<size_t>(it->position(0));
        cells.push_back(line.substr(start, at - start));
        start = at + static_cast<size_t>(it->length(0));
    }
    cells.push_back(line.substr(start));
    return cells;
}

template <class Row>
void LoadAs(std::string_view text)
{
    zib::CSV2Class<Row> reader;
    zib::TableResult result = reader.Load(text);
    if (!result && !reader.All().empty())
        __builtin_trap();
    for (size_t i = 0; i < reader.All().size(); ++i)
        if (reader.LineOf(i) <= 0)
            __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::Log::SetEnabled(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    LoadAs<zib::DisplayStringCSV>(text);
    LoadAs<zib::VehicleDataFromCSV>(text);

    // The regular expression's cost grows fast with line length; short lines
    // cover every quote arrangement that matters.
    const std::string line(text.substr(0, text.find('\n')));
    if (line.size() <= 256) {
        std::vector<std::string_view> cells;
        zib::CsvTable::SplitLine(line, cells);
        const std::vector<std::string> expected = RegexSplit(line);
        if (cells.size() != expected.size())
            __builtin_trap();
        for (size_t i = 0; i < cells.size(); ++i)
            if (cells[i] != expected[i])
                __builtin_trap();
    }
    return 0;
}
