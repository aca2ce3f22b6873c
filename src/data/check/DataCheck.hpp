#pragma once

#include <optional>
#include <string>
#include <vector>

#include "library/GameNamespace.hpp"

namespace zib {

// A fault in a shipped table, at the place an editor would go to.
struct DataProblem {
    std::string table; // "GameData/1786411910.csv (COSTUME)"
    int line = 0;      // 1-based, 0 when not at one line
    int column = 0;    // 1-based, 0 when not at one cell
    std::string message;

    std::string ToString() const;
};

// What `zibrun --check-data` runs: every loader that exists over the shipped
// tables of the assets folder, in catalogue order, then the cross-reference
// checks between the content tables (ids without gaps, a name row for every
// character, costume, toy, vehicle and item, no empty translation, ...).
// It stops at the first problem. Loading fills the holders as start-up
// would, so run it in a process of its own (or a test that expects that).
class DataCheck {
public:
    struct Report {
        std::optional<DataProblem> problem;
        // Not problems: tables whose loader a later part of the game brings.
        std::vector<std::string> notes;
        bool ok() const { return !problem.has_value(); }
    };

    static Report Run();

    // A check of content that a later layer brings (the run's models, sounds
    // and tuning), run after the tables pass; it gives its first problem or
    // none. Adding the same check again does nothing.
    using ExtraCheck = std::optional<DataProblem> (*)();
    static void AddCheck(ExtraCheck check);
};

} // namespace zib
