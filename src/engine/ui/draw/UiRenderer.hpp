#pragma once

#include <memory>
#include <string>

namespace engine {

class GlyphAtlas;
class WorldRenderer;

struct UiRenderStats {
    int items = 0;       // widgets and models drawn
    int drawCalls = 0;   // one per run of items sharing a texture, clip and mask
    int glyphs = 0;
    int maskBuilds = 0;  // times the stencil was rebuilt for a new set of masks
};

// Draws the UI over the 3D scene with OpenGL 3.3: the root canvases in sort
// order, each tree back to front as UiSystem::BuildDrawList gives it. Images
// (simple, sliced, and filled bars and pies), texts from the glyph atlas,
// colours with alpha, rectangle masks by scissor and Mask by the stencil of
// its graphic, and 3D models under UI nodes drawn with an orthographic UI
// camera in their node's rectangle. Consecutive items that share a texture,
// clip and mask go out in one draw call. Allocates nothing once the buffers
// have grown to the screen and the glyphs are in the atlas.
class UiRenderer {
public:
    explicit UiRenderer(WorldRenderer& world);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool Init(std::string& error);
    void Draw(int width, int height);

    const UiRenderStats& stats() const;
    const GlyphAtlas& atlas() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace engine
