/*
 * Draws the UI in two passes over one frame. Build turns UiSystem's back-to-front draw list into a
 * shared vertex and index array and a list of commands, merging neighbouring items that use the
 * same texture, clip and masks. Execute then uploads the arrays and runs the commands strictly in
 * order, because a mask command leaves behind the stencil that later commands test against. Glyphs
 * are put in the atlas during Build, so the atlas texture and its size are read only when drawing.
 * Init must have succeeded before the first Draw.
 */
#include "engine/ui/draw/UiRenderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/GameObject.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/gl/GlProgram.hpp"
#include "engine/render/gl/GlTextures.hpp"
#include "engine/render/gl/WorldRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiModelHolder.hpp"
#include "engine/ui/UiNodeParts.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/draw/GlyphAtlas.hpp"
#include "engine/ui/text/FontLibrary.hpp"

namespace engine {

namespace {

// Positions arrive in screen pixels counted from the lower left corner and are mapped to -1..1: on
// a screen 1920 wide, x = 960 becomes 0.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Mode 0: a picture (coordinates 0..1); mode 1: the glyph atlas (coverage in
// red, coordinates in texels, so the atlas may grow while a frame is built).
const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec2 uTexelScale;
uniform int uMode;
uniform float uAlphaClip;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv * uTexelScale);
    vec4 c = uMode == 1 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
    if (c.a < uAlphaClip)
        discard;
    fragColor = c;
}
)";

// The attribute pointers in Init describe exactly this layout, so a change here needs the same
// change there and in the vertex shader's inputs.
struct UiVertex {
    float x, y;
    float u, v;
    uint8_t rgba[4];
};

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Also the highest value a stencil pixel can reach, since each nested mask adds one.
constexpr int kMaxMasks = 8;
// Stands in for the atlas texture until DrawGeometry looks up the real one, as the atlas may still
// grow while the frame is built.
constexpr unsigned kAtlasTexture = ~0u;

using MaskChain = std::array<const Mask*, kMaxMasks>;

// A run of triangles drawn with one texture. The range counts indices, not bytes; DrawGeometry
// converts it.
struct Geometry {
    unsigned texture = 0; // kAtlasTexture for text
    uint32_t first = 0;   // indices
    uint32_t count = 0;
};

// One step of the frame. Quads use the geometry, clip and stencil depth; Masks use the shape range
// and the depth; Model uses the model, clip and depth.
struct Command {
    enum class Kind { Quads, Masks, Model } kind = Kind::Quads;
    Geometry geometry;
    Rect clip;
    int stencil = 0;              // masks the items sit inside
    uint32_t maskBegin = 0;       // Masks: shapes [maskBegin, maskEnd)
    uint32_t maskEnd = 0;
    // A plain pointer is enough because commands are run in the same Draw that built them and
    // cleared before the next build.
    const UiModelHolder* model = nullptr;
};

// Screen position of a point of a node's rectangle given as fractions
// (0..1 from the left, 0..1 from the bottom).
struct NodeFrame {
    Vector3 origin; // lower left
    Vector3 across; // lower left to lower right
    Vector3 up;     // lower left to upper left
    Vector2 At(float u, float v) const
    {
        // The two edges need not follow the screen axes, so a rotated node comes out right too.
        Vector3 p = origin + across * u + up * v;
        return {p.x, p.y};
    }
};

// Corners come in the order lower left, upper left, upper right, lower right, so 3 - 0 is the
// bottom edge and 1 - 0 the left one.
NodeFrame FrameOf(const std::array<Vector3, 4>& c)
{
    return {c[0], c[3] - c[0], c[1] - c[0]};
}

// Exact comparison will do: two nearly equal clips merely cost one more draw call.
bool SameRect(const Rect& a, const Rect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

} // namespace

// Lives as long as the renderer, so the vectors keep their storage from frame to frame and a
// steady screen stops allocating here.
struct UiRenderer::Impl {
    explicit Impl(WorldRenderer& w) : world(w) {}

    WorldRenderer& world;
    GlProgram program;
    GlyphAtlas atlas;
    int uScreen = -1, uTexture = -1, uTexelScale = -1, uMode = -1, uAlphaClip = -1;
    // Multiplies the texture coordinates of the geometry being made: pictures
    // are given in their pixels and stored as 0..1.
    Vector2 uvScale = {1.0f, 1.0f};
    GLuint vao = 0, vbo = 0, ibo = 0;
    // In bytes, not elements; Upload compares them with the frame's byte counts.
    size_t vboCapacity = 0, iboCapacity = 0;

