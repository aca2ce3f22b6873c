#pragma once

#include <memory>
#include <optional>
#include <string>

#include "data/content/InGameConfigData.hpp"
#include "library/GameNamespace.hpp"
#include "run/scene/MainScene.hpp"

namespace zib {

class IGameUIManager;

// A run without the screens: the shipped tables loaded, the "Main" objects built, the hub's part played by
// whoever installed one, and a stage or challenge run started. What zibrun does before its first frame, and
// what the headless run tests and the run benchmark start from.
class HeadlessRun {
public:
    struct Options {
        bool challenge = false;
        int stage = 0;
        bool tutorialDone = true;
        // Replaces the tuning row in use (the shipped table's first row otherwise).
        std::optional<InGameConfigData> tuning;
        // Pattern tables in the shipped format that replace the shipped stage / challenge patterns.
        std::optional<std::string> stageTable;
        std::optional<std::string> challengeTable;
        MainSceneOptions scene;
    };

    // Every registered loader over the shipped tables, in catalogue order; false with `*error` naming the table.
    static bool LoadShippedTables(std::string* error);
    // Row `index` (0-based) of the shipped tuning table; none when there is no such row.
    static std::optional<InGameConfigData> ShippedTuningRow(size_t index);

    // Builds the scene; Begin then starts the run (after the first frame has woken everything).
    explicit HeadlessRun(Options options);
    ~HeadlessRun();
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;

    // The lobby, then the run: the run data opened and the hub's run start raised. False (logged) when the run
    // refused to start.
    bool Begin();
    // The run the next Begin starts (the stage popup's choice): a stage by number, or the challenge run.
    void Choose(bool challenge, int stage);

    const MainSceneNodes& nodes() const { return m_nodes; }

private:
    Options m_options;
    MainSceneNodes m_nodes;
    std::unique_ptr<InGameConfigData> m_tuning;
};

} // namespace zib
