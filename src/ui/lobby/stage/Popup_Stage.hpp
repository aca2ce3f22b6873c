#pragma once

#include <cstdint>

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "library/GameNamespace.hpp"
#include "ui/frame/TabWindow.hpp"

namespace engine {
class RectTransform;
class ScrollRect;
class Text;
}

namespace zib {

class StageScroll_Item;

// The stage screen's page: one entry per stage of the stage table and the challenge entry. The entries are
// made once, when the page is first shown; every opening refreshes their locks and stars a frame later and
// scrolls the list to the first stage not yet cleared. An entry's button starts its run.
class Popup_Stage final : public TabWindow {
public:
    // Scene values.
    engine::Ref<GameObject> pref_stage_list_item_;
    engine::Ref<GameObject> pref_stage_list_item_challenge;
    // The entries' parent: a grid layout, sized to its rows.
    engine::Ref<engine::RectTransform> trans_list_holder_;
    engine::Ref<engine::Text> i_txtTitle;
    engine::Ref<engine::ScrollRect> scrollRect;

    // Where the holder goes so that the row of the first uncleared stage is in view (see the .cpp).
    struct ScrollInput {
        float cellHeight = 0, cellWidth = 0, spacingX = 0, spacingY = 0, paddingTop = 0, paddingBottom = 0;
        float holderWidth = 0, holderHeight = 0, viewHeight = 0;
        int64_t clearTopStage = 0;
    };
    static float ScrollY(const ScrollInput& in);

    // An entry's button (the entry itself as the argument).
    void OnButtonStartGame(StageScroll_Item* stageItem);
    // Back to the lobby: the whole stage screen closes (closing only this page would leave an empty screen on
    // the back-key stack).
    void OnButtonBackToHome();

protected:
    void Awake() override;
    void OnOpen() override;

private:
    engine::Routine RefreshNextFrame();
    void ScrollToCurrentStage();
};

} // namespace zib
