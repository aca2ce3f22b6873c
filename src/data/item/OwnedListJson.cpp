/*
 * Turns stored text into a checked JSON array and reads integers and arrays out of its entries.
 * Callers start with ParseList, then use the member readers on each element; a missing member or a
 * wrong type comes back as none or null.
 */
#include "data/item/OwnedListJson.hpp"

#include <limits>

#include "engine/core/Json.hpp"

namespace zib {

std::optional<OwnedListJson::Json> OwnedListJson::ParseList(std::string_view text, std::string_view name)
{
    std::optional<Json> root = engine::ParseJson<Json>(text, {MAX_TEXT_SIZE, MAX_DEPTH});
    if (!root || !root->is_object())
        return std::nullopt;
    auto it = root->find(std::string(name));
    if (it == root->end() || !it->is_array())
        return std::nullopt;
    return std::move(*it); // moved out, not copied: a copy walks the whole tree
}

std::optional<int32_t> OwnedListJson::Int(const Json& value)
{
    // The library's is_number_integer is also true for unsigned numbers, so this test must come
    // first. Read as int64_t, 18446744073709551615 would become -1 and pass the range check below.
    if (value.is_number_unsigned()) {
        const uint64_t u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return std::nullopt;
        return static_cast<int32_t>(u);
    }
    if (value.is_number_integer()) {
        const int64_t s = value.get<int64_t>();
        if (s < std::numeric_limits<int32_t>::min() || s > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return static_cast<int32_t>(s);
    }
    // Floating-point numbers end here too, so 1.0 is refused just like 1.5.
    return std::nullopt;
}

std::optional<int32_t> OwnedListJson::IntMember(const Json& object, std::string_view name)
{
    if (!object.is_object())
        return std::nullopt;
    auto it = object.find(std::string(name));
    if (it == object.end())
        return std::nullopt;
    return Int(*it);
}

// The pointer refers into the parsed tree and is valid only while that tree lives.
const OwnedListJson::Json* OwnedListJson::ArrayMember(const Json& object, std::string_view name)
{
    if (!object.is_object())
        return nullptr;
    auto it = object.find(std::string(name));
    if (it == object.end() || !it->is_array())
        return nullptr;
    return &*it;
}

} // namespace zib
