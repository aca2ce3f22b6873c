/*
 * Converts cell text to typed row members and finds the member for a column name. SetField looks
 * the name up in the row's Fields() and calls that field's setter, which uses the ParseCell
 * overload for the member's type; Load does this for a list of pairs. A numeric overload writes
 * its output only on success, so a rejected cell leaves the member as it was.
 */
#include "data/table/CSV2ClassBase.hpp"

#include "library/util/NumberText.hpp"

namespace zib {

namespace detail {

bool ParseCell(std::string_view cell, int32_t& out)
{
    // An empty cell succeeds as 0, so afterwards it cannot be told from a written 0.
    if (cell.empty()) {
        out = 0;
        return true;
    }
    std::optional<int32_t> v = NumberText::ParseInt32(cell);
    if (!v)
        return false;
    out = *v;
    return true;
}

bool ParseCell(std::string_view cell, int64_t& out)
{
    if (cell.empty()) {
        out = 0;
        return true;
    }
    std::optional<int64_t> v = NumberText::ParseInt64(cell);
    if (!v)
        return false;
    out = *v;
    return true;
}

bool ParseCell(std::string_view cell, float& out)
{
    if (cell.empty()) {
        out = 0.0f;
        return true;
    }
    std::optional<float> v = NumberText::ParseFloat(cell);
    if (!v)
        return false;
    out = *v;
    return true;
}

bool ParseCell(std::string_view cell, double& out)
{
    if (cell.empty()) {
        out = 0.0;
        return true;
    }
    std::optional<double> v = NumberText::ParseDouble(cell);
    if (!v)
        return false;
    out = *v;
    return true;
}

bool ParseCell(std::string_view cell, std::string& out)
{
    // Copies the text, so the member does not depend on the table's buffer.
    out.assign(cell);
    return true;
}

} // namespace detail

const CsvField* CSV2ClassBase::FindField(std::span<const CsvField> fields, std::string_view name)
{
    // If a name is listed twice, the first entry wins. The result points into the caller's field
    // storage.
    for (const CsvField& f : fields)
        if (f.name == name)
            return &f;
    return nullptr;
}

std::string_view CSV2ClassBase::KindName(CsvFieldKind kind)
{
    switch (kind) {
    case CsvFieldKind::Int32:
        return "a 32-bit integer";
    case CsvFieldKind::Int64:
        return "a 64-bit integer";
    case CsvFieldKind::Float:
    case CsvFieldKind::Double:
        return "a decimal number";
    case CsvFieldKind::Text:
        return "a text";
    }
    return "a value";
}

bool CSV2ClassBase::SetField(std::string_view key, std::string_view value)
{
    const CsvField* field = FindField(Fields(), key);
    // An unknown key counts as success, so Load carries on past it.
    return !field || field->set(*this, value);
}

std::optional<std::string_view> CSV2ClassBase::Load(
    std::span<const std::pair<std::string_view, std::string_view>> param)
{
    // Stops at the first bad cell; members set by earlier pairs keep their new values.
    for (const auto& [key, value] : param)
        if (!SetField(key, value))
            return key;
    return std::nullopt;
}

} // namespace zib
