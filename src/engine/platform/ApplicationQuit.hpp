#pragma once

#include "engine/platform/Quit.hpp"

namespace engine {

// Quits the running application: the quit hooks and OnApplicationQuit run at
// once (they flush the player's values), the key-value store is saved after
// them, and the main loop stops when the frame is over.
class ApplicationQuit final : public Quit {
public:
    void Request(int exitCode = 0) override;
    bool Requested() const override;
};

} // namespace engine
