#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "library/GameNamespace.hpp"

namespace zib {

// Reading the owned lists' stored JSON without exceptions: every access
// checks the type first, and numbers must fit 32 bits.
class OwnedListJson {
public:
    using Json = nlohmann::ordered_json;

    // Stored lists are a few hundred bytes; anything far larger is damage.
    static constexpr size_t MAX_TEXT_SIZE = 1 << 20;
    // A list is an object holding an array of flat objects; deeper is damage.
    static constexpr int MAX_DEPTH = 8;

    // The array member `name` of a JSON object text, or none when the text is
    // not such an object.
    static std::optional<Json> ParseList(std::string_view text, std::string_view name);
    static std::optional<int32_t> Int(const Json& value);
    // The member `name` of an object as a 32-bit integer.
    static std::optional<int32_t> IntMember(const Json& object, std::string_view name);
    // The array member `name` of an object.
    static const Json* ArrayMember(const Json& object, std::string_view name);
};

} // namespace zib
