#pragma once

#include <optional>

#include "data/check/DataCheck.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The cross checks of the mission, achievement and daily tables that the
// loaders cannot make alone: sets 0..N each with three missions and their
// texts, exactly one repeating row, event types that something in the game
// sends, goals above 0, rewards that name items of the item table, three
// tiers per achievement with their texts, at least two daily words of capital
// letters and a reward for each of the five streak days.
class ProgressDataCheck {
public:
    // The first problem in the shipped tables, or none.
    static std::optional<DataProblem> Run();
};

} // namespace zib
