#include "data/table/CsvTable.hpp"

#include <algorithm>
#include <cstring>

#include "engine/core/StrCat.hpp"
#include "library/util/NumberText.hpp"
#include "library/util/StringUtil.hpp"

namespace zib {

void CsvTable::SplitLine(std::string_view line, std::vector<std::string_view>& cells)
{
    cells.clear();
    // An empty line still yields one empty cell, which Parse then skips as a single-cell line.
    if (line.empty()) {
        cells.emplace_back();
        return;
    }
    // Most lines hold no quote: every comma separates, found with memchr.
    if (std::memchr(line.data(), '"', line.size()) == nullptr) {
        const char* begin = line.data();
        const char* end = begin + line.size();
        const char* start = begin;
        while (const char* comma = static_cast<const char*>(std::memchr(start, ',', static_cast<size_t>(end - start)))) {
            cells.emplace_back(start, static_cast<size_t>(comma - start));
            start = comma + 1;
        }
        // After a trailing comma start equals end, so "a," gives the cells "a" and "".
        cells.emplace_back(start, static_cast<size_t>(end - start));
        return;
    }
    // Counted once, then lowered at each quote passed. In 1,"a,b",2 the commas see 2, 1 and 0
    // quotes ahead, so only the middle one stays in its cell.
    size_t quotesAfter = static_cast<size_t>(std::count(line.begin(), line.end(), '"'));
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            --quotesAfter;
        } else if (c == ',' && quotesAfter % 2 == 0) {
            cells.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    cells.push_back(line.substr(start));
}

TableResult CsvTable::Parse(std::string_view text, std::span<const CsvField> fields, RowSink& sink,
                            std::vector<Column>* columnsOut)
{
    // Leading blank lines go with the trim; count them so errors name the
    // line of the file as an editor shows it.
    size_t first = 0;
    int lineBase = 1;
    while (first < text.size() && NumberText::IsSpace(text[first])) {
        if (text[first] == '\n')
            ++lineBase;
        ++first;
    }
    std::string_view body = NumberText::Trim(text.substr(first));
    // One allocation for the rows instead of a growing vector.
    sink.Reserve(static_cast<size_t>(std::count(body.begin(), body.end(), '\n')));

    struct Kept {
        int position;
        const CsvField* field;
    };
    std::vector<Kept> kept;
    std::vector<Column> columns;
    int minCells = 0;
    size_t headerCells = 0;
    std::vector<std::string_view> cells;
    std::string scratch;
    bool header = true;
    int lineNo = lineBase - 1;
    int headerLine = lineBase;
    const CsvField* missing = nullptr; // the first required column the header lacks

    size_t pos = 0;
    // The appended line feed of the format: the last piece is always empty.
    while (pos <= body.size()) {
        size_t end = body.find('\n', pos);
        if (end == std::string_view::npos)
            end = body.size();
        std::string_view line = body.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (line.find('\r') != std::string_view::npos) {
            scratch.assign(line);
            scratch.erase(std::remove(scratch.begin(), scratch.end(), '\r'), scratch.end());
            line = scratch;
        }
        SplitLine(line, cells);

        if (header) {
            header = false;
            headerLine = lineNo;
            headerCells = cells.size();
            kept.reserve(cells.size());
            columns.reserve(cells.size());
            for (size_t i = 0; i < cells.size(); ++i) {
                std::string_view name = cells[i];
                if (name.empty() || StringUtil::EqualsIgnoreCase(name, "end"))
                    continue;
                for (const Column& c : columns)
                    if (c.name == name)
                        return TableResult::Fail(lineNo, static_cast<int>(i) + 1,
                                                 StrCat("column \"", name, "\" is named twice"));
                columns.push_back({std::string(name), static_cast<int>(i)});
                kept.push_back({static_cast<int>(i), CSV2ClassBase::FindField(fields, name)});
                minCells = static_cast<int>(i) + 1;
            }
            for (const CsvField& f : fields) {
                const bool named = std::any_of(columns.begin(), columns.end(),
                                               [&](const Column& c) { return c.name == f.name; });
                if (f.required && !named) {
                    missing = &f;
                    break;
                }
            }
            continue;
        }

        if (cells.size() == 1) {
            // An empty line, or one without a separating comma: no row.
            sink.SkipLine(lineNo, line);
            continue;
        }
        // Only a table with rows is refused: a header alone reads as no rows, whatever it names.
        if (missing)
            return TableResult::Fail(headerLine, 0, StrCat("the header has no column \"", missing->name, "\""));
        if (static_cast<int>(cells.size()) < minCells)
            return TableResult::Fail(lineNo, static_cast<int>(cells.size()) + 1,
                                     StrCat("the line has ", cells.size(), " cells but the header names column ",
                                            minCells, " (", columns.back().name, ")"));
        // A stray comma would shift every later cell into the wrong column
        // (or be read up to the comma): refused, not guessed at.
        if (cells.size() > headerCells)
            return TableResult::Fail(lineNo, static_cast<int>(headerCells) + 1,
                                     StrCat("the line has ", cells.size(), " cells but the header has ", headerCells,
                                            " (a stray comma?)"));
        CSV2ClassBase& row = sink.AddRow(lineNo);
        for (size_t k = 0; k < kept.size(); ++k) {
            const Kept& c = kept[k];
            if (!c.field)
                continue;
            std::string_view cell = cells[static_cast<size_t>(c.position)];
            if (!c.field->set(row, cell))
                return TableResult::Fail(lineNo, c.position + 1,
                                         StrCat("\"", cell, "\" is not ", CSV2ClassBase::KindName(c.field->kind),
                                                " (column ", columns[k].name, ")"));
        }
    }
    if (columnsOut)
        *columnsOut = std::move(columns);
    return TableResult::Ok();
}

} // namespace zib
