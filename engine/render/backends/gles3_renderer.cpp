/*
 * Draws a prepared frame with GLES 3 and can read the finished picture back for a screenshot. Init
 * links the programs, then looks up uniforms, makes buffers and textures and picks a sample count;
 * rendering relies on all of these. A frame first draws its offscreen views, then the main view
 * and the UI that shows those views as images, and last copies the resolved picture to the window.
 * The passes share GL state: each pass counts on the blend, depth and texture-unit settings the
 * one before it leaves. Geometry stays on the GPU between frames, keyed by mesh id or by slot.
 */
#include "engine/render/backends/gles3_renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/backends/gl.h"
#include "engine/render/backends/gles3_programs.h"
#include "engine/render/backends/gles3_shaders.h"
#include "engine/render/backends/gles3_target.h"
#include "engine/render/quality_tier.h"
#include "engine/render/text_atlas.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace engine::gfx {
namespace {

// Clamping comes first so the rounded result fits a byte: 0.5 gives 127.5 and rounds to 128, and
// 1.7 gives 255.
unsigned char ToByte(float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// ---- Small GL helpers -------------------------------------------------------------------------
void InstanceAttrib(GLuint loc, int comps, int strideBytes, size_t offsetBytes) {
    glEnableVertexAttribArray(loc);
    // The pointer argument is a byte offset into whatever buffer is bound to GL_ARRAY_BUFFER at
    // this moment, so the caller binds the right buffer and VAO first.
    glVertexAttribPointer(loc, comps, GL_FLOAT, GL_FALSE, strideBytes, reinterpret_cast<const void*>(offsetBytes));
    // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
    glVertexAttribDivisor(loc, 1);
}

// Fills a stream buffer with this frame's data (orphaning the old store).
void Upload(GLuint buffer, const void* data, size_t bytes, size_t& capacity) {
    // The buffer is still bound on return, and callers that set attribute pointers next depend on
    // that.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes > capacity) {
        // Growth at least doubles, so a slowly growing stream seldom resizes: with a capacity of
        // 1000, a request for 1200 gives 2000 and one for 5000 gives 5000.
        capacity = std::max(bytes, capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity), nullptr, GL_DYNAMIC_DRAW);
    } else {
        // Asking for the same size with no data lets the driver hand out fresh storage while draws
        // already queued keep the old contents, so the write below need not wait for them.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
}

void SetColor3(GLint loc, Color c) { glUniform3f(loc, c.r, c.g, c.b); }


// ---- Instance layouts -------------------------------------------------------------------------
struct UiInstance {
    // Six groups of four floats, 96 bytes without gaps. DrawUi points attributes 0 to 5 at them in
    // steps of 16 bytes, so the order of the fields is the order of the shader locations.
    float rect[4];
    float shape[4];
    float color[4];
    float uv[4];
    float extra[4];
    float outlineColor[4];
};

void FillUiInstance(const UiItem& it, UiInstance& o) {
    o.rect[0] = it.center.x;
    o.rect[1] = it.center.y;
    o.rect[2] = it.half.x;
    o.rect[3] = it.half.y;
    o.shape[0] = it.radius;
    o.shape[1] = it.rotation;
    o.shape[2] = it.softness;
    o.shape[3] = it.ring;
    o.color[0] = it.color.r;
    o.color[1] = it.color.g;
    o.color[2] = it.color.b;
    o.color[3] = it.color.a;
    // A triangle has no texture coordinates, so its first two corners travel in their place; the
    // third always goes into `extra`, whatever the kind.
    if (it.kind == UiKind::Triangle) {
        o.uv[0] = it.p0.x;
        o.uv[1] = it.p0.y;
        o.uv[2] = it.p1.x;
        o.uv[3] = it.p1.y;
    } else {
        o.uv[0] = it.uv.x;
        o.uv[1] = it.uv.y;
        o.uv[2] = it.uv.z;
        o.uv[3] = it.uv.w;
    }
    o.extra[0] = it.p2.x;
    o.extra[1] = it.p2.y;
    // The attributes are all floats, so the kind is sent as a small whole number in a float.
    o.extra[2] = float(int(it.kind));
    o.extra[3] = it.outline;
    o.outlineColor[0] = it.outlineColor.r;
    o.outlineColor[1] = it.outlineColor.g;
    o.outlineColor[2] = it.outlineColor.b;
    o.outlineColor[3] = it.outlineColor.a;
}

struct GpuMesh {
    // Zero means not made yet; MeshFor creates the three names together.
    GLuint vao = 0, vbo = 0, ebo = 0;
    // The counts of the geometry last uploaded, which MeshFor compares to notice a mesh that
    // changed.
    size_t vertexCount = 0, indexCount = 0;
    // The frame that last asked for this mesh; EvictMeshes measures its age from here.
    int64_t lastFrame = 0;
    Vec3 min, max;
};

constexpr int kMeshStride = sizeof(MeshInstance);
constexpr int kUiStride = sizeof(UiInstance);

// A mesh's vertices on the bound vertex buffer: position, normal, colour (40 bytes).
void MeshVertexLayout() {
    // The 40 bytes are ten floats: position at 0, normal at 12, colour at 24. Colour sits at
    // location 11 because the instance attributes take 2 to 10.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 40, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 40, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(11);
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, 40, reinterpret_cast<void*>(24));
}

