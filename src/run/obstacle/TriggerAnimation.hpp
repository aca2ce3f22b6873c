#pragma once

#include <string>

#include "data/content/ZibInGameObjectType.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Animator;
}

namespace zib {

class ZibInGameObject;

// A trackside prop (fence, sign, sewer) that starts its animation a set time
// before the player arrives. The state comes from the object's name
// ("FL_..." plays "TriggerAt1_5_L" 1.5 s ahead); the row builder overrides it
// for signs and sewers.
class TriggerAnimation : public Component {
public:
    TriggerAnimation() = default;
    TriggerAnimation(const TriggerAnimation& other);

    // Scene value: shown by the animation itself (PlayEffect).
    Ref<GameObject> i_objFx;

    Ref<Animator> m_animator;
    Ref<ZibInGameObject> m_InGameObj;
    float m_value = 0.0f;
    std::string m_animName;
    bool isPlay = false;

    void SetInfo(ZibInGameObjectType type);
    void PlayEffect();
    // One frame's check: plays once the player is less than m_value seconds away.
    void Step(bool runnerRunning, float arrival, float speedRatio);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void ChooseState();
    void Play(std::string_view state);

    // The animation's own "PlayEffect" event.
    Connection m_effectEvent;
};

} // namespace zib
