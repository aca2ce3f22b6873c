#include "engine/render/gl/WorldRenderer.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>

#include <epoxy/gl.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderWorld.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/render/gl/GlProgram.hpp"
#include "engine/render/gl/GlTextures.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {

// Objects that share a mesh, a texture and a shading are drawn in one
// instanced call; each instance's matrices and tint come from a uniform block.
constexpr int kMaxInstances = 112;      // 16 KB, the least GL 3.3 offers, at 144 bytes each
constexpr size_t kInstanceFloats = 36; // model, normal, tint
// A backdrop (the "Backdrop" shader: hills and clouds standing in front of the sky at the far clip) is not
// fogged by distance, which would hide it wholly, but hazed toward the fog colour by this share, so it reads
// as far away and stays in view.
constexpr float kBackdropHaze = 0.35f;

// Lighting and fog are worked out per vertex: the models are flat-shaded
// (faces do not share vertices), so that is exact for them, and it keeps the
// per-pixel work small on software GL.
const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
struct Instance {
    mat4 model;
    mat4 normal;
    vec4 tint;
};
layout(std140) uniform Instances {
    Instance uInstances[112];
};
uniform mat4 uViewProjection;
uniform int uLit;
uniform vec3 uToLight;
uniform vec3 uLight;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uFog;      // start, end, on (1); or a fixed share of the surface kept, -, 2 (a backdrop)
out vec2 vUv;
out vec4 vColor;
out float vKeep;        // how much of the surface shows through the fog
void main() {
    Instance inst = uInstances[gl_InstanceID];
    vec4 world = inst.model * vec4(aPosition, 1.0);
    vec4 c = inst.tint * aColor;
    if (uLit == 1) {
        float lambert = max(dot(normalize(mat3(inst.normal) * aNormal), uToLight), 0.0);
        c.rgb *= uAmbient + uLight * lambert;
    }
    vColor = c;
    vKeep = 1.0;
    if (uFog.z > 1.5)
        vKeep = uFog.x;
    else if (uFog.z > 0.5)
        vKeep = clamp((uFog.y - distance(world.xyz, uEye)) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// Has no #version line of its own: WorldProgram::Build puts that, and TEXTURED where wanted, in
// front. Fog changes only the colour, not alpha. With fog from 100 to 300, a vertex 250 away gets
// vKeep (300 - 250) / 200 = 0.25, so a quarter of its own colour remains.
const char* kFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
in float vKeep;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
#ifdef TEXTURED
    c *= texture(uTexture, vUv);
#endif
    fragColor = vec4(mix(uFogColor, c.rgb, vKeep), c.a);
}
)";

// The layout of the vertex buffer, 36 bytes a vertex. The attribute pointers in Impl::Create and
// the locations in the vertex shader must follow any change made here.
struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    uint8_t color[4];
};

// Clamps, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and values above 1 stay at 255
// instead of wrapping.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// A submesh's stretch of the shared index buffer, counted in indices, not bytes or triangles.
struct SubRange {
    uint32_t first = 0;
    uint32_t count = 0;
};

// One mesh as the GPU holds it.
struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    // Bytes of storage the buffers have now, which can be more than the latest upload filled.
    size_t vboCapacity = 0;
    size_t iboCapacity = 0;
    uint32_t version = 0;
    bool uploaded = false;
    bool translucentVertices = false;
    std::vector<SubRange> subs;
    // Weak, so that the cache does not keep a mesh alive after its last user lets go.
    std::weak_ptr<const Mesh> owner;
    uint64_t lastFrame = 0;
};

// The CPU mesh is kept beside its GPU copy so that each bake writes into the same Mesh object.
struct SkinnedEntry {
    Mesh baked;
    GpuMesh gpu;
};

struct DrawCall {
    const GpuMesh* mesh = nullptr;
    SubRange range;
    GLuint texture = 0;
    bool lit = true;
    bool backdrop = false;
    Color tint;
    const Transform* transform = nullptr;
    float depth = 0.0f;
};

// Draws that can share one instanced call: the same mesh range, texture and
// shading (tints differ per instance).
bool SameBatch(const DrawCall& a, const DrawCall& b)
{
    return a.mesh == b.mesh && a.range.first == b.range.first && a.range.count == b.range.count &&
           a.texture == b.texture && a.lit == b.lit && a.backdrop == b.backdrop;
}

