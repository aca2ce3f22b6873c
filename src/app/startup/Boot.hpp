#pragma once

#include <string>

#include "app/CommandLine.hpp"

namespace zib {

// The process-level start: folders, settings, the log file and the player's
// store, in the order they depend on each other. Returns false (with a message on stderr)
// when the game cannot keep the player's progress.
bool BootProcess(const CommandLine& cl);

// Name of the key-value store's file inside the data folder.
inline constexpr const char* kStoreFileName = "playerprefs.db";
// The log file in the data folder (rotated to .1, .2).
inline constexpr const char* kLogFileName = "zibrun.log";

} // namespace zib
