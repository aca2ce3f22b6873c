#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Matrix4x4.hpp"
#include "engine/math/Ray.hpp"
#include "engine/ui/Color.hpp"

namespace engine {

class RenderWorld;

// A perspective view from its object along the object's forward (+z), with
// the object's up as up. The picture fills the screen (Screen::width x
// height, pixels from the bottom left). Fog blends toward its colour linearly
// from fogStart to fogEnd (distances from the camera).
class Camera : public Component {
public:
    // The first enabled camera, on an active object tagged "MainCamera", in
    // the order cameras were enabled; none when there is none.
    static Camera* main();

    float fieldOfView() const { return i_fieldOfView; }       // vertical, degrees
    // The least horizontal view, in degrees (0: none). A screen narrower than the vertical view allows (a
    // portrait phone) opens the vertical view until the width shows this much; wide screens are unchanged.
    float minimumHorizontalFieldOfView() const { return i_minimumHorizontalFieldOfView; }
    // The vertical view the picture is made with: the field of view, opened for the minimum horizontal view.
    float effectiveFieldOfView() const;
    float nearClipPlane() const { return i_nearClipPlane; }
    float farClipPlane() const { return i_farClipPlane; }
    Color clearColor() const { return i_clearColor; }
    bool fogEnabled() const { return i_fog; }
    float fogStart() const { return i_fogStart; }
    float fogEnd() const { return i_fogEnd; }
    Color fogColor() const { return i_fogColor; }

    // Values a projection cannot use are refused (logged): a field of view
    // outside (0, 180), a near plane that is not positive, a far plane not
    // beyond the near one, numbers that are not finite.
    void SetFieldOfView(float degrees);
    // 0 switches it off; otherwise within (0, 170).
    void SetMinimumHorizontalFieldOfView(float degrees);
    void SetNearClipPlane(float distance);
    void SetFarClipPlane(float distance);
    void SetClearColor(Color color) { i_clearColor = color; }
    void SetFog(bool enabled) { i_fog = enabled; }
    void SetFogDistances(float start, float end);
    void SetFogColor(Color color) { i_fogColor = color; }

    // Width over height of the screen (1 for a screen with no height).
    float aspect() const;
    Matrix4x4 worldToCameraMatrix() const;
    // To OpenGL clip space (depth -1..1), camera looking along +z.
    Matrix4x4 projectionMatrix() const;

    // Pixels (x, y from the bottom left) and, in z, the distance in front of
    // the camera (negative behind it).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const; // x, y in 0..1 across the view
    // The ray from the near plane through a pixel (or viewport point).
    Ray ScreenPointToRay(Vector2 pixel) const;
    Ray ViewportPointToRay(Vector2 viewport) const;

public:
    Camera() = default;
    // A copy (Instantiate) has the settings and registers when it is enabled.
    Camera(const Camera& other);
    ~Camera() override;

private:
    void OnEnable() final;
    void OnDisable() final;

    float i_fieldOfView = 60.0f;
    float i_minimumHorizontalFieldOfView = 0.0f;
    float i_nearClipPlane = 0.3f;
    float i_farClipPlane = 1000.0f;
    Color i_clearColor = Color(0.19f, 0.30f, 0.47f, 1.0f);
    bool i_fog = false;
    float i_fogStart = 0.0f;
    float i_fogEnd = 300.0f;
    Color i_fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    RenderWorld* m_world = nullptr;
};

} // namespace engine
