#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class RectTransform;
}

namespace zib {

class StartingPointItem;

// The head-start buttons of a run, one per start-of-run item the player owns, made from a template at the
// run's start. A grid places them; it is switched off before they slide so each keeps its place.
class StartingPointItemList final : public Component {
public:
    // Scene values.
    engine::Ref<engine::RectTransform> i_tfmGrid;
    engine::Ref<GameObject> i_objItem;
    float i_fLeft_X = 0.0f;
    float i_fRight_X = 0.0f;
    float i_fMoveTime = 0.5f;
    float i_fWaitTime = 5.0f;

    StartingPointItemList() = default;
    StartingPointItemList(const StartingPointItemList&) = delete;

    void SetData();
    // Removes every button (their slides end with them).
    void Reset();
    void Show();
    void OnStartRunning() { Show(); }
    void OnPauseRunning();
    void OnResumeRunning();

    std::vector<StartingPointItem*> Buttons() const;

protected:
    void Awake() override;

private:
    engine::Routine SlideIn();

    std::vector<engine::Ref<StartingPointItem>> m_buttons;
};

} // namespace zib
