/*
 * Lists a directional light in the current RenderWorld while it is enabled, and the front of that
 * list serves as the main light.
 */
#include "engine/render/Light.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/RenderWorld.hpp"

namespace engine {

Light* Light::main()
{
    const auto& lights = RenderWorld::Current().lights();
    return lights.empty() ? nullptr : lights.front();
}

Light::~Light()
{
    if (m_world)
        m_world->Remove(this);
}

void Light::OnEnable()
{
    m_world = &RenderWorld::Current();
    m_world->Add(this);
}

void Light::OnDisable()
{
    if (m_world)
        m_world->Remove(this);
    m_world = nullptr;
}

void Light::SetIntensity(float intensity)
{
    // The negated comparison catches NaN as well as negatives; the finite test is there for
    // infinity.
    if (!(intensity >= 0.0f) || !Mathf::IsFinite(intensity)) {
        Log::Error("Light on '", gameObject() ? gameObject()->name() : std::string(), "': intensity ", intensity,
                   " is not a number of zero or more; kept ", i_intensity);
        return;
    }
    i_intensity = intensity;
}

Vector3 Light::direction() const { return transform()->forward(); }

} // namespace engine
