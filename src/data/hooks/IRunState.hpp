#pragma once

#include <cstdint>

#include "data/hooks/Hook.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The run manager's state as progress code needs it. The run layer's run
// manager implements this and uses STATE as its own state enumeration.
class IRunState {
public:
    enum class STATE : int32_t {
        UNINIT = 0,
        INITIALIZED = 1,
        LOBBY = 2,
        START_INGAME = 3,
        PLAYING = 4,
        PLAYING_TUTORIAL = 5,
        GAME_END = 6,
    };

    virtual ~IRunState() = default;
    virtual STATE GetState() const = 0;

    // UNINIT when no run manager is installed.
    static STATE Current()
    {
        const IRunState* run = Hook<IRunState>::Get();
        return run ? run->GetState() : STATE::UNINIT;
    }
};

} // namespace zib