bool BatchOrder(const DrawCall& a, const DrawCall& b)
{
    if (a.mesh != b.mesh)
        return a.mesh < b.mesh;
    if (a.range.first != b.range.first)
        return a.range.first < b.range.first;
    if (a.texture != b.texture)
        return a.texture < b.texture;
    if (a.lit != b.lit)
        return a.lit < b.lit;
    return a.backdrop < b.backdrop;
}

// One build of the 3D shader and where its uniforms are.
struct WorldProgram {
    GlProgram program;
    int uViewProjection = -1, uTexture = -1, uLit = -1, uToLight = -1, uLight = -1, uAmbient = -1,
        uEye = -1, uFog = -1, uFogColor = -1;
    // What uFog holds now: the pass's fog, or the backdrop's haze.
    mutable bool hazed = false;

    // Compiles one of the two builds and looks up its uniforms. On failure it returns false with
    // the reason in `error`. GL reports -1 for a uniform a build does not use, and setting
    // location -1 does nothing, so both builds can share SetPass.
    bool Build(bool textured, std::string& error)
    {
        const std::string head = std::string("#version 330 core\n") + (textured ? "#define TEXTURED\n" : "");
        if (!program.Build((head + kVertexShader).c_str(), (head + kFragmentShader).c_str(), error))
            return false;
        const GlProgram& p = program;
        const GLuint block = glGetUniformBlockIndex(p.id(), "Instances");
        if (block == GL_INVALID_INDEX) {
            error = "the 3D shader has no instance block";
            return false;
        }
        // Binding point 0 is the one Issue attaches each batch's slice of the instance buffer to.
        glUniformBlockBinding(p.id(), block, 0);
        uViewProjection = p.Uniform("uViewProjection");
        uTexture = p.Uniform("uTexture");
        uLit = p.Uniform("uLit");
        uToLight = p.Uniform("uToLight");
        uLight = p.Uniform("uLight");
        uAmbient = p.Uniform("uAmbient");
        uEye = p.Uniform("uEye");
        uFog = p.Uniform("uFog");
        uFogColor = p.Uniform("uFogColor");
        return true;
    }

    // Distance fog for ordinary draws, the fixed haze for a backdrop (only when the pass has fog).
    void SetFogFor(const SceneLighting& lighting, bool backdrop) const
    {
        const bool haze = backdrop && lighting.fog;
        if (haze == hazed)
            return;
        hazed = haze;
        if (haze)
            glUniform3f(uFog, 1.0f - kBackdropHaze, 0.0f, 2.0f);
        else
            glUniform3f(uFog, lighting.fogStart, lighting.fogEnd, lighting.fog ? 1.0f : 0.0f);
    }

    // What stays the same over one pass.
    void SetPass(const SceneLighting& lighting, const Matrix4x4& viewProjection) const
    {
        glUseProgram(program.id());
        glUniform1i(uTexture, 0);
        const Vector3 toLight = (Vector3::zero() - lighting.lightDirection).normalized();
        glUniform3f(uToLight, toLight.x, toLight.y, toLight.z);
        // Without a sun every surface shows its own colour.
        const Color light = lighting.hasLight ? lighting.light : Color::black();
        const Color ambient = lighting.hasLight ? lighting.ambient : Color::white();
        glUniform3f(uLight, light.r, light.g, light.b);
        glUniform3f(uAmbient, ambient.r, ambient.g, ambient.b);
        glUniform3f(uEye, lighting.eye.x, lighting.eye.y, lighting.eye.z);
        glUniform3f(uFog, lighting.fogStart, lighting.fogEnd, lighting.fog ? 1.0f : 0.0f);
        hazed = false;
        glUniform3f(uFogColor, lighting.fogColor.r, lighting.fogColor.g, lighting.fogColor.b);
        glUniformMatrix4fv(uViewProjection, 1, GL_FALSE, viewProjection.m);
    }
};

// A run of neighbouring draws in the opaque or translucent list. `first` points into that list, so
// the list must not change between Plan and the last Issue.
struct Batch {
    const DrawCall* first = nullptr;
    int count = 0;
    size_t offset = 0; // floats into the instance data
};

} // namespace

