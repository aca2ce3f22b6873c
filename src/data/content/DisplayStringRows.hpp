#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "data/content/DisplayStringCSV.hpp"
#include "library/GameNamespace.hpp"
#include "library/localization/LocalizationManager.hpp"

namespace zib {

// What the item, vehicle and product tables do with their phrase rows: each row whose id `parseId` accepts
// (it returns std::optional<int32_t>) hands `apply(id, text)` its text in the phrase store's language.
template <class ParseId, class Apply>
void ApplyDisplayStringRows(const std::vector<DisplayStringCSV>& rows, ParseId&& parseId, Apply&& apply)
{
    const std::string_view language = LocalizationManager::Instance().Language();
    for (const DisplayStringCSV& row : rows) {
        if (std::optional<int32_t> id = parseId(row.ID))
            apply(*id, row.GetStringByLanguage(language));
    }
}

// Phrase rows that arrive before their table are kept in `waiting` and applied when it loads. True when the
// rows were kept (the table is not there yet).
inline bool WaitForTable(std::vector<DisplayStringCSV>& waiting, bool tableLoaded,
                         const std::vector<DisplayStringCSV>& rows)
{
    if (tableLoaded)
        return false;
    waiting = rows;
    return true;
}

} // namespace zib
