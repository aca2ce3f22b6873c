#pragma once

// Game code reads like the design: engine types (GameObject, Time, Log, ...)
// are named without a prefix inside the game's own namespace.
namespace engine {}

namespace zib {
using namespace engine;
}
