#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/table/CSV2Class.hpp"
#include "data/check/DataCheck.hpp"
#include "data/content/DisplayStringTypes.hpp"
#include "data/content/ItemDataCSV.hpp"
#include "engine/core/StrCat.hpp"
#include "engine/resources/Resources.hpp"
#include "library/util/NumberText.hpp"

namespace zib {

// What every table check of --check-data shares: the first problem found,
// reading a shipped table through its loader's reader, and the cell checks
// that more than one table needs.
class DataCheckContext {
public:
    std::optional<DataProblem> problem;

    bool Failed() const { return problem.has_value(); }

    // Keeps the first problem; later ones are consequences.
    void Fail(std::string table, int line, int column, std::string message)
    {
        if (!problem)
            problem = DataProblem{std::move(table), line, column, std::move(message)};
    }

    // Reads and parses one table; false (with the problem set) when it is
    // missing or malformed. `table` names it for later messages.
    template <class Row>
    bool Read(const std::string& path, std::string_view name, CSV2Class<Row>& reader, std::string& table)
    {
        table = engine::StrCat(path, ".csv (", name, ")");
        std::optional<std::string> text = engine::Resources::LoadText(path);
        if (!text) {
            Fail(table, 0, 0, "the table is missing");
            return false;
        }
        if (TableResult r = reader.Load(*text); !r) {
            Fail(table, r.error().line, r.error().column, r.error().message);
            return false;
        }
        return true;
    }
    template <class Row>
    bool Read(std::string_view folder, int32_t gid, std::string_view name, CSV2Class<Row>& reader, std::string& table)
    {
        return Read(engine::StrCat(folder, gid), name, reader, table);
    }

    // One row of a phrase or name table: every language column there and
    // filled, no double quote (the reader keeps it, so the player would see
    // it), and the placeholder in every language when one is asked for.
    template <class Row>
    bool CheckPhraseRow(const CSV2Class<Row>& reader, size_t row, const std::string& table,
                        std::string_view placeholder = {}, std::string_view textName = "text")
    {
        const Row& phrase = reader.All()[row];
        for (const auto& language : kSupportedLanguageNames) {
            const std::string_view text = phrase.GetStringByLanguage(language.value);
            const int column = reader.ColumnOf(language.name);
            if (column == 0) {
                Fail(table, 1, 0, engine::StrCat("the column ", language.name, " is missing"));
                return false;
            }
            if (NumberText::Trim(text).empty()) {
                Fail(table, reader.LineOf(row), column, engine::StrCat("the ", language.name, " ", textName, " is empty"));
                return false;
            }
            if (text.find('"') != std::string_view::npos) {
                Fail(table, reader.LineOf(row), column, "a double quote would show on screen");
                return false;
            }
            if (!placeholder.empty() && text.find(placeholder) == std::string_view::npos) {
                Fail(table, reader.LineOf(row), column,
                     engine::StrCat("the ", language.name, " ", textName, " lacks ", placeholder));
                return false;
            }
        }
        return true;
    }

    // An item-id cell that would log "Parsing Error" in the game.
    bool ItemCell(std::string_view cell, const std::string& table, int line, int column, int32_t* out = nullptr)
    {
        std::optional<int32_t> id = ItemDataCSV::TryConvertItemId(cell);
        if (!id) {
            Fail(table, line, column, engine::StrCat("\"", cell, "\" is not an item name or number"));
            return false;
        }
        if (out)
            *out = *id;
        return true;
    }
};

} // namespace zib
