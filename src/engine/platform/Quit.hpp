#pragma once

namespace engine {

// Ending the game from game code. Never exit() from inside the game: the quit
// hooks must flush the player's values first.
class Quit {
public:
    virtual ~Quit() = default;
    // Runs the quit hooks now, then the main loop stops once this frame is over.
    virtual void Request(int exitCode = 0) = 0;
    virtual bool Requested() const = 0;
};

} // namespace engine