    std::vector<UiDrawItem> items;
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Command> commands;
    // Shapes of all mask commands of the frame, one after another; each command names its own
    // range.
    std::vector<Geometry> maskShapes;
    std::vector<Vector2> polygon;
    std::vector<Renderer*> modelRenderers;
    // The masks in force at the current point of the build. UseMasks updates them together with
    // the depth, and Append stamps the depth on each new command.
    MaskChain currentMasks{};
    int currentDepth = 0;
    UiRenderStats stats;
    int width = 1, height = 1;

    // Deleting GL objects needs the context still current. The names stay 0 if Init never got as
    // far as making them, and are then skipped.
    ~Impl()
    {
        if (vao)
            glDeleteVertexArrays(1, &vao);
        if (vbo)
            glDeleteBuffers(1, &vbo);
        if (ibo)
            glDeleteBuffers(1, &ibo);
    }

    // --- building the frame's geometry ---

    void Vertex(Vector2 p, float u, float v, Color c)
    {
        vertices.push_back({p.x, p.y, u * uvScale.x, v * uvScale.y, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}});
    }

    void Quad(Vector2 ll, Vector2 ul, Vector2 ur, Vector2 lr, float u0, float v0, float u1, float v1, Color c)
    {
        // u0, v0 is the texel at the upper left; rows run downward.
        const auto base = static_cast<uint32_t>(vertices.size());
        Vertex(ll, u0, v1, c);
        Vertex(ul, u0, v0, c);
        Vertex(ur, u1, v0, c);
        Vertex(lr, u1, v1, c);
        // Two triangles sharing the diagonal from lower left to upper right. The indices are
        // offset by the quad's first vertex, as all geometry shares one vertex array.
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            indices.push_back(base + i);
    }

    // Adds indices to the last quads command when it can carry them, else starts one.
    void Append(unsigned texture, uint32_t first, const Rect& clip)
    {
        // The caller notes the index count before emitting and passes it as `first`, so the
        // difference is what was just added. Text without ink adds nothing and makes no command.
        const auto count = static_cast<uint32_t>(indices.size()) - first;
        if (count == 0)
            return;
        if (!commands.empty()) {
            Command& last = commands.back();
            // Only the last command is considered, since joining an earlier one would draw this
            // item beneath those in between. The index ranges must also touch because a draw call
            // reads one unbroken run: 0..6 followed by 6..18 becomes a count of 18.
            if (last.kind == Command::Kind::Quads && last.geometry.texture == texture && last.stencil == currentDepth &&
                SameRect(last.clip, clip) && last.geometry.first + last.geometry.count == first) {
                last.geometry.count += count;
                return;
            }
        }
        Command cmd;
        cmd.kind = Command::Kind::Quads;
        cmd.geometry = {texture, first, count};
        cmd.clip = clip;
        cmd.stencil = currentDepth;
        commands.push_back(cmd);
    }

    static Vector2 PixelSize(const Sprite& s)
    {
        // At least one pixel each way, because EmitImage divides by these.
        return {static_cast<float>(std::max(s.width(), 1)), static_cast<float>(std::max(s.height(), 1))};
    }

    // An image's triangles; returns its texture.
    unsigned EmitImage(const Image& img, const std::array<Vector3, 4>& corners, Color color)
    {
        const Sprite& sprite = img.sprite();
        // Without a sprite the white texture is used, so a plain coloured box goes through the
        // same shader and can merge with other boxes.
        const unsigned texture = sprite ? world.textures().ForFile(sprite.filePath()) : world.textures().white();
        const Vector2 px = sprite ? PixelSize(sprite) : Vector2(1.0f, 1.0f);
        uvScale = {1.0f / px.x, 1.0f / px.y};
        // Puts the scale back on every return path. Glyph quads pass atlas texels through Vertex
        // and would get wrong coordinates if an image's scale were left behind.
        struct Reset {
            Vector2& scale;
            ~Reset() { scale = {1.0f, 1.0f}; }
        } reset{uvScale};
        const NodeFrame f = FrameOf(corners);
        const RectTransform* rt = img.rectTransform();
        const Rect r = rt ? rt->rect() : Rect();

        // A completely filled image skips this branch and ends up as the plain quad at the bottom.
        if (img.type() == Image::Type::Filled && img.fillAmount() < 1.0f) {
            img.FillPolygon(polygon);
            // Fewer than three points enclose no area, and a rectangle without size would mean
            // dividing by zero below.
            if (polygon.size() < 3 || r.width <= 0.0f || r.height <= 0.0f)
                return texture;
            const auto base = static_cast<uint32_t>(vertices.size());
            for (Vector2 p : polygon) {
                // The polygon is in the node's own units, so each point is first turned into
                // fractions of the rectangle. Those place it on screen and also pick its texel.
                // Texel rows run downward, hence 1 - v: a quarter of the way up a 64-pixel sprite
                // is row 48.
                const float u = (p.x - r.x) / r.width;
                const float v = (p.y - r.y) / r.height;
                Vertex(f.At(u, v), u * px.x, (1.0f - v) * px.y, color);
            }
            // A fan around the first point, which must therefore see the whole polygon. Five
            // points give three triangles.
            for (uint32_t i = 1; i + 1 < polygon.size(); ++i) {
                indices.push_back(base);
                indices.push_back(base + i);
                indices.push_back(base + i + 1);
            }
            return texture;
        }

        if (img.type() == Image::Type::Sliced && sprite && r.width > 0.0f && r.height > 0.0f) {
            Sprite::Border b = sprite.border();
            // Borders are in sprite pixels, one per UI unit; a node smaller
            // than its borders shrinks them evenly.
            const float kx = b.left + b.right > r.width ? r.width / (b.left + b.right) : 1.0f;
            // Borders of 30 and 30 on a node 40 tall give 40 / 60, so each is drawn 20 tall and no
            // height is left for the middle.
            const float ky = b.bottom + b.top > r.height ? r.height / (b.bottom + b.top) : 1.0f;
            // Four cuts on each axis make the 3 by 3 grid: xs and ys are fractions of the node, us
            // and vs the matching texels. With borders of 20, a node 200 wide and a sprite 64
            // wide, xs is 0, 0.1, 0.9, 1 and us is 0, 20, 44, 64.
            const float xs[4] = {0.0f, b.left * kx / r.width, 1.0f - b.right * kx / r.width, 1.0f};
            const float ys[4] = {0.0f, b.bottom * ky / r.height, 1.0f - b.top * ky / r.height, 1.0f};
            const float us[4] = {0.0f, b.left, px.x - b.right, px.x};
            const float vs[4] = {px.y, px.y - b.bottom, b.top, 0.0f}; // texel rows, bottom edge first
            // The middle column and row stretch. Sampled right up to their
            // ends, linear filtering would pull the border's last texels into
            // the whole stretched run (a corner's colour smeared along an
            // edge); half a texel in, they show only their own. The borders
            // keep their exact texels.
            auto inset = [](float lo, float hi, float drawnLength, float& outLo, float& outHi) {
                outLo = lo;
                outHi = hi;
                // A middle drawn no longer than its texels is not stretched, so it keeps its full
                // range.
                if (drawnLength <= hi - lo)
                    return;
                // Texels 20 to 44 become 20.5 to 43.5.
                if (hi - lo >= 1.0f) {
                    outLo = lo + 0.5f;
                    outHi = hi - 0.5f;
                } else {
                    // Less than one texel wide, the two insets would cross over, so both ends take
                    // the midpoint and the run shows one colour.
                    outLo = outHi = (lo + hi) * 0.5f;
                }
            };
            float midU0, midU1, midTop, midBottom;
            inset(us[1], us[2], (xs[2] - xs[1]) * r.width, midU0, midU1);
            // Rows count downward while ys goes up, so the upper cut vs[2] is the smaller number
            // and goes in as the low end.
            inset(vs[2], vs[1], (ys[2] - ys[1]) * r.height, midTop, midBottom);
            // Borders shrunk to meet (a node smaller than them) would show the
            // middle's first texels along the seam; their inner sides stop
            // half a texel short of it.
            const float shrinkU = kx < 1.0f ? 0.5f : 0.0f, shrinkV = ky < 1.0f ? 0.5f : 0.0f;
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) {
                    // Drops cells without size: a side with no border, or the middle once the
                    // borders have met.
                    if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j])
                        continue;
                    float u0 = us[i], u1 = us[i + 1], vTop = vs[j + 1], vBottom = vs[j];
                    if (i == 1) {
                        u0 = midU0;
                        u1 = midU1;
                    } else if (u1 - u0 > 1.0f) {
                        (i == 0 ? u1 : u0) += i == 0 ? -shrinkU : shrinkU;
                    }
                    // Rows follow the columns' rule with the signs turned. The inner side of the
                    // bottom row is its top, a smaller row number, so it moves by plus half a
                    // texel to get away from the middle; the top row's inner side moves by minus
                    // half.
                    if (j == 1) {
                        vTop = midTop;
                        vBottom = midBottom;
                    } else if (vBottom - vTop > 1.0f) {
                        (j == 0 ? vTop : vBottom) += j == 0 ? shrinkV : -shrinkV;
                    }
                    Quad(f.At(xs[i], ys[j]), f.At(xs[i], ys[j + 1]), f.At(xs[i + 1], ys[j + 1]), f.At(xs[i + 1], ys[j]),
                         u0, vTop, u1, vBottom, color);
                }
            return texture;
        }

        // Every other case stretches the whole sprite over the rectangle, including a sliced image
        // without a sprite.
        Quad(f.At(0, 0), f.At(0, 1), f.At(1, 1), f.At(1, 0), 0.0f, 0.0f, px.x, px.y, color);
        return texture;
    }

    void EmitText(const Text& text, const std::array<Vector3, 4>& corners, const UiDrawItem& item)
    {
        const TextLayoutResult& layout = text.layout();
        if (layout.glyphs.empty())
            return;
        const RectTransform* rt = text.rectTransform();
        const Rect r = rt ? rt->rect() : Rect();
        // Screen pixels per layout unit, right and down from the box's top left.
        const float fallback = item.canvas ? item.canvas->scaleFactor() : 1.0f;
        // Measured from the corners, so it carries the scale and rotation of the node and its
        // parents: a box 200 units wide that covers 300 pixels gives 1.5. A box without width has
        // no edge to measure and takes the canvas scale, so its text can still be drawn.
        const Vector3 right = r.width > 0.0f ? (corners[2] - corners[1]) / r.width : Vector3(fallback, 0.0f, 0.0f);
        const Vector3 down = r.height > 0.0f ? (corners[0] - corners[1]) / r.height : Vector3(0.0f, -fallback, 0.0f);
        const float pxPerUnit = right.magnitude();
        // Written as a negation so that a NaN length is rejected as well.
        if (!(pxPerUnit > 0.0f))
            return;
        // Rasterised in quarter pixels: sizes that differ by less look the same.
        const int size64 = static_cast<int>(std::lround(layout.fontSize * pxPerUnit * 4.0f)) * 16;
        // Font size 40 at 1.5 pixels per unit is 60 pixels, 240 quarters, 3840 here. Text that
        // rounds to nothing or exceeds 512 pixels per em is not drawn.
        if (size64 <= 0 || size64 > 512 * 64)
            return;
        // Directions one pixel long. Glyph bitmaps are already rasterised at screen size, so they
        // are laid out in pixels, while pen positions use the unscaled layout vectors.
        const Vector3 rightPx = right / pxPerUnit;
        const float downLen = down.magnitude();
        const Vector3 downPx = downLen > 0.0f ? down / downLen : Vector3(0.0f, -1.0f, 0.0f);
        // Upright text only; this decides whether pens are rounded to whole pixels.
        const bool axisAligned = rightPx.y == 0.0f && downPx.x == 0.0f;
        const Color tint = text.tint();
        const float alpha = text.rendererAlpha();
        // An outline is the glyphs drawn first in its colour, shifted to eight points around each glyph.
        const float edge = text.outlineWidth() * pxPerUnit;
        // The outline's width is in layout units and was scaled to pixels above, so it grows with
        // the text.
        if (edge > 0.0f) {
            Color o = text.outlineColor();
            // Only the alpha follows the text's tint and fade; the outline keeps its own colour.
            o.a *= alpha * tint.a;
            static constexpr float kRing[8][2] = {{1, 0}, {0.7071f, 0.7071f}, {0, 1}, {-0.7071f, 0.7071f},
                                                  {-1, 0}, {-0.7071f, -0.7071f}, {0, -1}, {0.7071f, -0.7071f}};
            // Every ring point is one edge width away, diagonals included. Each copy emits all the
            // glyphs again, so outlined text costs nine quads a glyph.
            for (const auto& d : kRing)
                EmitGlyphs(layout, corners, right, down, rightPx, downPx, axisAligned, size64,
                           rightPx * (d[0] * edge) + downPx * (d[1] * edge), &o);
        }
        // Drawn last so that the letters lie over their outline.
        EmitGlyphs(layout, corners, right, down, rightPx, downPx, axisAligned, size64, Vector3::zero(), nullptr,
                   tint, alpha);
    }

    // The glyphs of a layout moved by `shift` pixels, each in its run's colour, or all in `only`.
    void EmitGlyphs(const TextLayoutResult& layout, const std::array<Vector3, 4>& corners, Vector3 right, Vector3 down,
                    Vector3 rightPx, Vector3 downPx, bool axisAligned, int size64, Vector3 shift, const Color* only,
                    Color tint = Color::white(), float alpha = 1.0f)
    {
        const FontLibrary& fonts = FontLibrary::Shared();
        for (const GlyphRun& run : layout.runs) {
            // A run whose face is not in the library is skipped, and the rest of the text still
            // appears.
            if (run.face < 0 || run.face >= fonts.FaceCount())
                continue;
            const FontFace& face = fonts.Face(run.face);
            Color c = run.color * tint;
            c.a *= alpha;
            if (only)
                c = *only;
            // Keeps a run that reaches past the glyph list from reading beyond its end.
            const uint32_t end = std::min<uint32_t>(run.firstGlyph + run.glyphCount,
                                                    static_cast<uint32_t>(layout.glyphs.size()));
            for (uint32_t i = run.firstGlyph; i < end; ++i) {
                const PositionedGlyph& g = layout.glyphs[i];
                // This may rasterise the glyph and grow the atlas. Texels already written into
                // vertices stay valid, since they are divided by the atlas side only when drawing.
                const AtlasGlyph* ag = atlas.Get(face, run.face, g.glyphId, size64);
                if (!ag || ag->width == 0)
                    continue;
                // Layout positions run right and down from the box's upper left corner, which is
                // corner 1.
                Vector3 pen = corners[1] + right * g.x + down * g.y + shift;
                if (axisAligned) {
                    // Whole pixels keep small text crisp.
                    pen.x = std::round(pen.x);
                    pen.y = std::round(pen.y);
                }
                // The bitmap starts `left` pixels right of the pen and `top` pixels above the
                // baseline. For upright text with the pen at (100, 50), left 2 and top 20, its
                // upper left corner is (102, 70).
                const Vector3 tl = pen + rightPx * static_cast<float>(ag->left) - downPx * static_cast<float>(ag->top);
                const Vector3 w = rightPx * static_cast<float>(ag->width);
                const Vector3 h = downPx * static_cast<float>(ag->height);
                const Vector3 bl = tl + h;
                Quad({bl.x, bl.y}, {tl.x, tl.y}, {tl.x + w.x, tl.y + w.y}, {bl.x + w.x, bl.y + w.y},
                     static_cast<float>(ag->x), static_cast<float>(ag->y), static_cast<float>(ag->x + ag->width),
                     static_cast<float>(ag->y + ag->height), c);
                // Counts quads, so the copies made for an outline are included.
                ++stats.glyphs;
            }
        }
    }

    // The masks above a node, outermost first. Beyond kMaxMasks nested masks
    // the outer ones still clip by their rectangles (the scissor).
    static void MasksAbove(const GameObject* node, MaskChain& chain, int& depth)
    {
        std::array<const Mask*, kMaxMasks> inner{};
        int n = 0;
        // Starts at the parent, so a mask clips what is below it and not its own node's graphic.
        for (const GameObject* g = node ? node->parent() : nullptr; g; g = g->parent()) {
            const RectTransform* rt = RectTransform::Of(g->transform());
            if (!rt)
                break;
            const UiNodeParts& parts = rt->parts();
            // The nearest masks are met first, so when there are too many it is the outermost that
            // are left out of the stencil.
            if (parts.mask && !parts.mask->IsDestroyed() && parts.mask->IsClipping() && n < kMaxMasks)
                inner[static_cast<size_t>(n++)] = parts.mask;
            // Nothing above a root canvas clips it (as in the draw list and the hit test).
            if (parts.canvas && !parts.canvas->IsDestroyed() && parts.canvas->isRootCanvas())
                break;
        }
        // Unused places must be null, because UseMasks compares whole chains.
        chain.fill(nullptr);
        // The walk went from inner to outer, but BuildStencil needs the outermost first to count
        // upward.
        for (int i = 0; i < n; ++i)
            chain[static_cast<size_t>(i)] = inner[static_cast<size_t>(n - 1 - i)];
        depth = n;
    }

    void UseMasks(const GameObject* node)
    {
        MaskChain chain;
        int depth = 0;
        MasksAbove(node, chain, depth);
        // Neighbours under the same masks share one stencil. Comparing the chain and not just the
        // depth matters: two sibling masks have equal depth but different shapes.
        if (chain == currentMasks)
            return;
        // Set before any geometry of the item is appended, so that its command gets the new depth.
        currentMasks = chain;
        currentDepth = depth;
        Command cmd;
        cmd.kind = Command::Kind::Masks;
        cmd.maskBegin = static_cast<uint32_t>(maskShapes.size());
        for (int i = 0; i < depth; ++i) {
            const Mask* mask = chain[static_cast<size_t>(i)];
            const RectTransform* rt = RectTransform::Of(mask->transform());
            const Graphic* graphic = rt ? rt->parts().graphic : nullptr;
            if (!rt)
                continue;
            const auto first = static_cast<uint32_t>(indices.size());
            unsigned texture = world.textures().white();
            const auto corners = rt->GetWorldCorners();
            // Drawn in white so that the image's own colour and transparency do not alter the
            // shape; only its sprite and geometry count.
            if (const auto* img = dynamic_cast<const Image*>(graphic))
                texture = EmitImage(*img, corners, Color::white());
            else {
                // A mask with any other graphic, or none, clips to its full rectangle.
                const NodeFrame f = FrameOf(corners);
                Quad(f.At(0, 0), f.At(0, 1), f.At(1, 1), f.At(1, 0), 0.0f, 0.0f, 1.0f, 1.0f, Color::white());
            }
            maskShapes.push_back({texture, first, static_cast<uint32_t>(indices.size()) - first});
        }
        cmd.maskEnd = static_cast<uint32_t>(maskShapes.size());
        // A depth of 0 is recorded too: on leaving all masks, this command has an empty range and
        // just clears the stencil.
        cmd.stencil = depth;
        commands.push_back(cmd);
    }

    void Build()
    {
        // Clearing keeps the capacity for the next frame.
        vertices.clear();
        indices.clear();
        commands.clear();
        maskShapes.clear();
        // A frame starts with no masks, so items outside any mask need no mask command until one
        // has been used.
        currentMasks.fill(nullptr);
        currentDepth = 0;
        // Has to come before the first glyph is asked for: a full atlas is emptied here, and doing
        // that later would invalidate texels already used in this frame.
        atlas.BeginFrame();
        UiSystem::Get().BuildDrawList(items);
        for (const UiDrawItem& item : items) {
            // An item carries a graphic or a model; whichever it is supplies the node whose masks
            // apply.
            const Component* owner = item.graphic ? static_cast<const Component*>(item.graphic)
                                                  : static_cast<const Component*>(item.model);
            if (!owner)
                continue;
            UseMasks(owner->gameObject());
            ++stats.items;
            if (item.model) {
                Command cmd;
                cmd.kind = Command::Kind::Model;
                cmd.model = item.model;
                // Opposite corners, sorted by min and max so that a mirrored node still gives a
                // positive size.
                const Vector3& a = item.corners[0];
                const Vector3& b = item.corners[2];
                const Rect own = Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                              std::max(a.y, b.y));
                // The model is kept inside its own node as well as the inherited clip, since its
                // meshes may reach beyond the rectangle.
                cmd.clip = Rect::Intersect(item.clip, own);
                cmd.stencil = currentDepth;
                commands.push_back(cmd);
                continue;
            }
            // Taken after UseMasks, which may add mask shapes to the same index array; earlier,
            // those shapes would be drawn as part of this item.
            const auto first = static_cast<uint32_t>(indices.size());
            if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
                EmitText(*text, item.corners, item);
                Append(kAtlasTexture, first, item.clip);
            } else if (const auto* img = dynamic_cast<const Image*>(item.graphic)) {
                unsigned texture = EmitImage(*img, item.corners, item.color);
                Append(texture, first, item.clip);
            } else {
                // A graphic of any other kind is shown as a rectangle in its colour.
                const NodeFrame f = FrameOf(item.corners);
                Quad(f.At(0, 0), f.At(0, 1), f.At(1, 1), f.At(1, 0), 0.0f, 0.0f, 1.0f, 1.0f, item.color);
                Append(world.textures().white(), first, item.clip);
            }
        }
    }

    // --- drawing it ---

    void Upload()
    {
        // The index buffer binding belongs to the vertex array, so this must be bound before the
        // index uploads below. The vertex buffer binding does not, and is made separately.
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        const size_t vbytes = vertices.size() * sizeof(UiVertex);
        const size_t ibytes = indices.size() * sizeof(uint32_t);
        // New storage only when the frame's geometry outgrows it: making it
        // afresh every frame costs the driver an allocation.
        if (vbytes > vboCapacity) {
            // At least doubling keeps growth rare: from 64000 bytes, a need of 70000 allocates
            // 128000.
            vboCapacity = std::max(vbytes, vboCapacity * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), vertices.data());
        if (ibytes > iboCapacity) {
            iboCapacity = std::max(ibytes, iboCapacity * 2);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(iboCapacity), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), indices.data());
    }

    // Sets everything the quads rely on. It runs at the start of the frame and again after each
    // model, because the world renderer uses its own program and state.
    void UiState()
    {
        glUseProgram(program.id());
        glUniform2f(uScreen, static_cast<float>(width), static_cast<float>(height));
        glUniform1i(uTexture, 0);
        // Alpha never falls below -1, so this turns the shader's discard off; only mask shapes
        // switch it on.
        glUniform1f(uAlphaClip, -1.0f);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(vao);
        // Order alone decides what is on top, so depth is neither tested nor written, and mirrored
        // nodes must not be culled.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        // Alpha has its own factors so that the target's alpha builds up as coverage: half-clear
        // over opaque stays 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_SCISSOR_TEST);
    }

    void Scissor(const Rect& clip)
    {
        // Rounded outward so that partly covered pixels are kept: 10.4 to 20.2 becomes 10 to 21.
        // Limits are held to the screen, and a size is never negative, which GL would reject.
        const int x0 = std::clamp(static_cast<int>(std::floor(clip.xMin())), 0, width);
        const int y0 = std::clamp(static_cast<int>(std::floor(clip.yMin())), 0, height);
        const int x1 = std::clamp(static_cast<int>(std::ceil(clip.xMax())), 0, width);
        const int y1 = std::clamp(static_cast<int>(std::ceil(clip.yMax())), 0, height);
        glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
    }

    void Stencil(int depth)
    {
        if (depth == 0) {
            glDisable(GL_STENCIL_TEST);
            return;
        }
        // A pixel passes only if its count equals the depth, meaning it lies inside every mask
        // above the item. Writing is off, so drawing leaves the counts as they are.
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0x00);
        glStencilFunc(GL_EQUAL, depth, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }

    void DrawGeometry(const Geometry& g)
    {
        const bool text = g.texture == kAtlasTexture;
        glUniform1i(uMode, text ? 1 : 0);
        // Glyph vertices hold texels, so they are scaled by the atlas side as it stands after the
        // whole build: texel 512 in a 1024 atlas is 0.5. Image coordinates are already 0..1.
        const float scale = text ? 1.0f / static_cast<float>(atlas.side()) : 1.0f;
        glUniform2f(uTexelScale, scale, scale);
        glBindTexture(GL_TEXTURE_2D, text ? atlas.texture() : g.texture);
        // With an index buffer bound, the pointer argument is a byte offset into it.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(g.count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(g.first) * sizeof(uint32_t)));
        ++stats.drawCalls;
    }

    void BuildStencil(const Command& cmd)
    {
        // glClear obeys both the scissor and the stencil write mask. Left as the previous command
        // set them, old counts would survive outside its clip or everywhere.
        glDisable(GL_SCISSOR_TEST);
        glStencilMask(0xFF);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        if (cmd.stencil == 0) {
            glDisable(GL_STENCIL_TEST);
            return;
        }
        ++stats.maskBuilds;
        // Shapes may lie anywhere, so the last item's scissor must not cut them.
        Scissor(Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)));
        glEnable(GL_STENCIL_TEST);
        // Mask shapes only mark the stencil and must not show on screen.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        // A mask's shape is where its picture is not (nearly) clear.
        glUniform1f(uAlphaClip, 0.1f);
        for (uint32_t i = cmd.maskBegin; i < cmd.maskEnd; ++i) {
            // Mask i draws only where the count is already i and raises it to i + 1, so a pixel
            // reaches 2 only inside both of the first two masks. Overlapping triangles of one mask
            // cannot count twice, as the test fails after the first.
            glStencilFunc(GL_EQUAL, static_cast<int>(i - cmd.maskBegin), 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
            DrawGeometry(maskShapes[i]);
        }
        // The following quads share this program and colour mask, so both must be put back.
        glUniform1f(uAlphaClip, -1.0f);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }

    void DrawModel(const Command& cmd)
    {
        // Asked for at drawing time; a holder without a model simply draws nothing.
        GameObject* root = cmd.model->model();
        if (!root || cmd.clip.width <= 0.0f || cmd.clip.height <= 0.0f)
            return;
        modelRenderers.clear();
        Gather(*root);
        if (modelRenderers.empty())
            return;
        // The scissor limits the depth clear to the model's area, and depth writing must be on or
        // the clear has no effect. Clearing for each model keeps it from being hidden by depth
        // left from the scene or an earlier model.
        Scissor(cmd.clip);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        Stencil(cmd.stencil);
        // The UI camera: screen pixels across, depth along +z into the screen.
        constexpr float kDepth = 10000.0f;
        // The same pixel mapping as the UI's vertex shader, so a model lands where its node is.
        // Depth from -10000 to 10000 maps to -1..1.
        Matrix4x4 projection;
        projection.Set(0, 0, 2.0f / static_cast<float>(width));
        projection.Set(0, 3, -1.0f);
        projection.Set(1, 1, 2.0f / static_cast<float>(height));
        projection.Set(1, 3, -1.0f);
        projection.Set(2, 2, 1.0f / kDepth);
        SceneLighting light;
        light.hasLight = true;
        light.lightDirection = Vector3(0.35f, -0.6f, 0.7f).normalized();
        light.light = Color(0.6f, 0.6f, 0.6f, 1.0f);
        // The view is the identity because the models' world positions are already screen pixels.
        world.DrawRenderers(modelRenderers, Matrix4x4::identity(), projection, light);
        // Back to the UI's program and buffers (the vertex array keeps them bound).
        UiState();
    }

    void Gather(GameObject& go)
    {
        // An inactive object ends the walk here, so its whole subtree is left out.
        if (!go.activeInHierarchy() || go.IsDestroyed())
            return;
        for (const auto& c : go.components())
            if (auto* r = dynamic_cast<Renderer*>(c.get()))
                if (r->isActiveAndEnabled())
                    modelRenderers.push_back(r);
        for (const auto& child : go.children())
            Gather(*child);
    }

    void Execute()
    {
        if (commands.empty())
            return;
        UiState();
        // The buffers are filled once, before any command, as every command draws from them.
        Upload();
        for (const Command& cmd : commands) {
            switch (cmd.kind) {
            case Command::Kind::Masks:
                BuildStencil(cmd);
                break;
            case Command::Kind::Model:
                DrawModel(cmd);
                break;
            case Command::Kind::Quads:
                Scissor(cmd.clip);
                Stencil(cmd.stencil);
                DrawGeometry(cmd.geometry);
                break;
            }
        }
        // Later passes get these back without clipping, and depth writing must be on again or a
        // later depth clear would do nothing.
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glBindVertexArray(0);
    }
};

