/*
 * Setters and AddForce gather what acts on a body between fixed steps, and FixedUpdate turns it
 * into motion of the transform. Impulses and velocity changes go straight into m_velocity, while
 * plain forces add up in m_pendingForce, which each fixed step empties. Values that are not finite
 * are turned away before they are stored, since one would spread through the velocity into the
 * position.
 */
#include "engine/physics/Rigidbody.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Physics.hpp"

namespace engine {

namespace {

bool Finite(Vector3 v) { return Mathf::IsFinite(v.x) && Mathf::IsFinite(v.y) && Mathf::IsFinite(v.z); }

const std::string& NameOf(const Component& c)
{
    static const std::string none;
    return c.gameObject() ? c.gameObject()->name() : none;
}

} // namespace

// The velocities are kept, so a body switched back to non-kinematic moves on with them.
void Rigidbody::SetIsKinematic(bool kinematic)
{
    i_isKinematic = kinematic;
    if (kinematic)
        m_pendingForce = Vector3::zero();
}

void Rigidbody::SetMass(float mass)
{
    // Negating the comparison also catches NaN. A positive mass keeps the divisions by i_mass
    // defined.
    if (!(mass > 0.0f) || !Mathf::IsFinite(mass)) {
        Log::Error("Rigidbody on '", NameOf(*this), "': mass ", mass, " is not a positive number; kept ", i_mass);
        return;
    }
    i_mass = mass;
}

void Rigidbody::SetVelocity(Vector3 velocity)
{
    if (!Finite(velocity)) {
        Log::Error("Rigidbody on '", NameOf(*this), "': a velocity that is not finite was refused");
        return;
    }
    m_velocity = velocity;
}

void Rigidbody::SetAngularVelocity(Vector3 radiansPerSecond)
{
    if (!Finite(radiansPerSecond)) {
        Log::Error("Rigidbody on '", NameOf(*this), "': an angular velocity that is not finite was refused");
        return;
    }
    m_angularVelocity = radiansPerSecond;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode)
{
    if (i_isKinematic)
        return;
    if (!Finite(force)) {
        Log::Error("Rigidbody on '", NameOf(*this), "': a force that is not finite was refused");
        return;
    }
    switch (mode) {
    case ForceMode::Force:
        m_pendingForce += force;
        break;
    case ForceMode::Impulse:
        m_velocity += force / i_mass;
        break;
    case ForceMode::VelocityChange:
        m_velocity += force;
        break;
    }
}

void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier, ForceMode mode)
{
    if (i_isKinematic || !(radius > 0.0f) || !Mathf::IsFinite(force) || !Finite(position) ||
        !Mathf::IsFinite(upwardsModifier))
        return;
    Vector3 body = transform()->position();
    float distance = Vector3::Distance(body, position);
    if (distance > radius)
        return;
    // Strength is measured from the real blast centre, not the lowered one: force 100, radius 10
    // and distance 4 give 60.
    float strength = force * (1.0f - distance / radius);
    Vector3 from = position - Vector3::up() * upwardsModifier;
    Vector3 away = body - from;
    float length = Mathf::Sqrt(away.sqrMagnitude());
    Vector3 dir = length > 0.0f ? away / length : Vector3::up();
    AddForce(dir * strength, mode);
}

void Rigidbody::FixedUpdate()
{
    if (i_isKinematic) {
        m_pendingForce = Vector3::zero();
        return;
    }
    float dt = Time::fixedDeltaTime();
    Vector3 acceleration = m_pendingForce / i_mass;
    // Gravity is added after the division, so it does not depend on the mass.
    if (i_useGravity)
        acceleration += Physics::gravity();
    m_pendingForce = Vector3::zero();
    // Velocity first, then position with the new velocity: force 10 on mass 2, without gravity and
    // with a step of 0.02, adds 0.1 to the velocity and moves a resting body by 0.002.
    m_velocity += acceleration * dt;
    Transform* t = transform();
    t->SetPosition(t->position() + m_velocity * dt);
    float spin = m_angularVelocity.magnitude();
    // A zero vector has no axis to turn about.
    if (spin > 0.0f)
        t->SetRotation(Quaternion::AngleAxis(spin * dt * Mathf::Rad2Deg, m_angularVelocity) * t->rotation());
}

} // namespace engine
