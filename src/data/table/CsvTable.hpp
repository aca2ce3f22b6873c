#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/table/CSV2ClassBase.hpp"
#include "data/table/TableResult.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The format rules of every data table, apart from the row type: CSV2Class
// feeds rows through this.
class CsvTable {
public:
    // Receives one new row object per data line.
    class RowSink {
    public:
        virtual ~RowSink() = default;
        // At most this many rows will come (the text's line count).
        virtual void Reserve(size_t rows) { (void)rows; }
        virtual CSV2ClassBase& AddRow(int line) = 0;
        // A data line that is no row: empty, or one cell without a comma.
        virtual void SkipLine(int line, std::string_view text)
        {
            (void)line;
            (void)text;
        }
    };

    struct Column {
        std::string name;
        int position; // 0-based cell position in the header line
    };

    // Splits one line at the commas that have an even number of double quotes
    // after them (the data's separator rule: a comma inside a quoted stretch
    // belongs to its cell). Quotes stay in the cells.
    static void SplitLine(std::string_view line, std::vector<std::string_view>& cells);

    // Reads a whole table. The text is trimmed and its carriage returns
    // dropped; the first line names the columns (empty and "end" header cells
    // are not columns); every other line of two or more cells is a row. A kept
    // column takes the cell at its own header position, so a blank header cell
    // in the middle shifts nothing. Fails on two columns of the same name, a
    // row shorter than the header's last column, or a cell that does not parse
    // as its property, and a table with rows whose header lacks a required
    // column of the row type; line numbers are those of the original text.
    static TableResult Parse(std::string_view text, std::span<const CsvField> fields, RowSink& sink,
                             std::vector<Column>* columns = nullptr);
};

} // namespace zib