// MeshInstances on the bound buffer from byte `base`: model, normal matrix, colour, emissive.
void MeshInstanceLayout(size_t base) {
    // A matrix attribute fills one location per column: the model takes 2 to 5 at bytes 0, 16, 32
    // and 48, the normal matrix 6 to 8 at 64, 76 and 88. Colour follows at 100 and emissive at
    // 116, so these offsets must change together with MeshInstance.
    for (int c = 0; c < 4; ++c) InstanceAttrib(GLuint(2 + c), 4, kMeshStride, base + size_t(c) * 16);
    for (int c = 0; c < 3; ++c) InstanceAttrib(GLuint(6 + c), 3, kMeshStride, base + 64 + size_t(c) * 12);
    InstanceAttrib(9, 4, kMeshStride, base + 100);
    InstanceAttrib(10, 4, kMeshStride, base + 116);
}

}  // namespace

// ---- The renderer ---------------------------------------------------------------------------------
struct Gles3Renderer::Impl {
    // Points at the owning renderer's stats_ and is set in its constructor; the drawing methods
    // dereference it without a check.
    RenderStats* stats = nullptr;
    int maxSamples = 0;
    QualityTier tier;
    // Counts Render calls; mesh eviction measures age in these, not in seconds.
    int64_t frameNo = 0;
    int programsFromCache = 0;
    double programMs = 0;  // the last Init's compiling or loading of the programs

    GLuint meshProg = 0, lineProg = 0, particleProg = 0, skyProg = 0, spriteProg = 0, uiProg = 0;
    GLuint presentProg = 0;
    // GL silently ignores a uniform call on location -1, so a uniform the compiler dropped needs
    // no check at the call.
    GLint presentFrame = -1, presentCorner = -1;
    struct {
        GLint viewProj, toLight, lightColor, ambSky, ambGround, eye;
    } meshU{};
    GLint lineViewProj = -1;
    GLint particleViewProj = -1, particleRight = -1, particleUp = -1, particlePull = -1, particleFalloff = -1;
    GLint skyTop = -1, skyHorizon = -1, skyBottom = -1;
    GLint spriteViewProj = -1;
    GLint uiScreen = -1, uiFont = -1, uiImage = -1;

    // Has no attributes enabled: the sky and the final copy draw three vertices without reading a
    // buffer.
    GLuint emptyVao = 0;
    GLuint meshInstVbo = 0, lineVao = 0, lineVbo = 0;
    GLuint particleVao = 0, particleVbo = 0, spriteVao = 0, spriteVbo = 0, uiVao = 0, uiVbo = 0;
    // Bytes allocated for the stream buffers, kept by Upload. Each belongs to one buffer; passing
    // it with another would make Upload write past the end of the store or reallocate needlessly.
    size_t meshInstCap = 0, lineCap = 0, particleCap = 0, spriteCap = 0, uiCap = 0;
    GLuint fontTex = 0, whiteTex = 0;

    Target main;
    int failedW = 0, failedH = 0;  // the size the driver last refused (logged once)
    Placement placement;           // where the last frame went on the window
    std::vector<Target> offscreen;
    std::unordered_map<uint64_t, GpuMesh> meshes;

    // The frame's merged meshes, by slot.
    struct MergedGpu {
        GLuint vao = 0, vbo = 0, ebo = 0, inst = 0;
        // The allocated size, with its spare room, from the last full upload of a mesh that is not
        // streamed.
        size_t vertexBytes = 0, indexBytes = 0;
        uint64_t revision = 0;  // of the mesh last uploaded here
    };
    std::vector<MergedGpu> merged;

    // Scratch, kept to avoid allocating per frame.
    std::vector<UiInstance> uiInst;

    // Only counts; the GL draw call stands beside each use.
    void Draw() { ++stats->drawCalls; }

    // Every program, in the order the cache file keeps them.
    std::vector<ProgramSlot> Programs() {
        // Each slot points at the member that receives its program, and cached binaries are
        // matched to slots by position.
        return {{&meshProg, shaders::kMeshVs, shaders::kMeshFs},   {&lineProg, shaders::kLineVs, shaders::kLineFs},
                {&particleProg, shaders::kParticleVs, shaders::kParticleFs}, {&skyProg, shaders::kSkyVs, shaders::kSkyFs},
                {&spriteProg, shaders::kSpriteVs, shaders::kSpriteFs},   {&uiProg, shaders::kUiVs, shaders::kUiFs},
                {&presentProg, shaders::kPresentVs, shaders::kPresentFs}};
    }

    bool Init(const std::string& cacheDir, std::string& error) {
        const auto start = std::chrono::steady_clock::now();
        // The steps below need the linked programs, so a failure ends here before any buffer or
        // texture is made. The caller must have a GL context current.
        if (!LinkPrograms(Programs(), cacheDir, programsFromCache, error)) return false;
        programMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        FindUniforms();
        MakeBuffers();
        MakeTextures();
        ChooseTier();
        return true;
    }

