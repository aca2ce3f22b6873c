#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/ui/Color.hpp"

namespace engine {

class RenderWorld;

// The sun: a directional light shining along its object's forward, with a
// colour and an intensity. The scene has one; the renderer lights with the
// first enabled.
class Light : public Component {
public:
    // The first light enabled on an active object, or none.
    static Light* main();

    Color color() const { return i_color; }
    void SetColor(Color color) { i_color = color; }
    float intensity() const { return i_intensity; }
    // A negative or non-finite intensity is refused (logged).
    void SetIntensity(float intensity);
    // Where the light travels (the object's forward).
    Vector3 direction() const;

public:
    ~Light() override;

private:
    void OnEnable() final;
    void OnDisable() final;

    Color i_color = Color::white();
    float i_intensity = 1.0f;
    RenderWorld* m_world = nullptr;
};

} // namespace engine
