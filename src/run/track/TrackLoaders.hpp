#pragma once

namespace zib {

// Registers the track's table loaders with the table catalogue: CONFING, PLATFORM_DATA and
// PLATFORM_CHALLENGE_DATA. Called at start-up and before --check-data.
void RegisterTrackLoaders();

} // namespace zib
