#pragma once

#include "library/GameNamespace.hpp"

namespace zib {

// What the run layer plugs into the layers below at start-up, before the table pass or the data check: its
// table loaders, and the run state and track answers that progress and settlement code ask for.
void RegisterRunLoaders();
void InstallRunHooks();

} // namespace zib
