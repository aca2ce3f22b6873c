#pragma once

#include <optional>
#include <string>

#include "data/check/DataCheck.hpp"
#include "library/GameNamespace.hpp"
#include "run/content/TuningCheck.hpp"

namespace zib {

// The run's share of `zibrun --check-data`: every pattern cell resolves to a
// template and every template to a model file that loads; every character,
// costume, toy and vehicle row names model files that exist; every sound the
// run plays has a clip; every tuning row meets its own checks and fits the
// obstacles (TuningCheck). Model files are parsed, not built, so the check
// needs no running game.
class RunContentCheck {
public:
    static std::optional<DataProblem> Run();

    // The obstacle sizes as the model files give them; none (with `error`)
    // when a model is missing or lacks the collider the rules measure.
    static std::optional<ObstacleSizes> ReadObstacleSizes(std::string* error);

    // Adds Run to the data check (idempotent). The run's start-up calls it
    // with its loaders.
    static void Register();
};

} // namespace zib
