/*
 * Keeps one process-wide table that gives each layer number an optional name, and turns names into
 * numbers and bit masks. Lookups scan the table from layer 0 upward. Naming a layer runs the same
 * lookup first, which is what keeps a name on one layer at a time.
 */
#include "engine/physics/LayerMask.hpp"

#include <array>

#include "engine/core/Log.hpp"

namespace engine {

namespace {

std::array<std::string, LayerMask::kLayerCount>& Names()
{
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n;
        n[0] = "Default";
        return n;
    }();
    return names;
}

} // namespace

int LayerMask::NameToLayer(std::string_view name)
{
    // Unnamed layers hold an empty string, so without this test an empty name would match the
    // first of them.
    if (name.empty())
        return -1;
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<size_t>(i)] == name)
            return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer)
{
    if (layer < 0 || layer >= kLayerCount)
        return {};
    return Names()[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names)
{
    unsigned mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Error("LayerMask: no layer is named '", name, "'");
            continue;
        }
        // Unsigned, so layer 31 can take the top bit. Layers 0 and 3 give 1 | 8 = 9.
        mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

bool LayerMask::SetLayerName(int layer, std::string_view name)
{
    if (layer < 1 || layer >= kLayerCount) {
        Log::Error("LayerMask: layer ", layer, " cannot be named (1..31 can)");
        return false;
    }
    // An empty name yields -1 here, so clearing a layer passes however many others are unnamed.
    int existing = NameToLayer(name);
    if (existing >= 0 && existing != layer) {
        Log::Error("LayerMask: '", name, "' already names layer ", existing);
        return false;
    }
    Names()[static_cast<size_t>(layer)] = std::string(name);
    return true;
}

} // namespace engine
