#include "run/camera/FarAwayObject.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Renderer.hpp"
#include "run/camera/ZibInGameCamera.hpp"

namespace zib {

// The renderer, material and start time are left out: a copy finds its own renderer and material
// in Awake, so its fade stays separate.
FarAwayObject::FarAwayObject(const FarAwayObject& other)
    : Component(other), m_alphaCurve(other.m_alphaCurve), initLocalPosition(other.initLocalPosition)
{
}

engine::AnimationCurve FarAwayObject::DefaultAlphaCurve()
{
    // Seen from a run's first frame (a fade-in left the town bare for its first seconds); gone just before
    // the swing jumps back, so the jump itself is never seen.
    engine::AnimationCurve curve;
    curve.AddKey(engine::Keyframe(0.0f, 1.0f, 0.0f, 0.0f));
    curve.AddKey(engine::Keyframe(0.9f, 1.0f, 0.0f, 0.0f));
    curve.AddKey(engine::Keyframe(0.97f, 0.0f, 0.0f, 0.0f));
    curve.AddKey(engine::Keyframe(1.0f, 0.0f, 0.0f, 0.0f));
    return curve;
}

void FarAwayObject::Awake()
{
    initLocalPosition = transform()->localPosition();
    if (!m_renderer)
        m_renderer = GetComponentInChildren<engine::Renderer>(true);
    // Its own material: the fade must not reach other users of the model's. A backdrop in front of the sky:
    // the distance fog, which ends at the far clip where the scenery stands, would hide it wholly.
    if (engine::Renderer* r = m_renderer.get())
        if (std::shared_ptr<engine::Material> shared = r->sharedMaterial()) {
            m_material = std::make_shared<engine::Material>(*shared);
            m_material->SetShader("Backdrop");
            r->SetSharedMaterial(m_material);
        }
}

void FarAwayObject::OnStateChanged(IRunState::STATE s)
{
    if (s == IRunState::STATE::START_INGAME)
        startTime = engine::Time::time();
}

// Wraps elapsed time into one cycle: 90 seconds give 1.5 and then 0.5. A clock behind startTime
// gives a negative remainder, so -15 seconds become -0.25 and then 0.75.
float FarAwayObject::CycleAt(float now) const
{
    const float t = std::fmod((now - startTime) / kCycleSeconds, 1.0f);
    if (!std::isfinite(t))
        return 0.0f;
    return t < 0.0f ? t + 1.0f : t;
}

void FarAwayObject::LateUpdate()
{
    const float t = CycleAt(engine::Time::time());
    if (m_material) {
        engine::Color c = engine::Color::white();
        c.a = m_alphaCurve.Evaluate(t);
        m_material->SetColor(c);
    }
    const ZibInGameCamera* camera = ZibInGameCamera::Instance();
    if (!camera)
        return;
    const engine::Quaternion rot = camera->GetInGameRotation();
    // Gives -10 degrees at t 0, 0 at 0.5 and +10 near 1. The jump back at the wrap is hidden by
    // the default curve, whose alpha is 0 at both ends.
    const engine::Quaternion sway = engine::Quaternion::AngleAxis(20.0f * t - 10.0f, engine::Vector3::up());
    transform()->SetPosition(camera->GetInGameCenter() + (rot * sway) * initLocalPosition);
    transform()->SetRotation(rot);
}

} // namespace zib
