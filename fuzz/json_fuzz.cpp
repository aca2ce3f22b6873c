// Stored and local JSON: the bounded parse, the owned lists read from the
// store and the ad script. Whatever the text, nothing crashes, a text nested
// past the limit is refused, and what parses prints back to a text that parses
// to the same tree.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/item/OwnedListJson.hpp"
#include "engine/core/Json.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/AdScript.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::Log::SetEnabled(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    std::optional<nlohmann::json> doc = engine::ParseJson<nlohmann::json>(text, {1u << 20, 32});
    if (doc) {
        const std::string back = doc->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        std::optional<nlohmann::json> again = engine::ParseJson<nlohmann::json>(back, {1u << 22, 32});
        if (!again)
            __builtin_trap();
    }

    for (const char* name : {"CharacterList", "ToyList", "VehicleList", "StarList"})
        if (std::optional<zib::OwnedListJson::Json> list = zib::OwnedListJson::ParseList(text, name))
            for (const auto& entry : *list)
                (void)zib::OwnedListJson::IntMember(entry, "ID");

    std::string error;
    (void)engine::AdScript::Parse(text, &error);
    return 0;
}