    void FindUniforms() {
        presentFrame = glGetUniformLocation(presentProg, "uFrame");
        presentCorner = glGetUniformLocation(presentProg, "uCorner");

        // Filled by position: the calls must stay in the order of the struct's fields.
        meshU = {glGetUniformLocation(meshProg, "uViewProj"), glGetUniformLocation(meshProg, "uToLight"),
                 glGetUniformLocation(meshProg, "uLightColor"), glGetUniformLocation(meshProg, "uAmbientSky"),
                 glGetUniformLocation(meshProg, "uAmbientGround"), glGetUniformLocation(meshProg, "uEye")};
        lineViewProj = glGetUniformLocation(lineProg, "uViewProj");
        particleViewProj = glGetUniformLocation(particleProg, "uViewProj");
        particleRight = glGetUniformLocation(particleProg, "uCamRight");
        particleUp = glGetUniformLocation(particleProg, "uCamUp");
        particlePull = glGetUniformLocation(particleProg, "uPull");
        particleFalloff = glGetUniformLocation(particleProg, "uFalloff");
        skyTop = glGetUniformLocation(skyProg, "uTop");
        skyHorizon = glGetUniformLocation(skyProg, "uHorizon");
        skyBottom = glGetUniformLocation(skyProg, "uBottom");
        spriteViewProj = glGetUniformLocation(spriteProg, "uViewProj");
        uiScreen = glGetUniformLocation(uiProg, "uScreen");
        uiFont = glGetUniformLocation(uiProg, "uFont");
        uiImage = glGetUniformLocation(uiProg, "uImage");
    }

    void MakeBuffers() {
        glGenVertexArrays(1, &emptyVao);
        glGenBuffers(1, &meshInstVbo);
        // Fixed vertex layouts: each stream buffer has its own VAO.
        glGenVertexArrays(1, &lineVao);
        glGenBuffers(1, &lineVbo);
        glBindVertexArray(lineVao);
        glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
        glEnableVertexAttribArray(0);
        // Attribute pointers remember the buffer bound when they are set. Upload later replaces
        // the store but keeps the buffer's name, so this layout stays good and DrawLines sets
        // none. The offsets are 3 floats at 0, 4 at 12 and 1 at 28.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex), reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex), reinterpret_cast<void*>(12));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(LineVertex), reinterpret_cast<void*>(28));
        // The particle, sprite and UI VAOs are left without a layout here; their draws set the
        // pointers each time.
        glGenVertexArrays(1, &particleVao);
        glGenBuffers(1, &particleVbo);
        glGenVertexArrays(1, &spriteVao);
        glGenBuffers(1, &spriteVbo);
        glGenVertexArrays(1, &uiVao);
        glGenBuffers(1, &uiVbo);
        glBindVertexArray(0);
    }

    void MakeTextures() {
        // The font atlas (one channel) and a white pixel for images without a view yet.
        glGenTextures(1, &fontTex);
        glBindTexture(GL_TEXTURE_2D, fontTex);
        // Atlas rows are one byte per pixel and tightly packed. The default alignment of 4 would
        // expect padding whenever the width is not a multiple of 4.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kAtlasSize, FontAtlas::kAtlasSize, 0, GL_RED,
                     GL_UNSIGNED_BYTE, FontAtlas::Embedded().pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        int a, b;
        FontAtlas::Embedded().TakeDirtyRows(a, b);  // all of it went up just now
        glGenTextures(1, &whiteTex);
        glBindTexture(GL_TEXTURE_2D, whiteTex);
        const unsigned char white[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        // There are no mipmaps, and the default minifying filter needs them; without this the
        // texture would be incomplete and would not sample as white.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }

    // The quality the driver can afford (a software rasterizer draws without multisampling).
    void ChooseTier() {
        GLint ms = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &ms);
        const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        tier = ChooseQualityTier(name ? name : "", int(ms));
        // The override below changes only maxSamples, so tier() still reports the tier as chosen.
        // With a driver limit of 16, asking for 8 gives 4; text that is not a number gives 0, no
        // multisampling.
        maxSamples = tier.samples;
#ifndef __EMSCRIPTEN__
        // VOLTMERGE_MSAA=N asks for N samples whatever the tier (up to what the driver has).
        if (const char* env = std::getenv("VOLTMERGE_MSAA")) maxSamples = std::clamp(std::atoi(env), 0, std::min(4, int(ms)));
#endif
    }

    void UploadFont() {
        auto& font = FontAtlas::Embedded();
        int first, end;
        // No glyph was added since the last upload, so the texture is current.
        if (!font.TakeDirtyRows(first, end)) return;
        glBindTexture(GL_TEXTURE_2D, fontTex);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Sends whole rows, with `end` one past the last: for 10 to 14 it sends four rows, read
        // from 10 * kAtlasSize bytes into the pixels.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, FontAtlas::kAtlasSize, end - first, GL_RED, GL_UNSIGNED_BYTE,
                        font.pixels().data() + size_t(first) * FontAtlas::kAtlasSize);
    }