// The world renderer is kept by reference and must outlive this object.
UiRenderer::UiRenderer(WorldRenderer& world) : m(std::make_unique<Impl>(world)) {}
// Defined here because the unique_ptr can only delete Impl where the type is complete.
UiRenderer::~UiRenderer() = default;

const UiRenderStats& UiRenderer::stats() const { return m->stats; }
const GlyphAtlas& UiRenderer::atlas() const { return m->atlas; }

bool UiRenderer::Init(std::string& error)
{
    // On failure nothing else has been created, and the reason is left in `error`.
    if (!m->program.Build(kVertexShader, kFragmentShader, error))
        return false;
    m->uScreen = m->program.Uniform("uScreen");
    m->uTexture = m->program.Uniform("uTexture");
    m->uMode = m->program.Uniform("uMode");
    m->uTexelScale = m->program.Uniform("uTexelScale");
    m->uAlphaClip = m->program.Uniform("uAlphaClip");
    glGenVertexArrays(1, &m->vao);
    glGenBuffers(1, &m->vbo);
    glGenBuffers(1, &m->ibo);
    glBindVertexArray(m->vao);
    glBindBuffer(GL_ARRAY_BUFFER, m->vbo);
    // Bound while the vertex array is bound, which makes the array remember it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m->ibo);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    // Each pointer call records the vertex buffer bound at that moment, so the buffer has to be
    // bound first.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised, so a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UiVertex, rgba)));
    glBindVertexArray(0);
    m->atlas.Init();
    return true;
}

void UiRenderer::Draw(int width, int height)
{
    m->stats = {};
    // Both are divided by later, so a window of size 0 counts as one pixel.
    m->width = std::max(width, 1);
    m->height = std::max(height, 1);
    m->Build();
    m->Execute();
}

} // namespace engine
