#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "library/GameNamespace.hpp"

namespace zib {

class CSV2ClassBase;

// The five property types a cell can fill.
enum class CsvFieldKind { Int32, Int64, Float, Double, Text };

// One column a row type takes: the header name it answers to and how a cell
// text becomes the property. Rows list theirs in Fields(); C++ has no
// reflection to find a row's properties by header name, so this table does it.
struct CsvField {
    std::string_view name;
    CsvFieldKind kind;
    // False when the cell does not parse as the property's type.
    bool (*set)(CSV2ClassBase& row, std::string_view cell);
    // A table with rows whose header lacks a required column is refused: a
    // misspelt header would otherwise leave the property at its default in
    // every row without a word.
    bool required = true;
};

namespace detail {

template <class M>
struct MemberOf;
template <class C, class V>
struct MemberOf<V C::*> {
    using Class = C;
    using Value = V;
};

bool ParseCell(std::string_view cell, int32_t& out);
bool ParseCell(std::string_view cell, int64_t& out);
bool ParseCell(std::string_view cell, float& out);
bool ParseCell(std::string_view cell, double& out);
bool ParseCell(std::string_view cell, std::string& out);
// A view into the table text; the reader keeps that text alive with the row.
inline bool ParseCell(std::string_view cell, std::string_view& out)
{
    out = cell;
    return true;
}

template <class V>
constexpr CsvFieldKind KindOf()
{
    if constexpr (std::is_same_v<V, int32_t>)
        return CsvFieldKind::Int32;
    else if constexpr (std::is_same_v<V, int64_t>)
        return CsvFieldKind::Int64;
    else if constexpr (std::is_same_v<V, float>)
        return CsvFieldKind::Float;
    else if constexpr (std::is_same_v<V, double>)
        return CsvFieldKind::Double;
    else {
        static_assert(std::is_same_v<V, std::string> || std::is_same_v<V, std::string_view>,
                      "a cell fills int32, int64, float, double or text");
        return CsvFieldKind::Text;
    }
}

} // namespace detail

// Describes the property `Member` as the column `name`:
//   CsvColumn<&CharacterData::CharacterID>("CharacterID")
template <auto Member>
constexpr CsvField CsvColumn(std::string_view name)
{
    using Traits = detail::MemberOf<decltype(Member)>;
    using C = typename Traits::Class;
    using V = typename Traits::Value;
    static_assert(std::is_base_of_v<CSV2ClassBase, C>, "a row type derives from CSV2ClassBase");
    return CsvField{name, detail::KindOf<V>(), [](CSV2ClassBase& row, std::string_view cell) {
                        return detail::ParseCell(cell, static_cast<C&>(row).*Member);
                    }};
}

// A column a table may leave out; the property then keeps its default.
template <auto Member>
constexpr CsvField CsvOptionalColumn(std::string_view name)
{
    CsvField field = CsvColumn<Member>(name);
    field.required = false;
    return field;
}

// The base of every table row type. An empty cell gives 0 or the empty text;
// a number allows white space around it and a sign; text is kept as it is
// (quotes included).
class CSV2ClassBase {
public:
    CSV2ClassBase() = default;
    CSV2ClassBase(const CSV2ClassBase&) = default;
    CSV2ClassBase(CSV2ClassBase&&) = default;
    CSV2ClassBase& operator=(const CSV2ClassBase&) = default;
    CSV2ClassBase& operator=(CSV2ClassBase&&) = default;
    virtual ~CSV2ClassBase() = default;

    // The columns this row type takes.
    virtual std::span<const CsvField> Fields() const = 0;

    // Sets the property named key (exact case); a key that names none is
    // ignored. False when the cell does not parse as the property's type.
    bool SetField(std::string_view key, std::string_view value);
    // Column name to cell, in order. Returns the first key whose cell did not
    // parse, or none when every cell took.
    std::optional<std::string_view> Load(std::span<const std::pair<std::string_view, std::string_view>> param);

    static const CsvField* FindField(std::span<const CsvField> fields, std::string_view name);
    static std::string_view KindName(CsvFieldKind kind);
};

} // namespace zib
