#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The one way JSON from outside (stored values, settings, assets, local
// service files) is read: the text is refused when it is larger than
// `maxBytes` or nests arrays and objects deeper than `maxDepth`, in a single
// pass that stops at the first level too deep, so a hostile text can exhaust
// neither the stack of the code that walks the tree nor the memory.
struct JsonLimits {
    size_t maxBytes = 1u << 20;
    int maxDepth = 32;
};

// The parsed document, or none with the reason in `error` (when given):
// "is N bytes, more than the limit of M", "nests deeper than D levels" or
// "is not valid JSON". Never throws.
template <class J>
std::optional<J> ParseJson(std::string_view text, const JsonLimits& limits, std::string* error = nullptr);

extern template std::optional<nlohmann::json> ParseJson<nlohmann::json>(std::string_view, const JsonLimits&,
                                                                       std::string*);
extern template std::optional<nlohmann::ordered_json>
ParseJson<nlohmann::ordered_json>(std::string_view, const JsonLimits&, std::string*);

} // namespace engine
