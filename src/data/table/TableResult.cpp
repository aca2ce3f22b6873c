/*
 * Builds a table fault's message text, prefixed with its known position.
 */
#include "data/table/TableResult.hpp"

#include "engine/core/StrCat.hpp"

namespace zib {

std::string TableError::ToString() const
{
    std::string where;
    if (line > 0)
        where = StrCat("line ", line);
    // Without a line, the separator stays empty: "column 2: ...".
    if (column > 0)
        where += StrCat(where.empty() ? "" : ", ", "column ", column);
    return where.empty() ? message : StrCat(where, ": ", message);
}

} // namespace zib
