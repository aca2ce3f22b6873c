#pragma once

#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"
#include "ui/frame/TabWindow.hpp"

namespace engine {
class Text;
}

namespace zib {

// The quests page of the stage screen: the daily word with its five-day strip, and the current missions.
// The widgets on it refresh themselves; the page only fills its two titles, once.
class TabQuest final : public TabWindow {
public:
    // Scene values.
    engine::Ref<engine::Text> i_txtTitle;
    engine::Ref<engine::Text> i_txtDailyQuest;

    // The daily word's "?": how the daily challenge works. The mission set's reward gauge: the set's rewards
    // and progress. Both popups come from the store's folder.
    void OnClick_DailyChallengeInfo();
    void OnClick_MissionSet();

protected:
    void Awake() override;
};

} // namespace zib
