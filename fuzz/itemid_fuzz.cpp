// Item-id cells: any text gives an id without crashing; the logged fallback
// is exactly the case the strict form refuses; a decimal cell gives its
// number and every name its value.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/content/ItemDataCSV.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "engine/core/Log.hpp"
#include "library/util/NumberText.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::Log::SetEnabled(false);
    const std::string_view cell(reinterpret_cast<const char*>(data), size);
    const int32_t id = zib::ItemDataCSV::ConvertItemId(cell);
    const std::optional<int32_t> strict = zib::ItemDataCSV::TryConvertItemId(cell);
    if (id != strict.value_or(0))
        __builtin_trap();
    if (std::optional<int32_t> number = zib::NumberText::ParseInt32(cell))
        if (!strict || *strict != *number)
            __builtin_trap();
    const std::string_view name = zib::ItemPredefinedIdName(id);
    if (strict && !name.empty() && id != 0 && zib::ItemDataCSV::ConvertItemId(name) != id)
        __builtin_trap();
    return 0;
}
