#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/prefs/LocalDataValue.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The content of the cloud snapshot "qro_zubble.bin": the UTF-8 bytes of Base64(RC4(key, JSON)), where the
// JSON is one object without white space holding one member per entry of SharedData's table of stored
// values. Integers are numbers (a long beyond 2^53 in magnitude, which a double cannot hold exactly, is a
// string of its digits), texts are strings, dates are "yyyy-MM-ddTHH:mm:ss" with a "Z" when they are in
// universal time or were local (converted first).
//
// Reading trusts nothing: the Base64 is decoded strictly, the JSON parsed without throwing and bounded, and
// only an object with members counts as a snapshot. A member that is neither an integer of 64 bits nor a
// text is left out of the table (logged by its key, never its value), so its stored value keeps its
// default. The snapshot's content is never logged: it holds the player's user id.
class CloudSnapshot {
public:
    // Largest exactly held integer of a double.
    static constexpr int64_t kExactDoubleLimit = int64_t{1} << 53;

    static std::string ToJson(const LocalDatas& table);
    // None when the text is not a JSON object with at least one member (an empty snapshot would reset every
    // value); `why` says which.
    static std::optional<LocalDatas> FromJson(std::string_view text, std::string* why = nullptr);

    // The whole chain, for the save and the load.
    static std::vector<uint8_t> Encode(std::string_view key, const LocalDatas& table);
    static std::optional<LocalDatas> Decode(std::string_view key, std::span<const uint8_t> bytes,
                                            std::string* why = nullptr);
};

} // namespace zib
