#pragma once

#include <optional>
#include <string>

#include "library/GameNamespace.hpp"

namespace zib {

// Where a table went wrong: 1-based line and column of the table text (0 when
// the fault is not at one cell) and what is wrong there.
struct TableError {
    int line = 0;
    int column = 0;
    std::string message;

    // "line 5, column 2: ..." (the parts that are known).
    std::string ToString() const;
};

// The outcome of reading or loading one table. Loaders never throw; a fault
// travels back as a value to whoever can stop start-up or fall back.
class [[nodiscard]] TableResult {
public:
    static TableResult Ok() { return TableResult(); }
    static TableResult Fail(int line, int column, std::string message)
    {
        TableResult r;
        r.m_error = TableError{line, column, std::move(message)};
        return r;
    }
    static TableResult Fail(TableError error)
    {
        TableResult r;
        r.m_error = std::move(error);
        return r;
    }

    bool ok() const { return !m_error.has_value(); }
    explicit operator bool() const { return ok(); }
    const TableError& error() const { return *m_error; }

private:
    std::optional<TableError> m_error;
};

} // namespace zib