struct WorldRenderer::Impl {
    // Untextured surfaces (most of the game's) skip the texture fetch.
    WorldProgram plain;
    WorldProgram textured;
    // The program in use during a pass, so that Issue switches only when it has to.
    const WorldProgram* current = nullptr;
    GlTextures textures;
    GLuint instanceBuffer = 0;
    size_t instanceCapacity = 0;
    size_t instanceCursor = 0; // bytes of the instance buffer this frame has used
    // In bytes; a starting value that Init replaces with the driver's own.
    GLint uboAlignment = 256;
    // This and the other lists are cleared rather than remade, so they keep their storage from one
    // pass to the next.
    std::vector<float> instanceData;
    std::vector<Batch> batches;
    // The six planes of the view volume (normals inward, normalised).
    std::array<Vector4, 6> planes;
    // Draw calls hold pointers to these values. An unordered_map keeps its elements in place when
    // it grows, so adding a mesh in mid-pass is fine; erasing one is not, which is why Sweep runs
    // only after the scene is drawn.
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<const SkinnedMeshRenderer*, SkinnedEntry> skinned;
    std::vector<Vertex> vertexScratch;
    std::vector<uint32_t> indexScratch;
    std::vector<DrawCall> opaque;
    std::vector<DrawCall> translucent;
    std::vector<Renderer*> gathered;
    uint64_t frame = 0;
    WorldRenderStats stats;

    ~Impl()
    {
        if (instanceBuffer)
            glDeleteBuffers(1, &instanceBuffer);
        for (auto& [mesh, gpu] : meshes)
            Free(gpu);
        for (auto& [r, entry] : skinned)
            Free(entry.gpu);
    }

    static void Free(GpuMesh& g)
    {
        if (g.vao)
            glDeleteVertexArrays(1, &g.vao);
        if (g.vbo)
            glDeleteBuffers(1, &g.vbo);
        if (g.ibo)
            glDeleteBuffers(1, &g.ibo);
        // Zeroes the names as well, so a second Free does nothing and a later Upload creates new
        // buffers.
        g = GpuMesh{};
    }

    static void Create(GpuMesh& g)
    {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        // The index buffer binding is part of the vertex array's state, so it must be made while
        // the vertex array is bound. It then comes back with each glBindVertexArray.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(3);
        // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
        glBindVertexArray(0);
    }

