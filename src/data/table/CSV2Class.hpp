#pragma once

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
        Sink sink(*this);
        const T prototype;
        TableResult result = CsvTable::Parse(strCSV, prototype.Fields(), sink, &m_columns);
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

protected:
    std::vector<T> masters;

private:
    class Sink final : public CsvTable::RowSink {
    public:
        explicit Sink(CSV2Class& owner) : m_owner(owner) {}
        CSV2ClassBase& AddRow(int line) override
        {
            m_owner.m_lines.push_back(line);
            return m_owner.masters.emplace_back();
        }

    private:
        CSV2Class& m_owner;
    };

    std::vector<int> m_lines;
    std::vector<CsvTable::Column> m_columns;
};

} // namespace zib
