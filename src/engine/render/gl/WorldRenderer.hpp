#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Matrix4x4.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/ui/Color.hpp"

namespace engine {

class GlTextures;
class Renderer;

// How a pass is lit: the sun (travelling along `lightDirection`, its colour
// already times its intensity), the ambient term, and linear fog by distance
// from the eye.
struct SceneLighting {
    bool hasLight = false;
    Vector3 lightDirection = Vector3(0.0f, -1.0f, 0.0f);
    Color light = Color::white();
    Color ambient = Color(0.45f, 0.45f, 0.5f, 1.0f);
    bool fog = false;
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    Color fogColor = Color::gray();
    Vector3 eye;
};

struct WorldRenderStats {
    int drawCalls = 0;
    int meshUploads = 0;      // meshes sent to the GPU this frame (new, edited or skinned)
    int meshesOnGpu = 0;
};

// Draws the 3D scene of the running application with OpenGL 3.3: every
// enabled renderer of the RenderWorld (those under UI nodes excepted, the UI
// draws them) through the main camera, lit by the first light with an ambient
// term and fogged as the camera says; opaque surfaces first, then
// translucent ones back to front. Meshes go to GPU buffers once and stay there
// until they change (a changed mesh is re-sent; a skinned mesh is baked and
// streamed each frame). Once every mesh has been seen, a frame allocates
// nothing. Needs a current GL context for its whole life.
class WorldRenderer {
public:
    WorldRenderer();
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    bool Init(std::string& error);
    GlTextures& textures();

    // Clears the framebuffer (the camera's clear colour) and draws the scene.
    void DrawScene(int width, int height);
    // Draws these renderers with the given matrices: the UI's models.
    void DrawRenderers(const std::vector<Renderer*>& renderers, const Matrix4x4& view, const Matrix4x4& projection,
                       const SceneLighting& lighting);
    // The light of the scene's sun, for passes that have no camera of their own.
    static SceneLighting SunLighting();
    // True for a renderer below a UI node (a model shown in a screen).
    static bool IsUnderUi(const Renderer& renderer);

    // Counted since the last DrawScene began.
    const WorldRenderStats& stats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace engine