    // The GPU copy of a mesh, uploaded on first use. Meshes are immutable once shared; a
    // changed vertex or index count (a mesh built in place) uploads it again.
    GpuMesh* MeshFor(const Mesh& g) {
        // Refused before the map is touched, so an empty mesh leaves no entry; DrawRuns skips the
        // null result.
        if (g.positions.empty() || g.indices.empty()) return nullptr;
        // Adds a blank entry for a new id. The pointer returned below survives later insertions,
        // since unordered_map does not move its elements, and lasts until EvictMeshes erases the
        // entry.
        GpuMesh& m = meshes[g.id()];
        // Stamped before the early return, so drawing an existing copy also keeps it alive.
        m.lastFrame = frameNo;
        // Only the counts are compared: a change that keeps both leaves the earlier copy in use,
        // so such a mesh needs a new id.
        if (m.vao && m.vertexCount == g.positions.size() && m.indexCount == g.indices.size()) return &m;
        if (!m.vao) {
            glGenVertexArrays(1, &m.vao);
            glGenBuffers(1, &m.vbo);
            glGenBuffers(1, &m.ebo);
        }
        m.vertexCount = g.positions.size();
        m.indexCount = g.indices.size();
        // Colours count only as a complete set, else the whole mesh is white; normals are filled
        // in one by one, with up for a vertex that has none.
        const bool colors = g.colors.size() == g.positions.size();
        std::vector<float> v;
        v.reserve(g.positions.size() * 10);
        // Starts the bounds on a real vertex, which the check for empty positions guarantees.
        // Starting from zero would stretch them to the origin.
        m.min = m.max = g.positions[0];
        for (size_t i = 0; i < g.positions.size(); ++i) {
            Vec3 p = g.positions[i];
            Vec3 n = i < g.normals.size() ? g.normals[i] : Vec3::Up();
            Color c = colors ? g.colors[i] : Color::White();
            v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a});
            m.min = {std::min(m.min.x, p.x), std::min(m.min.y, p.y), std::min(m.min.z, p.z)};
            m.max = {std::max(m.max.x, p.x), std::max(m.max.y, p.y), std::max(m.max.z, p.z)};
        }
        // An index past the vertex list would read out of bounds: such triangles become
        // degenerate (all three corners on vertex 0), so submesh ranges keep their places.
        std::vector<uint32_t> idx(g.indices);
        // With three vertices, the triangle 0, 1, 7 becomes 0, 0, 0: it covers no pixels but still
        // takes three places in the list.
        for (size_t i = 0; i + 2 < idx.size(); i += 3)
            if (idx[i] >= m.vertexCount || idx[i + 1] >= m.vertexCount || idx[i + 2] >= m.vertexCount)
                idx[i] = idx[i + 1] = idx[i + 2] = 0;
        // Clears a leftover that is not a whole triangle, which the loop above never checked: with
        // 8 indices, 8 / 3 * 3 = 6, so entries 6 and 7 become 0.
        for (size_t i = idx.size() / 3 * 3; i < idx.size(); ++i) idx[i] = 0;
        // Bound before the element buffer, because that binding is stored in the VAO; DrawRuns
        // later binds only the VAO to get its indices.
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * 4), v.data(), GL_STATIC_DRAW);
        MeshVertexLayout();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
        // Unbound so that a later element buffer binding cannot change this mesh's VAO.
        glBindVertexArray(0);
        return &m;
    }

    // Geometry no frame has drawn for a few seconds is released.
    void EvictMeshes() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            // Render calls this every 60th frame, so a mesh goes 301 to 360 frames after its last
            // use, about five to six seconds at 60 frames a second.
            if (frameNo - it->second.lastFrame > 300) {
                glDeleteVertexArrays(1, &it->second.vao);
                glDeleteBuffers(1, &it->second.vbo);
                glDeleteBuffers(1, &it->second.ebo);
                // Erasing invalidates this iterator, so the loop goes on from the one returned.
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
    }

    // ---- World passes ---------------------------------------------------------------------------
    void UseMeshProgram(const View& v, const Mat4& viewProj) {
        glUseProgram(meshProg);
        glUniformMatrix4fv(meshU.viewProj, 1, GL_FALSE, viewProj.m);
        // The light's direction is negated so that the uniform points from the surface to the
        // light.
        Vec3 toLight = (-v.lighting.direction).Normalized();
        glUniform3f(meshU.toLight, toLight.x, toLight.y, toLight.z);
        // Intensity is folded into the colour here, so the shader receives a single value.
        Color lc = v.lighting.color * v.lighting.intensity;
        SetColor3(meshU.lightColor, lc);
        SetColor3(meshU.ambSky, v.lighting.ambientSky);
        SetColor3(meshU.ambGround, v.lighting.ambientGround);
        glUniform3f(meshU.eye, v.camera.position.x, v.camera.position.y, v.camera.position.z);
    }

    // Each run is one instanced call on the view's instances (uploaded once per view).
    void DrawRuns(const std::vector<MeshRun>& runs) {
        for (const MeshRun& r : runs) {
            // Must come before the VAO is bound: a first upload binds the mesh's own objects and
            // ends with no VAO bound.
            GpuMesh* gm = MeshFor(*r.mesh);
            if (!gm) continue;
            glBindVertexArray(gm->vao);
            glBindBuffer(GL_ARRAY_BUFFER, meshInstVbo);
            // GLES 3.0 has no draw call with a base instance, so the attribute pointers are moved
            // instead: a run starting at instance 10 reads from byte 10 * kMeshStride. They are
            // set for every run, since the VAO still holds the offset of its last one.
            MeshInstanceLayout(size_t(r.firstInstance) * kMeshStride);
            // The first index becomes a byte offset, at 4 bytes for each 32-bit index.
            glDrawElementsInstanced(GL_TRIANGLES, GLsizei(r.indexCount), GL_UNSIGNED_INT,
                                    reinterpret_cast<const void*>(size_t(r.firstIndex) * 4), GLsizei(r.instanceCount));
            Draw();
            stats->meshBatches++;
            stats->meshInstances += int(r.instanceCount);
            // 36 indices drawn 10 times count as 120 triangles.
            stats->triangles += int(r.indexCount / 3 * r.instanceCount);
        }
        glBindVertexArray(0);
    }

    // The GPU copy of a merged mesh, made when its slot is first used.
    MergedGpu& SlotFor(uint32_t slot) {
        // Growing the vector moves its elements, so a returned reference holds only until a later
        // call with a higher slot. DrawMerged finishes with one before asking for the next.
        if (merged.size() <= slot) merged.resize(slot + 1);
        MergedGpu& g = merged[slot];
        if (g.vao) return g;
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
        glGenBuffers(1, &g.inst);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        // Each layout is set while its own buffer is bound: the vertex attributes take vbo, and
        // the instance attributes below take inst.
        MeshVertexLayout();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        glBindBuffer(GL_ARRAY_BUFFER, g.inst);
        MeshInstanceLayout(0);
        glBindVertexArray(0);
        return g;
    }

    // Brings the slot's copy up to the mesh's revision: only the changed ranges when the
    // copy is the one they are counted from and the buffers are large enough, else all.
    void Sync(MergedGpu& g, const MergedMesh& m) {
        // Revision 0 marks a slot that was never filled, so it does not count as current even for
        // a mesh at revision 0.
        if (g.revision == m.revision && g.revision != 0) return;
        // The arrays hold 4-byte elements, single floats and indices, so these are sizes in bytes
        // and not vertex counts.
        const size_t vBytes = m.vertices->size() * 4, iBytes = m.indices->size() * 4;
        // With a copy at revision 5, a mesh at 7 whose changes are counted from 5 can be patched.
        // If they were counted from 6, the changes between 5 and 6 would be missed, so everything
        // is sent.
        const bool partial = !m.streamed && g.revision != 0 && m.baseRevision == g.revision && vBytes <= g.vertexBytes &&
                             iBytes <= g.indexBytes;
        const GLenum usage = m.streamed ? GL_STREAM_DRAW : GL_STATIC_DRAW;
        // Binding the VAO also brings back the slot's element buffer, which is why the index
        // uploads below need no bind of their own.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        if (m.streamed) {
            // Streamed geometry is replaced whole at each new revision, so it gets a store of the
            // exact size without room to grow.
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vBytes), m.vertices->data(), usage);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(iBytes), m.indices->data(), usage);
        } else if (!partial) {
            // Room to grow: items that join later are added at the end in place.
            g.vertexBytes = vBytes + vBytes / 2;
            // Half as much again: 6000 bytes of indices get 9000, so 3000 more fit before the next
            // full upload.
            g.indexBytes = iBytes + iBytes / 2;
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(g.vertexBytes), nullptr, usage);
            glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vBytes), m.vertices->data());
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(g.indexBytes), nullptr, usage);
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(iBytes), m.indices->data());
        } else {
            // The dirty range counts array elements and excludes its end, so equal ends mean
            // nothing changed; times 4 gives bytes.
            if (m.dirtyVertexEnd > m.dirtyVertexFirst)
                glBufferSubData(GL_ARRAY_BUFFER, GLintptr(m.dirtyVertexFirst) * 4,
                                GLsizeiptr(m.dirtyVertexEnd - m.dirtyVertexFirst) * 4, m.vertices->data() + m.dirtyVertexFirst);
            if (m.dirtyIndexEnd > m.dirtyIndexFirst)
                glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, GLintptr(m.dirtyIndexFirst) * 4,
                                GLsizeiptr(m.dirtyIndexEnd - m.dirtyIndexFirst) * 4, m.indices->data() + m.dirtyIndexFirst);
        }
        // The one instance is sent at every new revision, even when the geometry was only patched.
        // A changed instance therefore needs a new revision to be seen.
        glBindBuffer(GL_ARRAY_BUFFER, g.inst);
        glBufferData(GL_ARRAY_BUFFER, sizeof(MeshInstance), &m.instance, usage);
        glBindVertexArray(0);
        g.revision = m.revision;
    }

    void DrawMerged(const Frame& f, const View& v) {
        // The view lists positions in the frame's merged meshes. A mesh shown in several views is
        // uploaded for the first, and Sync returns at once for the others.
        for (uint32_t i : v.merged) {
            const MergedMesh& m = f.merged[i];
            MergedGpu& g = SlotFor(m.slot);
            Sync(g, m);
            glBindVertexArray(g.vao);
            // One instance, so the attributes that advance per instance read the single record in
            // the slot's inst buffer.
            glDrawElementsInstanced(GL_TRIANGLES, GLsizei(m.indices->size()), GL_UNSIGNED_INT, nullptr, 1);
            Draw();
            stats->meshBatches++;
            stats->triangles += int(m.indices->size() / 3);
            (m.streamed ? stats->movingGroups : stats->staticGroups)++;
        }
        glBindVertexArray(0);
    }

    void DrawDiscs(const std::vector<DiscInstance>& set, bool additive) {
        if (set.empty()) return;
        // Particles and glows go through the same buffer one after the other; the fresh store
        // Upload asks for keeps the first draw's data intact.
        Upload(particleVbo, set.data(), set.size() * sizeof(DiscInstance), particleCap);
        glBindVertexArray(particleVao);
        // Set after Upload, which has left particleVbo bound, and with the VAO bound to receive
        // them: two groups of four floats.
        InstanceAttrib(0, 4, sizeof(DiscInstance), 0);
        InstanceAttrib(1, 4, sizeof(DiscInstance), 16);
        // Adds light without covering what is behind and leaves the target's alpha alone: 0.5 at
        // alpha 0.4 over 0.3 gives 0.2 + 0.3 = 0.5.
        if (additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(set.size()));
        // Puts back the blending DrawWorld chose, which the sprites and labels drawn later rely
        // on.
        if (additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        Draw();
        glBindVertexArray(0);
    }

    // Discs facing along `right` and `up`; `pull` draws them toward the camera.
    void UseDiscProgram(const Mat4& viewProj, Vec3 right, Vec3 up, float pull, float edge, float core) {
        glUseProgram(particleProg);
        glUniformMatrix4fv(particleViewProj, 1, GL_FALSE, viewProj.m);
        glUniform3f(particleRight, right.x, right.y, right.z);
        glUniform3f(particleUp, up.x, up.y, up.z);
        glUniform1f(particlePull, pull);
        glUniform2f(particleFalloff, edge, core);
    }

    // Blob shadows: the particles' soft discs, laid flat on the ground.
    void DrawShadows(const View& v, const Mat4& viewProj) {
        if (v.shadows.empty()) return;
        // The axes are world X and Z, so the discs lie level, and a pull of 0 leaves them in
        // place.
        UseDiscProgram(viewProj, {1, 0, 0}, {0, 0, 1}, 0, 0.25f, 0);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Negative offsets bring the discs slightly nearer in depth, so shadows at the same height
        // as the ground pass the depth test instead of flickering against it.
        glPolygonOffset(-1.0f, -4.0f);
        DrawDiscs(v.shadows, false);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    void DrawParticles(const View& v, const Mat4& viewProj) {
        if (v.particles.empty() && v.glows.empty()) return;
        const Mat4& view = v.camera.view;
        // The first two rows of the view matrix are the camera's right and up in world space, so
        // the discs face the viewer.
        UseDiscProgram(viewProj, {view.at(0, 0), view.at(0, 1), view.at(0, 2)}, {view.at(1, 0), view.at(1, 1), view.at(1, 2)},
                       1, 0.55f, 0.25f);
        // Ordinary particles come first so that glows add their light on top; both use the
        // uniforms set above.
        DrawDiscs(v.particles, false);
        DrawDiscs(v.glows, true);
    }

    void DrawLines(const View& v, const Mat4& viewProj) {
        if (v.lines.empty()) return;
        Upload(lineVbo, v.lines.data(), v.lines.size() * sizeof(LineVertex), lineCap);
        glBindVertexArray(lineVao);
        glUseProgram(lineProg);
        glUniformMatrix4fv(lineViewProj, 1, GL_FALSE, viewProj.m);
        // The vertices arrive already widened into triangles, three to each, so GL's own line
        // drawing is not used.
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(v.lines.size()));
        Draw();
        stats->triangles += int(v.lines.size() / 3);
        glBindVertexArray(0);
    }

    // Every world sprite in one instanced call, in their order (instances draw in turn).
    void DrawSprites(const View& v, const Mat4& viewProj) {
        if (v.sprites.empty()) return;
        Upload(spriteVbo, v.sprites.data(), v.sprites.size() * sizeof(SpriteInstance), spriteCap);
        glUseProgram(spriteProg);
        glUniformMatrix4fv(spriteViewProj, 1, GL_FALSE, viewProj.m);
        glBindVertexArray(spriteVao);
        // A sprite is six groups of four floats at 16-byte steps; the pointers take spriteVbo,
        // still bound from Upload.
        for (int a = 0; a < 6; ++a) InstanceAttrib(GLuint(a), 4, sizeof(SpriteInstance), size_t(a) * 16);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(v.sprites.size()));
        Draw();
        glBindVertexArray(0);
    }

    void DrawSky(const Sky& sky) {
        // After the opaque world, on the far plane: it only fills what nothing covers,
        // which saves most of a full-screen pass on software GL.
        glDepthMask(GL_FALSE);
        glUseProgram(skyProg);
        SetColor3(skyTop, sky.top);
        SetColor3(skyHorizon, sky.horizon);
        SetColor3(skyBottom, sky.bottom);
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        Draw();
    }

    void DrawWorld(const Frame& f, const View& v, int width, int height) {
        const Color cc = v.camera.clearColor;
        glViewport(0, 0, width, height);
        // Clearing depth obeys the depth mask, so writes must be on before glClear or the old
        // depth would stay.
        glDepthMask(GL_TRUE);
        glClearColor(cc.r, cc.g, cc.b, cc.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_CULL_FACE);
        // Alpha uses factor one instead of the source alpha so that coverage builds up in the
        // target: 0.5 over 0.5 gives 0.75, where the colour factors would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        const Mat4 viewProj = v.camera.projection * v.camera.view;
        if (!v.instances.empty())
            Upload(meshInstVbo, v.instances.data(), v.instances.size() * sizeof(MeshInstance), meshInstCap);

        glEnable(GL_DEPTH_TEST);
        // The sky lies on the far plane, at the same depth as the cleared buffer, so equal depth
        // must pass or it would not appear.
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        UseMeshProgram(v, viewProj);
        DrawMerged(f, v);
        DrawRuns(v.opaque);
        if (v.sky.enabled) DrawSky(v.sky);
        glEnable(GL_BLEND);
        // From here the depth test still hides what lies behind solid geometry, but nothing writes
        // depth, so blended passes do not hide each other and their order decides the result.
        glDepthMask(GL_FALSE);
        DrawShadows(v, viewProj);
        if (!v.transparent.empty()) {
            // The sky and shadow passes may have switched programs since the opaque runs; the
            // instances are still in meshInstVbo.
            UseMeshProgram(v, viewProj);
            DrawRuns(v.transparent);
        }
        DrawLines(v, viewProj);
        DrawParticles(v, viewProj);
        DrawSprites(v, viewProj);
        glDisable(GL_DEPTH_TEST);
        // Without a frame, image items fall back to the white pixel, so a view being drawn never
        // samples an offscreen picture.
        DrawUi(v.labels, nullptr, width, height);
        DrawUi(v.overlay, nullptr, width, height);
        glDepthMask(GL_TRUE);
        stats->staticItems += v.mergedItems;
        stats->movingItems += v.movingItems;
    }

    // ---- Screen pass ------------------------------------------------------------------------------
    // Items in order; a run breaks only where the image texture changes.
    void DrawUi(const std::vector<UiItem>& items, const Frame* frame, int width, int height) {
        if (items.empty()) return;
        // The vector keeps its capacity between calls, so a UI of steady size allocates nothing
        // here.
        uiInst.resize(items.size());
        for (size_t i = 0; i < items.size(); ++i) FillUiInstance(items[i], uiInst[i]);
        Upload(uiVbo, uiInst.data(), uiInst.size() * sizeof(UiInstance), uiCap);
        glUseProgram(uiProg);
        glUniform2f(uiScreen, float(width), float(height));
        // Texture units, not texture names: the font is on unit 0 and the current image on unit 1.
        glUniform1i(uiFont, 0);
        glUniform1i(uiImage, 1);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, fontTex);
        glBindVertexArray(uiVao);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        // Zero means the item needs no image and can join any run. An image whose index is out of
        // range, or whose target has no picture, gets the white pixel.
        auto textureOf = [&](const UiItem& it) -> GLuint {
            if (it.kind != UiKind::Image) return 0;
            if (frame && it.image >= 0 && size_t(it.image) < frame->offscreen.size() &&
                size_t(it.image) < offscreen.size() && offscreen[size_t(it.image)].resolveColor)
                return offscreen[size_t(it.image)].resolveColor;
            return whiteTex;
        };
        GLuint bound = whiteTex;
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, whiteTex);
        size_t i = 0;
        while (i < items.size()) {
            // A run takes the first image texture it meets. Text, image A, image A, text, image B
            // gives two draws: the first four items with A, then B alone.
            GLuint tex = textureOf(items[i]);
            size_t j = i + 1;
            while (j < items.size()) {
                GLuint t = textureOf(items[j]);
                if (t != 0 && tex != 0 && t != tex) break;
                if (tex == 0) tex = t;
                ++j;
            }
            // A run without images leaves the bound texture as it is.
            if (tex && tex != bound) {
                glBindTexture(GL_TEXTURE_2D, tex);
                bound = tex;
            }
            // The run's start is again reached through the attribute offsets: item 5 begins at
            // byte 480.
            size_t base = i * kUiStride;
            for (int a = 0; a < 6; ++a) InstanceAttrib(GLuint(a), 4, kUiStride, base + size_t(a) * 16);
            glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(j - i));
            Draw();
            i = j;
        }
        // Later texture binds, such as UploadFont's in the next frame, do not choose a unit and
        // expect unit 0.
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(0);
    }

    void Render(const Frame& f) {
        ++frameNo;
        UploadFont();  // glyphs first baked by this frame's text
        // Only grows: targets beyond this frame's views are kept for frames that need them again.
        if (offscreen.size() < f.offscreen.size()) offscreen.resize(f.offscreen.size());
        // Offscreen views come before the main view because its UI samples their resolved
        // pictures.
        for (size_t i = 0; i < f.offscreen.size(); ++i) {
            const OffscreenView& v = f.offscreen[i];
            int w = std::clamp(v.width, 1, 2048), h = std::clamp(v.height, 1, 2048);
            // A view whose target cannot be made is skipped, and the rest of the frame still goes
            // ahead.
            if (!offscreen[i].Ensure(w, h, maxSamples, true)) continue;
            glBindFramebuffer(GL_FRAMEBUFFER, offscreen[i].msFbo);
            DrawWorld(f, v.world, w, h);
            // Moves the finished samples into the resolved texture, so it must follow the last
            // draw into this view.
            offscreen[i].Resolve();
        }
        int w = std::max(1, f.width), h = std::max(1, f.height);
        if (!main.Ensure(w, h, maxSamples, true)) {
            // The size is remembered, so a window that stays at a refused size logs one error, not
            // one a frame.
            if (failedW != w || failedH != h)
                LogError("render: no frame buffer of " + std::to_string(w) + "x" + std::to_string(h) + " can be made");
            failedW = w;
            failedH = h;
            main.Release();
            return;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, main.msFbo);
        // The screen UI goes over the world in the same target, so both are multisampled and
        // resolved together.
        DrawWorld(f, f.world, w, h);
        DrawUi(f.ui, &f, w, h);
        main.Resolve();
        // To the window: the picture in its place, the rest of the surface in its calm colour.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Kept beyond the frame because ReadPixels rebuilds the window's surround from it.
        const Placement& p = placement = f.placement;
        // The clear is needed only when the surface is larger than the picture; otherwise the copy
        // below is expected to cover it.
        if (p.surfaceWidth > w || p.surfaceHeight > h) {
            glViewport(0, 0, p.surfaceWidth, p.surfaceHeight);
            glClearColor(p.surround.r, p.surround.g, p.surround.b, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glViewport(p.left, p.bottom, w, h);
        // The copy replaces the window's pixels, so neither alpha nor depth may take part.
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glUseProgram(presentProg);
        glUniform1i(presentFrame, 0);
        glUniform2i(presentCorner, p.left, p.bottom);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, main.resolveColor);
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        Draw();
        // Runs after the last draw, so no pointer from MeshFor is still in use when entries are
        // erased.
        if (frameNo % 60 == 0) EvictMeshes();
    }
};

