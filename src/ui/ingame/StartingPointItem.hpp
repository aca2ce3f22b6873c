#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "library/GameNamespace.hpp"
#include "library/util/INeedPauseState.hpp"

namespace engine {
class Button;
class Image;
class Text;
}

namespace zib {

class Item;

// One head-start button: it slides in from the screen's edge at the start of a run, waits, and slides out
// again, all on unscaled time and standing still while the run is paused. A tap spends one of the item; at
// the item's use limit, or when none is left, the button slides out at once.
class StartingPointItem final : public Component, public INeedPauseState {
public:
    // Scene values.
    engine::Ref<engine::Button> i_btnUse;
    engine::Ref<engine::Image> i_imgIcon;
    engine::Ref<engine::Text> i_txtCount;

    std::shared_ptr<Item> m_objGameItem;
    int32_t m_nUseCount = 0;
    float m_fLeft_X = 0.0f;
    float m_fRight_X = 0.0f;
    float m_fMoveTime = 0.5f;
    float m_fWaitTime = 5.0f;
    bool m_bPause = false;

    StartingPointItem() = default;
    StartingPointItem(const StartingPointItem& other);

    void Init(std::shared_ptr<Item> item, int32_t nUseCount, float fLeftX, float fRightX, float fMoveTime,
              float fWaitTime);
    void OnClick_Use();
    // Starts the slide: in, wait, out.
    void Show();
    void Pause() { m_bPause = true; }
    void Resume() { m_bPause = false; }
    bool IsPause() const override { return m_bPause; }
    void UpdateUI_RemainCount();

private:
    engine::Routine SlideInWaitOut();
    engine::Routine SlideOut();
    bool StillUsable() const;
};

} // namespace zib
