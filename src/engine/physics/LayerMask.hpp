#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 physics layers and their names. Layer 0 is "Default"; the game names
// the others at start-up ("Ground", "Character"). A mask has bit n set for
// layer n; an object whose layer lies outside 0..31 matches no mask.
class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int AllLayers = ~0;

    // -1 for a name no layer carries.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or invalid layer.
    static std::string LayerToName(int layer);
    // The mask of the named layers; an unknown name adds nothing and is logged.
    static int GetMask(std::initializer_list<std::string_view> names);
    // Names a layer; false (logged) for an index outside 1..31 or a name another
    // layer already has. An empty name clears it.
    static bool SetLayerName(int layer, std::string_view name);

    static bool Contains(int mask, int layer)
    {
        return layer >= 0 && layer < kLayerCount && ((static_cast<unsigned>(mask) >> layer) & 1u) != 0;
    }
};

} // namespace engine
