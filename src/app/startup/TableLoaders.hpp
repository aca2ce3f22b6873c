#pragma once

#include "data/check/DataCheck.hpp"

namespace zib {

// The table loaders that live above the data layer (the run's track tables,
// the screens' tables) join the table pass's registry here. The data layer's
// own loaders are in the registry from the start; every layer above adds its
// registration call to this function, so the game's table pass and
// `--check-data` see the same loaders. Safe to call more than once.
void RegisterTableLoaders();

// `zibrun --check-data`: the registration above, then every registered loader
// over the shipped tables and the cross-table checks.
DataCheck::Report CheckGameData();

} // namespace zib