Gles3Renderer::Gles3Renderer() : impl_(std::make_unique<Impl>()) { impl_->stats = &stats_; }
// Defaulted here and not in the header because unique_ptr can destroy Impl only where the type is
// complete.
Gles3Renderer::~Gles3Renderer() = default;

bool Gles3Renderer::Init(std::string& error, const std::string& cacheDir) { return impl_->Init(cacheDir, error); }

int Gles3Renderer::programsFromCache() const { return impl_->programsFromCache; }

double Gles3Renderer::programMs() const { return impl_->programMs; }

void Gles3Renderer::Render(const Frame& frame) {
    // The counters start again at every frame, so stats_ describes the latest one, including its
    // offscreen views.
    stats_ = {};
    impl_->Render(frame);
}

// The count the main target was made with, which can differ from the one the tier asked for.
int Gles3Renderer::samples() const { return impl_->main.samples; }

const QualityTier& Gles3Renderer::tier() const { return impl_->tier; }

bool Gles3Renderer::ReadPixels(std::vector<unsigned char>& rgba, int& width, int& height) {
    Target& t = impl_->main;
    // There is no resolved picture before the first frame, nor after the main target was released.
    if (!t.resolveFbo) return false;
    width = t.width;
    height = t.height;
    std::vector<unsigned char> raw(size_t(width) * height * 4);
    // GL can hold several errors, so they are drained until none is left; the final check then
    // speaks for this read alone.
    while (glGetError() != GL_NO_ERROR) {
    }  // earlier errors are not the read's
    // Reads the resolved copy, since glReadPixels cannot read a multisampled framebuffer.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.resolveFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The window around the picture, in its colour; the window's own pixels cannot be read
    // back once shown.
    const Placement& p = impl_->placement;
    const int pictureW = width, pictureH = height;
    // Kept inside the image so that the row copies below stay within `rgba`: a 1600-wide picture
    // on a 1920-wide surface can start at 320 at most.
    const int left = std::clamp(p.left, 0, std::max(0, p.surfaceWidth - pictureW));
    const int bottom = std::clamp(p.bottom, 0, std::max(0, p.surfaceHeight - pictureH));
    // The output is at least as large as the picture, even when the surface is smaller.
    width = std::max(pictureW, p.surfaceWidth);
    height = std::max(pictureH, p.surfaceHeight);
    const unsigned char fill[4] = {ToByte(p.surround.r), ToByte(p.surround.g), ToByte(p.surround.b), 255};
    rgba.resize(size_t(width) * height * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) std::memcpy(&rgba[i], fill, 4);
    // GL rows start at the bottom; images start at the top.
    const size_t row = size_t(pictureW) * 4;
    // In a 1080-high image with a 900-high picture and a bottom margin of 90, GL row 0 lands on
    // row 989 and row 899 on row 90.
    for (int y = 0; y < pictureH; ++y)
        std::memcpy(&rgba[(size_t(height - 1 - bottom - y) * width + left) * 4], &raw[size_t(y) * row], row);
    // The copied rows bring the target's own alpha with them; a screenshot must be opaque.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    // The sizes and pixels are already filled in by now, so the caller must look at the result
    // before using them.
    return glGetError() == GL_NO_ERROR;
}

bool WritePng(const std::string& path, const std::vector<unsigned char>& rgba, int width, int height,
              std::string& error) {
    // Widened to size_t before multiplying, so a large picture does not overflow int; a short
    // buffer is refused before the writer reads past its end.
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * height * 4) {
        error = "screenshot: no frame to write";
        return false;
    }
    // The last argument is the distance between rows in bytes, here four per pixel with no
    // padding. The writer returns 0 on failure.
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "screenshot: cannot write \"" + path + "\"";
        return false;
    }
    return true;
}

}  // namespace engine::gfx
