/*
 * Registers an enabled camera with the render world, checks its settings and converts points and
 * rays between world, viewport and screen. Enabling stores the current world in m_world, and
 * disabling or destruction takes the camera out of that same world. Setters keep the old value
 * when they refuse a new one. Projection and picking both go through effectiveFieldOfView() and
 * aspect(), so a change to either function moves drawn points and pick rays together.
 */
#include "engine/render/Camera.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/RenderWorld.hpp"

namespace engine {

namespace {

const std::string& OwnerName(const Component& c)
{
    // Static because the function returns a reference, which must outlive the call when there is
    // no owner.
    static const std::string none;
    return c.gameObject() ? c.gameObject()->name() : none;
}

} // namespace

Camera* Camera::main()
{
    for (Camera* c : RenderWorld::Current().cameras())
        if (c->gameObject() && c->gameObject()->CompareTag("MainCamera"))
            return c;
    return nullptr;
}

// m_world is left out, so it starts null and the copy is in no world's list until its own
// OnEnable.
Camera::Camera(const Camera& other)
    : Component(other), i_fieldOfView(other.i_fieldOfView),
      i_minimumHorizontalFieldOfView(other.i_minimumHorizontalFieldOfView), i_nearClipPlane(other.i_nearClipPlane),
      i_farClipPlane(other.i_farClipPlane), i_clearColor(other.i_clearColor), i_fog(other.i_fog),
      i_fogStart(other.i_fogStart), i_fogEnd(other.i_fogEnd), i_fogColor(other.i_fogColor)
{
}

Camera::~Camera()
{
    // Still set only if OnDisable has not run since the last enable; without this the world would
    // keep a dangling pointer.
    if (m_world)
        m_world->Remove(this);
}

void Camera::OnEnable()
{
    m_world = &RenderWorld::Current();
    m_world->Add(this);
}

void Camera::OnDisable()
{
    if (m_world)
        m_world->Remove(this);
    m_world = nullptr;
}

void Camera::SetFieldOfView(float degrees)
{
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(degrees > 0.0f && degrees < 180.0f)) {
        Log::Error("Camera on '", OwnerName(*this), "': field of view ", degrees, " is outside (0, 180); kept ",
                   i_fieldOfView);
        return;
    }
    i_fieldOfView = degrees;
}

void Camera::SetMinimumHorizontalFieldOfView(float degrees)
{
    if (!(degrees >= 0.0f && degrees < 170.0f)) {
        Log::Error("Camera on '", OwnerName(*this), "': minimum horizontal view ", degrees,
                   " is outside [0, 170); kept ", i_minimumHorizontalFieldOfView);
        return;
    }
    i_minimumHorizontalFieldOfView = degrees;
}

float Camera::effectiveFieldOfView() const
{
    if (i_minimumHorizontalFieldOfView <= 0.0f)
        return i_fieldOfView;
    // Half the width at distance 1, divided by the aspect, gives half the height. With a minimum
    // of 60 and an aspect of 0.5, 0.577 / 0.5 = 1.155, which opens the vertical view to about 98
    // degrees; at an aspect of 2 it needs only about 32, so a field of view of 60 stays.
    const float halfWidth = Mathf::Tan(i_minimumHorizontalFieldOfView * 0.5f * Mathf::Deg2Rad);
    const float vertical = 2.0f * Mathf::Atan(halfWidth / aspect()) * Mathf::Rad2Deg;
    // Never so wide that the projection breaks down.
    return Mathf::Clamp(Mathf::Max(i_fieldOfView, vertical), 1.0f, 170.0f);
}

void Camera::SetNearClipPlane(float distance)
{
    // Each plane is checked against the other's current value, so order matters: to go from
    // 0.3..1000 to 2000..5000, set the far plane first.
    if (!(distance > 0.0f && distance < i_farClipPlane)) {
        Log::Error("Camera on '", OwnerName(*this), "': near plane ", distance, " must be above 0 and below the far plane ",
                   i_farClipPlane);
        return;
    }
    i_nearClipPlane = distance;
}

void Camera::SetFarClipPlane(float distance)
{
    if (!(distance > i_nearClipPlane) || !Mathf::IsFinite(distance)) {
        Log::Error("Camera on '", OwnerName(*this), "': far plane ", distance, " must lie beyond the near plane ",
                   i_nearClipPlane);
        return;
    }
    i_farClipPlane = distance;
}

void Camera::SetFogDistances(float start, float end)
{
    // Equal distances are accepted.
    if (!Mathf::IsFinite(start) || !Mathf::IsFinite(end) || end < start) {
        Log::Error("Camera on '", OwnerName(*this), "': fog from ", start, " to ", end, " is not a range; kept ",
                   i_fogStart, " to ", i_fogEnd);
        return;
    }
    i_fogStart = start;
    i_fogEnd = end;
}

float Camera::aspect() const
{
    int h = Screen::height();
    return h > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(h) : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const
{
    // The view ignores the object's scale: a scaled camera sees the same.
    const Transform* t = transform();
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const
{
    return Matrix4x4::Perspective(effectiveFieldOfView(), aspect(), i_nearClipPlane, i_farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const
{
    Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    Vector4 clip = projectionMatrix() * Vector4(view, 1.0f);
    // Avoids dividing by almost zero. Points behind the camera still get an x and y, so callers
    // must check that z is positive.
    if (Mathf::Abs(clip.w) < 1e-7f)
        return {0.5f, 0.5f, view.z}; // on the camera's own plane: no direction to project
    return {(clip.x / clip.w + 1.0f) * 0.5f, (clip.y / clip.w + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const
{
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()), v.z};
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const
{
    float tanHalf = Mathf::Tan(effectiveFieldOfView() * 0.5f * Mathf::Deg2Rad);
    // Forward component is 1 and dir is not normalised, so dir times the near distance ends
    // exactly on the near plane, even off centre. With a 90 degree view and an aspect of 2,
    // viewport (1, 0.5) gives (2, 0, 1).
    Vector3 local((viewport.x * 2.0f - 1.0f) * tanHalf * aspect(), (viewport.y * 2.0f - 1.0f) * tanHalf, 1.0f);
    const Transform* t = transform();
    Vector3 dir = t->rotation() * local;
    // From the near plane, where the picture starts.
    return Ray(t->position() + dir * i_nearClipPlane, dir);
}

Ray Camera::ScreenPointToRay(Vector2 pixel) const
{
    return ViewportPointToRay(
        {pixel.x / static_cast<float>(Screen::width()), pixel.y / static_cast<float>(Screen::height())});
}

} // namespace engine
