#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/table/CSV2ClassBase.hpp"
#include "data/table/CsvTable.hpp"
#include "data/table/TableResult.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// Reads one whole table text into row objects of type T (a CSV2ClassBase with
// a default constructor); columns fill the row's properties by name. A reader
// lives while one table is parsed: create, Load, take the rows, drop.
template <class T>
class CSV2Class {
public:
    // The separator rule as the table format states it (a comma with an even
    // number of double quotes after it); CsvTable::SplitLine applies it in one
    // pass.
    static constexpr std::string_view SPLIT_RE = R"(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))";

    // Replaces the rows with those of this text. On a malformed table the
    // rows are empty and the result names the line and column.
    TableResult Load(std::string_view strCSV)
    {
        masters.clear();
        m_lines.clear();
        m_skipped.clear();
        Sink sink(*this);
        const T prototype;
        std::string_view text = strCSV;
        if constexpr (kCellsAreViews) {
            // Rows of views share one copy of the text, which they keep
            // alive. Carriage returns go first, so every cell is a view of
            // that copy.
            auto source = std::make_shared<std::string>(strCSV);
            if (source->find('\r') != std::string::npos)
                std::erase(*source, '\r');
            sink.source = source;
            text = *source;
        }
        TableResult result = CsvTable::Parse(text, prototype.Fields(), sink, &m_columns);
        if (!result) {
            masters.clear();
            m_lines.clear();
            m_columns.clear();
        }
        return result;
    }

    // The rows of the last Load, in line order.
    const std::vector<T>& All() const { return masters; }
    std::vector<T>& All() { return masters; }
    std::vector<T> TakeAll()
    {
        m_lines.clear();
        return std::exchange(masters, {});
    }

    // The 1-based text line of a row, for messages about its cells.
    int LineOf(size_t row) const { return row < m_lines.size() ? m_lines[row] : 0; }
    // The 1-based header position of a kept column, or 0.
    int ColumnOf(std::string_view name) const
    {
        for (const CsvTable::Column& c : m_columns)
            if (c.name == name)
                return c.position + 1;
        return 0;
    }
    const std::vector<CsvTable::Column>& Columns() const { return m_columns; }
    // The 1-based text lines of the last Load that were no row (empty, or one
    // cell without a comma), for loaders whose format gives such lines a meaning.
    const std::vector<int>& SkippedLines() const { return m_skipped; }

protected:
    std::vector<T> masters;

private:
    // A row type whose text cells are views takes the text's owner.
    static constexpr bool kCellsAreViews =
        requires(T& row, std::shared_ptr<const std::string> source) { row.KeepSource(source); };

    class Sink final : public CsvTable::RowSink {
    public:
        explicit Sink(CSV2Class& owner) : m_owner(owner) {}
        void Reserve(size_t rows) override
        {
            m_owner.masters.reserve(rows);
            m_owner.m_lines.reserve(rows);
        }
        CSV2ClassBase& AddRow(int line) override
        {
            m_owner.m_lines.push_back(line);
            T& row = m_owner.masters.emplace_back();
            if constexpr (kCellsAreViews)
                row.KeepSource(source);
            return row;
        }
        void SkipLine(int line, std::string_view) override { m_owner.m_skipped.push_back(line); }
        std::shared_ptr<const std::string> source;

    private:
        CSV2Class& m_owner;
    };

    std::vector<int> m_lines;
    std::vector<int> m_skipped;
    std::vector<CsvTable::Column> m_columns;
};

} // namespace zib
