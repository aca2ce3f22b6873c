/*
 * Cuts delimited text into pieces, reads them as integers, and compares text without regard to
 * ASCII letter case.
 */
#include "library/util/StringUtil.hpp"

#include "engine/core/Log.hpp"
#include "library/util/NumberText.hpp"

namespace zib {

std::vector<std::string_view> StringUtil::Split(std::string_view text, std::string_view delimiterChars)
{
    std::vector<std::string_view> pieces;
    // The pieces are views into text, so the caller's characters must outlive the list; returning
    // true keeps the walk going.
    ForEachPiece(text, delimiterChars, [&](std::string_view piece) {
        pieces.push_back(piece);
        return true;
    });
    return pieces;
}

std::optional<std::vector<int32_t>> StringUtil::ConvertStrListToIntArray(std::string_view strList,
                                                                         std::string_view delimeterCharList)
{
    // With no delimiters Split would return the whole text as one piece.
    if (delimeterCharList.empty())
        delimeterCharList = DEFAULT_DELIMITER_CHAR_LIST;
    std::vector<int32_t> values;
    // "1,,2" gives 1 and 2, but "1, ,2" is refused: a blank piece is not empty.
    for (std::string_view piece : Split(strList, delimeterCharList)) {
        std::optional<int32_t> value = NumberText::ParseInt32(piece);
        if (!value) {
            Log::Error("ConvertStrListToIntArray: \"", piece, "\" in \"", strList, "\" is not a 32-bit integer");
            return std::nullopt;
        }
        values.push_back(*value);
    }
    return values;
}

bool StringUtil::EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        // Folds only A to Z, so other bytes must match exactly.
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

} // namespace zib
