#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The scene "Restart": the in-process restart after a language change or a cloud load. It sets the time scale
// to 1, clears the managers in a fixed order, destroys the kept root "Global" of the last loading scene (the
// models wait under it) and loads "Loading", whose fresh pass empties every table holder before it fills it.
//
// Held-back stored values are flushed first, so what the player earned since the last flush (after a run left
// from the pause popup) survives a language change; after a successful cloud load they are not, since the
// old values would then be written over the snapshot's.
class Restart final : public engine::Component {
public:
    struct Clear {
        std::string_view name;
        void (*run)();
    };

    // The managers the restart clears, in the order it clears them.
    static const std::vector<Clear>& ClearOrder();
    // Everything the scene does, as one call (its Start).
    static void Run();

private:
    void Start() override;
};

} // namespace zib
