#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/math/AnimationCurve.hpp"
#include "engine/math/Vector3.hpp"
#include "run/manager/InGameManager.hpp"

namespace engine {
class Material;
class Renderer;
} // namespace engine

namespace zib {

// Far scenery around the player: it keeps its place about the track's centre under the player, sways from
// -10 to +10 degrees once a minute and fades by its alpha curve over that cycle.
class FarAwayObject : public engine::Component, public IStateReceiver {
public:
    static constexpr float kCycleSeconds = 60.0f;

    FarAwayObject() = default;
    FarAwayObject(const FarAwayObject& other);

    // Scene value: alpha over the cycle 0..1.
    engine::AnimationCurve m_alphaCurve;
    engine::Ref<engine::Renderer> m_renderer;
    engine::Vector3 initLocalPosition;
    float startTime = 0.0f;

    void OnStateChanged(IRunState::STATE s) override;
    // Where the cycle stands at game time `now` (0..1).
    float CycleAt(float now) const;
    // The default fade: seen from the start, out over the last tenth, before the swing jumps back.
    static engine::AnimationCurve DefaultAlphaCurve();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    std::shared_ptr<engine::Material> m_material;
};

} // namespace zib
