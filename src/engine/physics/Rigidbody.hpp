#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

// How AddForce changes the velocity: a force (mass and the fixed step apply,
// at the next fixed step), an impulse (mass applies, at once) or a velocity
// change (neither applies, at once).
enum class ForceMode { Force, Impulse, VelocityChange };

// A body that flies: on each fixed step its velocity takes the gravity and
// the forces added since the last step, and its object moves by it (and turns
// by the angular velocity). There is no contact solving; colliders do not stop
// it. A kinematic body is left where the game puts it and takes no forces.
class Rigidbody : public Component {
public:
    bool isKinematic() const { return i_isKinematic; }
    // Switching on drops the forces waiting for the next step.
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return i_useGravity; }
    void SetUseGravity(bool use) { i_useGravity = use; }
    float mass() const { return i_mass; }
    // A mass that is not a positive finite number is refused (logged).
    void SetMass(float mass);

    Vector3 velocity() const { return m_velocity; }
    void SetVelocity(Vector3 velocity);
    // Radians per second about the axis (the vector's direction).
    Vector3 angularVelocity() const { return m_angularVelocity; }
    void SetAngularVelocity(Vector3 radiansPerSecond);

    // Ignored on a kinematic body; a force that is not finite is refused (logged).
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // A blast at `position`: the body is pushed away from the blast with
    // `force` at the blast centre, falling off linearly to nothing at `radius`
    // (nothing beyond it, nor for a radius that is not positive). The push
    // points away from the blast moved down by `upwardsModifier`, which lifts
    // what it throws; a body at that point is pushed straight up.
    void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // The fixed step: ballistic integration (semi-implicit Euler).
    void FixedUpdate() override;

private:
    bool i_isKinematic = false;
    bool i_useGravity = true;
    float i_mass = 1.0f;
    Vector3 m_velocity;
    Vector3 m_angularVelocity;
    Vector3 m_pendingForce;
};

} // namespace engine