    // Sends the mesh to its buffers; `stream` for data that changes every frame.
    void Upload(const Mesh& mesh, GpuMesh& g, bool stream)
    {
        if (!g.vao)
            Create(g);
        const auto& pos = mesh.vertices();
        const auto& nrm = mesh.normals();
        const auto& uv = mesh.uv();
        const auto& col = mesh.colors();
        vertexScratch.resize(pos.size());
        g.translucentVertices = false;
        for (size_t i = 0; i < pos.size(); ++i) {
            Vertex& v = vertexScratch[i];
            v.position[0] = pos[i].x;
            v.position[1] = pos[i].y;
            v.position[2] = pos[i].z;
            // An attribute list whose length differs from the positions is ignored as a whole:
            // normals then point up, uvs are zero and colours are white.
            Vector3 n = nrm.size() == pos.size() ? nrm[i] : Vector3(0.0f, 1.0f, 0.0f);
            v.normal[0] = n.x;
            v.normal[1] = n.y;
            v.normal[2] = n.z;
            Vector2 t = uv.size() == pos.size() ? uv[i] : Vector2();
            // Pictures are stored top row first; uv (0, 0) is the picture's lower left.
            v.uv[0] = t.x;
            v.uv[1] = 1.0f - t.y;
            Color c = col.size() == pos.size() ? col[i] : Color::white();
            v.color[0] = ToByte(c.r);
            v.color[1] = ToByte(c.g);
            v.color[2] = ToByte(c.b);
            v.color[3] = ToByte(c.a);
            // Tested after rounding, so an alpha of 0.999 becomes 255 and still counts as opaque,
            // while 0.998 becomes 254. One such vertex sends the whole mesh to the translucent
            // list.
            if (v.color[3] < 255)
                g.translucentVertices = true;
        }
        indexScratch.clear();
        g.subs.resize(static_cast<size_t>(mesh.subMeshCount()));
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            const auto& tris = mesh.triangles(s);
            // All submeshes share one index buffer. Two with 30 and 12 indices become the ranges
            // {0, 30} and {30, 12}.
            g.subs[static_cast<size_t>(s)] = {static_cast<uint32_t>(indexScratch.size()), static_cast<uint32_t>(tris.size())};
            indexScratch.insert(indexScratch.end(), tris.begin(), tris.end());
        }
        const GLenum usage = stream ? GL_STREAM_DRAW : GL_STATIC_DRAW;
        const size_t vbytes = vertexScratch.size() * sizeof(Vertex);
        const size_t ibytes = indexScratch.size() * sizeof(uint32_t);
        // Must come before the index upload, since GL_ELEMENT_ARRAY_BUFFER refers to the buffer of
        // whichever vertex array is bound.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        // Streamed data goes into the storage it has while it fits (new
        // storage every frame would cost the driver an allocation).
        if (vbytes > g.vboCapacity || !stream) {
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbytes), vertexScratch.data(), usage);
            g.vboCapacity = vbytes;
        } else {
            // When the new data is shorter, old bytes remain behind it; they are not drawn,
            // because the ranges in `subs` were rebuilt above.
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), vertexScratch.data());
        }
        if (ibytes > g.iboCapacity || !stream) {
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ibytes), indexScratch.data(), usage);
            g.iboCapacity = ibytes;
        } else {
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), indexScratch.data());
        }
        glBindVertexArray(0);
        g.version = mesh.version();
        g.uploaded = true;
        ++stats.meshUploads;
    }

    // Returns the cached GPU copy, sending the mesh first if it is new, its version has moved on
    // or its address now belongs to another mesh. `mesh` must not be null.
    const GpuMesh* ForFilter(const std::shared_ptr<Mesh>& mesh)
    {
        GpuMesh& g = meshes[mesh.get()];
        // A freed mesh's address can come back as another mesh: the weak owner tells them apart.
        if (!g.uploaded || g.owner.expired() || g.version != mesh->version()) {
            const bool edited = g.uploaded && !g.owner.expired();
            g.owner = mesh;
            // An edit counts as streaming only if the mesh was also drawn in this frame or the
            // last. In frame 10, a mesh last drawn in frame 9 reuses its storage, while one last
            // drawn in frame 8 gets static storage again.
            Upload(*mesh, g, edited && g.lastFrame + 1 >= frame);
        }
        g.lastFrame = frame;
        return &g;
    }

    // Bakes and uploads on each call, so a renderer drawn in two passes of a frame is sent twice.
    // That also makes the raw pointer a sufficient key: a new renderer at an old address
    // overwrites what was there. Null means that there is nothing to draw.
    const GpuMesh* ForSkinned(const SkinnedMeshRenderer& r)
    {
        SkinnedEntry& e = skinned[&r];
        if (!r.BakeMesh(e.baked))
            return nullptr;
        Upload(e.baked, e.gpu, true);
        e.gpu.lastFrame = frame;
        return &e.gpu;
    }

    // GPU copies of meshes nobody drew for a while go (every few seconds).
    void Sweep()
    {
        if (frame % 256 != 0)
            return;
        for (auto it = meshes.begin(); it != meshes.end();) {
            // Checked every 256 frames. At frame 512 a mesh last drawn in frame 255 goes (511 <
            // 512), but one last drawn in frame 256 stays until the check at frame 768.
            if (it->second.owner.expired() || it->second.lastFrame + 256 < frame) {
                Free(it->second);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = skinned.begin(); it != skinned.end();) {
            if (it->second.gpu.lastFrame + 256 < frame) {
                Free(it->second.gpu);
                it = skinned.erase(it);
            } else {
                ++it;
            }
        }
    }

    static bool Translucent(const Material* m, const GpuMesh& g)
    {
        if (g.translucentVertices)
            return true;
        if (!m)
            return false;
        // The shader names matter here as well as in Shade: they make a surface blend even when
        // its colour is fully opaque.
        return m->color().a < 0.999f || m->shader() == "Shadow" || m->shader() == "Transparent";
    }

    // Takes the planes straight from the rows of the view-projection matrix. A point is inside
    // when -w <= x <= w, and likewise for y and z, so row 3 plus or minus each other row gives a
    // plane that is positive inside.
    void SetFrustum(const Matrix4x4& vp)
    {
        auto row = [&](int r) { return Vector4(vp.Get(r, 0), vp.Get(r, 1), vp.Get(r, 2), vp.Get(r, 3)); };
        const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        const Vector4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
        for (size_t i = 0; i < 6; ++i) {
            const float len = Vector3(raw[i].x, raw[i].y, raw[i].z).magnitude();
            // Dividing by the normal's length turns the plane's value into a true distance, which
            // Visible compares with a radius. A plane without a normal becomes (0, 0, 0, 1), which
            // rejects nothing.
            planes[i] = len > 0.0f ? raw[i] * (1.0f / len) : Vector4(0, 0, 0, 1);
        }
    }

    // False when the box's bounding sphere is wholly outside the view.
    bool Visible(const Bounds& b) const
    {
        // With extents (3, 4, 0) the radius is 5, so the box is dropped only when its centre lies
        // more than 5 behind some plane. Boxes near a corner of the view may pass although they
        // cannot be seen.
        const float radius = b.extents.magnitude();
        for (const Vector4& p : planes)
            if (p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w < -radius)
                return false;
        return true;
    }

    // Culls first, so that hidden skinned meshes are neither baked nor uploaded. Each non-empty
    // submesh then becomes one draw call; a renderer of a type other than the two tested here adds
    // none.
    void Collect(Renderer* r, const Matrix4x4& view)
    {
        if (!Visible(r->bounds()))
            return;
        const GpuMesh* g = nullptr;
        if (const auto* mr = dynamic_cast<const MeshRenderer*>(r)) {
            const MeshFilter* filter = mr->GetComponent<MeshFilter>();
            if (!filter || !filter->sharedMesh())
                return;
            g = ForFilter(filter->sharedMesh());
        } else if (const auto* sr = dynamic_cast<const SkinnedMeshRenderer*>(r)) {
            g = ForSkinned(*sr);
        }
        if (!g)
            return;
        const auto& materials = r->sharedMaterials();
        for (size_t s = 0; s < g->subs.size(); ++s) {
            if (g->subs[s].count == 0)
                continue;
            const Material* mat = nullptr;
            if (!materials.empty())
                mat = materials[std::min(s, materials.size() - 1)].get();
            DrawCall d;
            d.mesh = g;
            d.range = g->subs[s];
            Shade(mat, d);
            d.transform = r->transform();
            if (Translucent(mat, *g)) {
                // Only translucent draws need a depth. It is taken at the centre of the bounds, so
                // all submeshes of a renderer share it.
                d.depth = view.MultiplyPoint3x4(r->bounds().center).z;
                translucent.push_back(d);
            } else {
                opaque.push_back(d);
            }
        }
    }

    // Appends the instance matrices of draws [begin, end) to the frame's
    // instance data at an offset a uniform block may start at; returns it.
    size_t AddInstances(const DrawCall* begin, const DrawCall* end)
    {
        // The alignment converted to floats: 256 bytes are 64 floats. After a batch of two
        // instances (72 floats), zeros fill up to 128, where the next batch starts.
        const size_t align = static_cast<size_t>(uboAlignment) / sizeof(float);
        while (instanceData.size() % align)
            instanceData.push_back(0.0f);
        const size_t offset = instanceData.size();
        for (const DrawCall* d = begin; d != end; ++d) {
            const Matrix4x4& model = d->transform->localToWorldMatrix();
            // Normals by the inverse transpose, so stretched models keep their shading.
            const Matrix4x4 normal = model.inverse().transpose();
            instanceData.insert(instanceData.end(), model.m, model.m + 16);
            instanceData.insert(instanceData.end(), normal.m, normal.m + 16);
            const float tint[4] = {d->tint.r, d->tint.g, d->tint.b, d->tint.a};
            instanceData.insert(instanceData.end(), tint, tint + 4);
        }
        return offset;
    }

    // Cuts the opaque list (sorted by mesh and material) into runs that share
    // both, and makes every translucent draw a run of its own, back to front;
    // then sends every run's matrices in one piece of the instance buffer.
    // Each pass of a frame (the scene, then each UI model) writes after the
    // one before, so no write waits for draws already sent.
    void Plan()
    {
        batches.clear();
        instanceData.clear();
        for (size_t i = 0; i < opaque.size();) {
            size_t j = i + 1;
            // Runs stop at the size of the shader's array, so 250 equal draws become batches of
            // 112, 112 and 26.
            while (j < opaque.size() && j - i < static_cast<size_t>(kMaxInstances) && SameBatch(opaque[i], opaque[j]))
                ++j;
            batches.push_back({&opaque[i], static_cast<int>(j - i), AddInstances(&opaque[i], &opaque[i] + (j - i))});
            i = j;
        }
        for (const DrawCall& d : translucent)
            batches.push_back({&d, 1, AddInstances(&d, &d + 1)});
        const size_t bytes = instanceData.size() * sizeof(float);
        const auto align = static_cast<size_t>(uboAlignment);
        // Rounds the cursor up to the alignment: with 256, a cursor of 300 gives 512. Batch
        // offsets are aligned relative to this start, so the start must be aligned too.
        size_t start = (instanceCursor + align - 1) / align * align;
        glBindBuffer(GL_UNIFORM_BUFFER, instanceBuffer);
        // Storage is made only when it must grow: re-making it every frame
        // costs the driver an allocation.
        if (start + bytes > instanceCapacity) {
            // At least doubles, so growth becomes rare. With 4096 bytes of storage, 1440 bytes at
            // 3840 need 5280, and the buffer becomes 8192. Draws issued earlier in the frame still
            // read the old storage, so its contents need not be copied.
            instanceCapacity = std::max(start + bytes, instanceCapacity * 2);
            glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_UNIFORM_BUFFER, static_cast<GLintptr>(start), static_cast<GLsizeiptr>(bytes),
                        instanceData.data());
        for (Batch& b : batches)
            b.offset += start / sizeof(float);
        instanceCursor = start + bytes;
    }

    // The texture, shading and tint a material asks for.
    void Shade(const Material* mat, DrawCall& d)
    {
        d.texture = textures.white();
        d.lit = true;
        d.tint = mat ? mat->color() : Color::white();
        if (!mat)
            return;
        if (mat->shader() == "Shadow") {
            d.texture = textures.blob();
            d.lit = false;
        } else {
            d.texture = textures.ForAsset(mat->texturePath());
            d.lit = mat->shader() != "Unlit";
            d.backdrop = mat->shader() == "Backdrop";
        }
    }

    void Issue(const Batch& b, const SceneLighting& lighting)
    {
        const DrawCall& d = *b.first;
        const WorldProgram* program = d.texture == textures.white() ? &plain : &textured;
        if (program != current) {
            glUseProgram(program->program.id());
            current = program;
        }
        program->SetFogFor(lighting, d.backdrop);
        glUniform1i(program->uLit, d.lit ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, d.texture);
        glBindBufferRange(GL_UNIFORM_BUFFER, 0, instanceBuffer, static_cast<GLintptr>(b.offset * sizeof(float)),
                          static_cast<GLsizeiptr>(static_cast<size_t>(b.count) * kInstanceFloats * sizeof(float)));
        glBindVertexArray(d.mesh->vao);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(d.range.count), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<uintptr_t>(d.range.first) * sizeof(uint32_t)),
                                b.count);
        ++stats.drawCalls;
    }

    void DrawList(const std::vector<Renderer*>& list, const Matrix4x4& view, const Matrix4x4& projection,
                  const SceneLighting& lighting)
    {
        const Matrix4x4 vp = projection * view;
        opaque.clear();
        translucent.clear();
        SetFrustum(vp);
        for (Renderer* r : list)
            Collect(r, view);
        std::sort(opaque.begin(), opaque.end(), BatchOrder);
        std::sort(translucent.begin(), translucent.end(),
                  [](const auto& a, const auto& b) { return a.depth > b.depth; });
        Plan();

        glActiveTexture(GL_TEXTURE0);
        textured.SetPass(lighting, vp);
        plain.SetPass(lighting, vp);
        current = &plain;
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        // Front faces wind clockwise, and the left-handed view keeps that on screen.
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        const size_t opaqueBatches = batches.size() - translucent.size();
        for (size_t i = 0; i < opaqueBatches; ++i)
            Issue(batches[i], lighting);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (size_t i = opaqueBatches; i < batches.size(); ++i)
            Issue(batches[i], lighting);
        glDepthMask(GL_TRUE);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(0);
    }
};

