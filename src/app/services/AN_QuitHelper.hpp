#pragma once

namespace zib {

// Ends the game: the quit hooks flush the player's values and the store is
// saved before the main loop stops at the end of the frame.
class AN_QuitHelper {
public:
    static void Quit();
};

} // namespace zib