WorldRenderer::WorldRenderer() : m(std::make_unique<Impl>()) {}
WorldRenderer::~WorldRenderer() = default;

GlTextures& WorldRenderer::textures() { return m->textures; }
const WorldRenderStats& WorldRenderer::stats() const { return m->stats; }

bool WorldRenderer::Init(std::string& error)
{
    if (!m->plain.Build(false, error) || !m->textured.Build(true, error))
        return false;
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &m->uboAlignment);
    // AddInstances divides the alignment by the size of a float and takes a remainder by the
    // result, so anything under 4 would mean a division by zero.
    if (m->uboAlignment < static_cast<GLint>(sizeof(float)))
        m->uboAlignment = 256;
    // Only the name is made here; the first Plan with data gives the buffer its storage.
    glGenBuffers(1, &m->instanceBuffer);
    m->textures.Init();
    return true;
}

bool WorldRenderer::IsUnderUi(const Renderer& renderer)
{
    // Starts at the renderer's own transform, so a RectTransform on the object itself counts as
    // well.
    for (const Transform* t = renderer.transform(); t; t = t->parent())
        if (RectTransform::Of(t))
            return true;
    return false;
}

// With no main light, hasLight stays false and SetPass shows surfaces unshaded. Fog stays off and
// the eye keeps its default until the caller fills them in.
SceneLighting WorldRenderer::SunLighting()
{
    SceneLighting l;
    if (const Light* sun = Light::main()) {
        l.hasLight = true;
        l.lightDirection = sun->direction();
        l.light = sun->color() * sun->intensity();
    }
    return l;
}

void WorldRenderer::DrawScene(int width, int height)
{
    // Advanced before anything is drawn, since uploads and Sweep compare against this number.
    // Resetting the cursor below lets the frame write from the start of the instance buffer again.
    ++m->frame;
    m->stats = {};
    m->instanceCursor = 0;
    RenderWorld& world = RenderWorld::Current();
    Camera* camera = Camera::main();
    // Without a main camera the first enabled one is used. If there is none either, the frame is
    // only cleared, to a dark grey.
    if (!camera) {
        for (Camera* c : world.cameras())
            if (c->isActiveAndEnabled()) {
                camera = c;
                break;
            }
    }
    glViewport(0, 0, width, height);
    // glClear obeys the scissor box and the depth and stencil masks, so state left over from other
    // drawing would otherwise leave parts uncleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    const Color clear = camera ? camera->clearColor() : Color(0.08f, 0.08f, 0.1f, 1.0f);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (camera) {
        m->gathered.clear();
        for (Renderer* r : world.renderers())
            if (r->isActiveAndEnabled() && !IsUnderUi(*r))
                m->gathered.push_back(r);
        SceneLighting lighting = SunLighting();
        lighting.fog = camera->fogEnabled();
        lighting.fogStart = camera->fogStart();
        lighting.fogEnd = camera->fogEnd();
        lighting.fogColor = camera->fogColor();
        lighting.eye = camera->transform()->position();
        m->DrawList(m->gathered, camera->worldToCameraMatrix(), camera->projectionMatrix(), lighting);
    }
    m->Sweep();
    m->stats.meshesOnGpu = static_cast<int>(m->meshes.size() + m->skinned.size());
}

// Adds a pass to the current frame, writing its instances after those already in the buffer.
// Nothing is filtered by enabled state or UI parent here, and frame number, statistics and cursor
// are not reset.
void WorldRenderer::DrawRenderers(const std::vector<Renderer*>& renderers, const Matrix4x4& view,
                                  const Matrix4x4& projection, const SceneLighting& lighting)
{
    m->DrawList(renderers, view, projection, lighting);
}

} // namespace engine
