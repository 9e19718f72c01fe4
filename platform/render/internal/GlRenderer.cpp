/*
 * Draws a frame with OpenGL: the cameras' scene first, then the overlay, then a copy to the window
 * where one is needed. After Init, a frame runs BeginFrame, DrawCamera for each camera,
 * ResolveScene, DrawOverlay, Present and EndFrame; the later steps depend on out_, needClear_ and
 * the target flags set by the earlier ones. Meshes and textures are uploaded on first use and
 * cached by address, with a weak owner and a revision that tell when a copy is stale. The GL
 * context must be current throughout.
 */
#include "platform/render/internal/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OverlayDrawList.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/internal/Ribbon.h"

namespace platform::detail {

namespace {

// vDepth is the distance in front of the camera, since eye space looks along negative z. It feeds
// the fog in the fragment shader. The attribute locations 0 to 3 must match the pointers set up in
// Init and Upload.
const char* kWorldVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel, uView, uProj, uNormalMat;
out vec3 vNormal; out vec2 vUv; out vec4 vColor; out float vDepth;
void main() {
  vec4 eye = uView * (uModel * vec4(aPos, 1.0));
  gl_Position = uProj * eye;
  vNormal = mat3(uNormalMat) * aNormal;
  vUv = aUv; vColor = aColor; vDepth = -eye.z;
})";

// The fog factor is 1 at the start distance and 0 at the end. With a range of 10 to 50 and a depth
// of 30 it is (50 - 30) / 40 = 0.5, an even mix of scene and fog colour. The max() keeps the
// division valid when both distances are equal. Alpha is left out of lighting and fog, so neither
// changes how see-through a surface is.
const char* kWorldFs = R"(#version 330 core
in vec3 vNormal; in vec2 vUv; in vec4 vColor; in float vDepth;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform int uLit, uFog;
uniform vec3 uLightDir, uLightColor, uAmbient, uFogColor;
uniform vec2 uFogRange;
out vec4 oColor;
void main() {
  vec4 c = texture(uTex, vUv) * uColor * vColor;
  if (uLit == 1) {
    vec3 n = normalize(vNormal);
    c.rgb *= uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0);
  }
  if (uFog == 1) {
    float f = clamp((uFogRange.y - vDepth) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
    c.rgb = mix(uFogColor, c.rgb, f);
  }
  oColor = c;
})";

// Maps pixel positions with the origin at the bottom-left to clip space: on a screen 1280 wide, x
// = 0 becomes -1, 640 becomes 0 and 1280 becomes 1.
const char* kOverlayVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv; out vec4 vColor;
void main() {
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
  vUv = aUv; vColor = aColor;
})";

const char* kOverlayFs = R"(#version 330 core
in vec2 vUv; in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = texture(uTex, vUv) * vColor; })";

// Returns 0 after logging the compiler's message, and the failed shader object is deleted here, so
// the caller has nothing to free in that case.
unsigned Compile(GLenum kind, const char* src) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Error(std::string("RenderSystem: shader does not compile: ") + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Both stages are compiled before either result is checked, so errors in both get logged. If just
// one compiled, it is deleted before returning 0.
unsigned Link(const char* vs, const char* fs) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
  if (!v || !f) {
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Deleting an attached shader merely marks it; GL frees it together with the program, so no
  // shader names need to be kept.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    Log::Error(std::string("RenderSystem: shader program does not link: ") + log);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// Interleaved layout of one uploaded mesh vertex. Upload fills it and describes it to GL through
// offsetof, so a new or reordered field needs matching attribute pointers there.
struct MeshVertex {
  Vector3 position, normal;
  Vector2 uv;
  Color color;
};

// Writes to the program currently in use, so glUseProgram must have run before.
void SetColor(int loc, const Color& c) { glUniform4f(loc, c.r, c.g, c.b, c.a); }

}  // namespace

// Frees no GL objects; Release does that and has to be called while the context is still current.
GlRenderer::~GlRenderer() = default;

// Builds the two programs, the two streaming vertex arrays and the white texture. Returns false if
// a program fails or GL reports an error, and does not free what was created up to then.
bool GlRenderer::Init() {
  worldProgram_ = Link(kWorldVs, kWorldFs);
  overlayProgram_ = Link(kOverlayVs, kOverlayFs);
  if (!worldProgram_ || !overlayProgram_) return false;
  auto U = [&](const char* n) { return glGetUniformLocation(worldProgram_, n); };
  // The values are assigned by position, so this order must match the declaration order of wu_'s
  // members. A uniform the driver dropped gets location -1, which glUniform calls ignore.
  wu_ = {U("uModel"), U("uView"),     U("uProj"),     U("uNormalMat"),  U("uTex"),
         U("uColor"), U("uLit"),      U("uLightDir"), U("uLightColor"), U("uAmbient"),
         U("uFog"),   U("uFogColor"), U("uFogRange")};
  ou_ = {glGetUniformLocation(overlayProgram_, "uScreen"),
         glGetUniformLocation(overlayProgram_, "uTex")};

  // World batches: position, (unused) normal, uv, colour.
  glGenVertexArrays(1, &batchVao_);
  glGenBuffers(1, &batchVbo_);
  glGenBuffers(1, &batchIbo_);
  // The vertex array is bound first because it records the index buffer binding and the attribute
  // pointers that follow. Drawing later needs just this one bind, while new data goes into the
  // same buffers.
  glBindVertexArray(batchVao_);
  glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIbo_);
  const GLsizei ws = sizeof(WorldVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, ws,
                        reinterpret_cast<void*>(offsetof(WorldVertex, position)));
  // Attribute 1 has no array enabled here, so the shader reads this constant for it. The constant
  // belongs to the context and not to the vertex array.
  glVertexAttrib3f(1, 0, 0, -1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, ws,
                        reinterpret_cast<void*>(offsetof(WorldVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, ws,
                        reinterpret_cast<void*>(offsetof(WorldVertex, color)));

  glGenVertexArrays(1, &overlayVao_);
  glGenBuffers(1, &overlayVbo_);
  glGenBuffers(1, &overlayIbo_);
  glBindVertexArray(overlayVao_);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIbo_);
  const GLsizei os = sizeof(OverlayVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, os,
                        reinterpret_cast<void*>(offsetof(OverlayVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, os,
                        reinterpret_cast<void*>(offsetof(OverlayVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, os,
                        reinterpret_cast<void*>(offsetof(OverlayVertex, color)));
  glBindVertexArray(0);

  // Bind falls back to this texture when there is none. Sampling it gives 1 in every channel, so
  // the shaders' product leaves just the colours and no untextured variant is needed.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // A filter without mipmaps has to be set, because GL's default minification filter expects
  // mipmaps and the texture would count as incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // Rows are tightly packed in the CPU copies, both for uploads and for ReadPixels.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Picks up an error raised by the setup calls above, which do not report one themselves.
  GLenum err = glGetError();
  if (err != GL_NO_ERROR) {
    Log::Error("RenderSystem: GL error " + std::to_string(err) + " while setting up");
    return false;
  }
  return true;
}

// Deletes every GL object held here and zeroes the names, so a second call finds nothing to
// delete. hasFrame_ is reset as well, which makes the read functions return false until another
// frame is presented.
void GlRenderer::Release() {
  for (auto& [k, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  meshes_.clear();
  for (auto& [k, t] : textures_) glDeleteTextures(1, &t.name);
  textures_.clear();
  FreeTarget(scene_);
  FreeTarget(final_);
  FreeTarget(msaa_);
  if (fence_) glDeleteSync(static_cast<GLsync>(fence_));
  fence_ = nullptr;
  for (auto& slot : queries_)
    for (unsigned& q : slot)
      if (q) glDeleteQueries(1, &q), q = 0;
  // The used flags go with the queries; otherwise CollectQueries would ask for the results of
  // names that no longer exist.
  for (auto& slot : queryUsed_)
    for (bool& u : slot) u = false;
  unsigned vaos[2] = {batchVao_, overlayVao_};
  unsigned bufs[4] = {batchVbo_, batchIbo_, overlayVbo_, overlayIbo_};
  glDeleteVertexArrays(2, vaos);
  glDeleteBuffers(4, bufs);
  if (white_) glDeleteTextures(1, &white_);
  if (worldProgram_) glDeleteProgram(worldProgram_);
  if (overlayProgram_) glDeleteProgram(overlayProgram_);
  batchVao_ = overlayVao_ = batchVbo_ = batchIbo_ = overlayVbo_ = overlayIbo_ = 0;
  white_ = worldProgram_ = overlayProgram_ = 0;
  hasFrame_ = false;
}

// The colour attachment is a renderbuffer in multisampled targets and a texture in the others, and
// t.samples tells which. Resetting t at the end makes repeated calls harmless and forces the next
// Ensure call to allocate.
void GlRenderer::FreeTarget(Target& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.color && t.samples > 1)
    glDeleteRenderbuffers(1, &t.color);
  else if (t.color)
    glDeleteTextures(1, &t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  t = {};
}

// Reuses the target while its size stays the same and rebuilds it otherwise. samples keeps its
// reset value, so FreeTarget later deletes the colour attachment as a texture. An incomplete
// framebuffer is logged but kept.
void GlRenderer::EnsureTarget(Target& t, int w, int h) {
  if (t.fbo && t.w == w && t.h == h) return;
  FreeTarget(t);
  t.w = w;
  t.h = h;
  glGenTextures(1, &t.color);
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("RenderSystem: framebuffer " + std::to_string(w) + "x" + std::to_string(h) +
               " is incomplete");
}

// Like EnsureTarget, but a change of sample count also forces a rebuild. Both attachments need the
// same sample count for the framebuffer to be complete.
void GlRenderer::EnsureMultisampleTarget(Target& t, int w, int h, int samples) {
  if (t.fbo && t.w == w && t.h == h && t.samples == samples) return;
  FreeTarget(t);
  t.w = w;
  t.h = h;
  // FreeTarget relies on this value to delete the colour attachment as a renderbuffer.
  t.samples = samples;
  glGenRenderbuffers(1, &t.color);
  glBindRenderbuffer(GL_RENDERBUFFER, t.color);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("RenderSystem: multisampled framebuffer " + std::to_string(w) + "x" +
               std::to_string(h) + " with " + std::to_string(samples) + " samples is incomplete");
}

// Chooses the targets for this frame and resets the per-frame state. Unscaled single-sampled
// frames need no scene_ or msaa_, and a window frame whose pixels need not be kept has no final_
// either. Targets that are not needed are freed at once, so switching options back and forth
// reallocates them.
void GlRenderer::BeginFrame(int w, int h, float scale, int samples, bool toWindow,
                            bool keepPixels) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  scale = Mathf::Clamp(scale, 0.1f, 1.0f);
  // At 1280x720 a scale of 0.5 gives a 640x360 scene. The lower bound of 1 matters for tiny
  // outputs: a width of 1 at scale 0.1 would round to 0.
  int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * scale)));
  int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * scale)));
  // Compares the rounded sizes and not the scale, so a scale just below 1 that rounds back to the
  // full size costs no extra pass.
  scaled_ = sw != w || sh != h;
  direct_ = toWindow && !keepPixels;
  windowOutput_ = toWindow;
  window_ = {};
  window_.w = w;
  window_.h = h;
  if (direct_) {
    // Nothing needs the frame beyond the window: no target of our own, no copy.
    FreeTarget(final_);
    out_ = &window_;
  } else {
    EnsureTarget(final_, w, h);
    out_ = &final_;
  }
  if (scaled_)
    EnsureTarget(scene_, sw, sh);
  else
    FreeTarget(scene_);
  if (samples > 1) {
    // Asking for more samples than the driver supports would fail, so the count is lowered to the
    // limit. If the limit leaves 1, the frame is drawn without multisampling.
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples = std::min(samples, static_cast<int>(maxSamples));
  }
  multisampled_ = samples > 1;
  if (multisampled_)
    EnsureMultisampleTarget(msaa_, sw, sh, samples);
  else
    FreeTarget(msaa_);
  // The clear is put off until the first camera draws, because that camera's background colour may
  // serve for it.
  needClear_ = true;
  // Must come before CollectQueries, which writes the older GPU times into this fresh struct.
  timings_ = {};
  if (timingsOn_) CollectQueries();
  BeginPass(kPassCameras);
  // Runs on frames 64, 128 and so on, so GL copies of dead meshes and textures may linger for up
  // to 64 frames.
  if ((++frame_ & 63) == 0) SweepCaches();
}

void GlRenderer::ClearOnce(const Target& t, const float rgba[4]) {
  // The whole target, without scissor: llvmpipe clears whole tiles far faster than it draws.
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, t.w, t.h);
  glClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
  // glClear respects the depth mask, so with writes off the old depth values would stay.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  needClear_ = false;
  ++timings_.fullScreenPasses;
}

// Ends the running pass first, because GL allows one active GL_TIME_ELAPSED query at a time.
// Queries are created on first use and then reused whenever their slot comes round.
void GlRenderer::BeginPass(Pass p) {
  if (!timingsOn_) return;
  EndPass();
  unsigned& q = queries_[querySlot_][p];
  if (!q) glGenQueries(1, &q);
  glBeginQuery(GL_TIME_ELAPSED, q);
  queryUsed_[querySlot_][p] = true;
  activePass_ = p;
}

// Checks activePass_ and not timingsOn_, so a query that is still running gets closed even if
// timing was switched off after it began.
void GlRenderer::EndPass() {
  if (activePass_ < 0) return;
  glEndQuery(GL_TIME_ELAPSED);
  activePass_ = -1;
}

void GlRenderer::CollectQueries() {
  // The slot about to be reused holds the queries of two frames ago.
  querySlot_ = (querySlot_ + 1) % kQuerySlots;
  // The order must follow the Pass values, since p indexes this array as well as the queries.
  double* out[kPassCount] = {&timings_.gpuCamerasMs, &timings_.gpuOverlayMs,
                             &timings_.gpuPresentMs};
  for (int p = 0; p < kPassCount; ++p) {
    if (!queryUsed_[querySlot_][p]) continue;
    queryUsed_[querySlot_][p] = false;
    GLuint available = 0;
    glGetQueryObjectuiv(queries_[querySlot_][p], GL_QUERY_RESULT_AVAILABLE, &available);
    // Reading an unfinished result would stall the CPU until the GPU catches up, so it is dropped
    // and that time keeps its reset value.
    if (!available) continue;
    GLuint64 ns = 0;
    // The result is in nanoseconds: 2500000 becomes 2.5 ms.
    glGetQueryObjectui64v(queries_[querySlot_][p], GL_QUERY_RESULT, &ns);
    *out[p] = static_cast<double>(ns) * 1e-6;
  }
}

// Drops the GL copies whose mesh or texture no longer exists. It must run with the context
// current, and it invalidates pointers to the erased entries, so it runs at the start of a frame,
// before anything is drawn.
void GlRenderer::SweepCaches() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired()) {
      glDeleteTextures(1, &it->second.name);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

// Returns the GL copy of a mesh, uploading it when it is new or its revision changed. The entry is
// looked up by address, so the weak owner is what tells a mesh from an earlier one that lived in
// the same place.
GlRenderer::GpuMesh* GlRenderer::Upload(const std::shared_ptr<const Mesh>& mesh) {
  GpuMesh& g = meshes_[mesh.get()];
  if (g.owner.expired() || g.owner.lock() != mesh) {
    // A new mesh, or a dead one's address reused: start over with fresh buffers.
    if (!g.vao) {
      glGenVertexArrays(1, &g.vao);
      glGenBuffers(1, &g.vbo);
      glGenBuffers(1, &g.ibo);
    }
    g.owner = mesh;
    // Forgets the previous owner's revision, so its data is not taken for the new mesh's.
    g.revision = 0;
  }
  if (g.revision == mesh->revision()) return &g;
  std::vector<MeshVertex> v(mesh->positions.size());
  // Colours are all or nothing: an array of another length is ignored and the mesh is white.
  // Normals and uvs are filled in vertex by vertex, so with 4 positions and 3 normals the last
  // vertex gets the default one.
  const bool colored = mesh->colors.size() == mesh->positions.size();
  for (size_t i = 0; i < v.size(); ++i) {
    v[i].position = mesh->positions[i];
    v[i].normal = i < mesh->normals.size() ? mesh->normals[i] : Vector3{0, 0, -1};
    v[i].uv = i < mesh->uvs.size() ? mesh->uvs[i] : Vector2{};
    v[i].color = colored ? mesh->colors[i] : Color::white();
  }
  // Has to be bound before the index buffer, because the element array binding is stored in the
  // vertex array.
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(MeshVertex)), v.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  const GLsizei s = sizeof(MeshVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, s,
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, s,
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, s,
                        reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, s,
                        reinterpret_cast<void*>(offsetof(MeshVertex, color)));
  // Unbound so that a later index buffer bind cannot alter this mesh's vertex array.
  glBindVertexArray(0);
  g.revision = mesh->revision();
  g.indexCount = static_cast<int>(mesh->indices.size());
  return &g;
}

// Binds the texture to unit 0, which is the unit both programs sample from, and first brings the
// GL copy up to date. A changed revision uploads the whole image again, even if Update touched a
// small part.
unsigned GlRenderer::Bind(const std::shared_ptr<Texture>& texture) {
  glActiveTexture(GL_TEXTURE0);
  if (!texture) {
    glBindTexture(GL_TEXTURE_2D, white_);
    return white_;
  }
  GpuTexture& g = textures_[texture.get()];
  if (g.owner.expired() || g.owner.lock() != texture) {
    if (!g.name) glGenTextures(1, &g.name);
    g.owner = texture;
    // Texture revisions start at 1, so 0 always leads to an upload below.
    g.revision = 0;
    // Zero sizes steer the upload to glTexImage2D; a new name has no storage yet for
    // glTexSubImage2D to fill.
    g.w = g.h = 0;
  }
  glBindTexture(GL_TEXTURE_2D, g.name);
  if (g.revision != texture->revision()) {
    GLint filter = texture->linearFilter() ? GL_LINEAR : GL_NEAREST;
    // The same size reuses the existing storage. After Texture::Resize the sizes differ and new
    // storage is allocated.
    if (g.w == texture->width() && g.h == texture->height()) {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, g.w, g.h, GL_RGBA, GL_UNSIGNED_BYTE,
                      texture->pixels().data());
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, texture->pixels().data());
      g.w = texture->width();
      g.h = texture->height();
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    g.revision = texture->revision();
  }
  return g.name;
}

// Draws one camera's view: clear, opaque meshes front to back, sky, then see-through meshes and
// batch items back to front. Cameras draw over one another in call order, each inside its own
// viewport rectangle.
void GlRenderer::DrawCamera(Camera& camera) {
  const Target& t = sceneTarget();
  // pixelRect is in output pixels while the scene may be smaller. With a 640 wide scene for a 1280
  // wide output sx is 0.5, so a rectangle starting at 640 starts at 320 here.
  float sx = static_cast<float>(t.w) / static_cast<float>(out_->w);
  float sy = static_cast<float>(t.h) / static_cast<float>(out_->h);
  Rect pr = camera.pixelRect();
  int vx = static_cast<int>(std::lround(pr.x * sx)), vy = static_cast<int>(std::lround(pr.y * sy));
  int vw = static_cast<int>(std::lround(pr.width * sx)),
      vh = static_cast<int>(std::lround(pr.height * sy));
  // Returning before the clear leaves needClear_ set, so the next camera or ResolveScene still
  // clears the frame.
  if (vw <= 0 || vh <= 0) return;
  bool coversAll = vx <= 0 && vy <= 0 && vx + vw >= t.w && vy + vh >= t.h;
  bool ownClearDone = false;
  // The first camera to draw clears the whole target. If it covers just a part, the target goes
  // black and its own background is cleared inside its rectangle below.
  if (needClear_) {
    const Color& c = camera.backgroundColor;
    const float bg[4] = {c.r, c.g, c.b, c.a};
    const float black[4] = {0, 0, 0, 1};
    // The first camera's own clear is the frame's clear when it covers the whole frame.
    ownClearDone = coversAll && camera.clearFlags == CameraClearFlags::SolidColor;
    ClearOnce(t, ownClearDone ? bg : black);
    // Depth is already clear, so a depth-only first camera has nothing left to clear.
    if (camera.clearFlags == CameraClearFlags::Depth) ownClearDone = true;
  }
  // ClearOnce may have changed viewport and scissor, so they are set afterwards. The scissor is
  // needed in addition to the viewport because glClear ignores the viewport.
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glViewport(vx, vy, vw, vh);
  glScissor(vx, vy, vw, vh);
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  if (!ownClearDone && camera.clearFlags == CameraClearFlags::SolidColor) {
    const Color& c = camera.backgroundColor;
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (coversAll) ++timings_.fullScreenPasses;
  } else if (!ownClearDone && camera.clearFlags == CameraClearFlags::Depth) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }

  Matrix4x4 view = camera.worldToCameraMatrix(), proj = camera.projectionMatrix();
  Vector3 camPos = camera.transform().position(), camFwd = camera.transform().forward();
  // The uniform calls below act on the program in use. The values set up to the fog range hold for
  // the whole camera; the model, colour and texture state changes with each draw.
  glUseProgram(worldProgram_);
  glUniformMatrix4fv(wu_.view, 1, GL_FALSE, view.data());
  glUniformMatrix4fv(wu_.proj, 1, GL_FALSE, proj.data());
  glUniform1i(wu_.tex, 0);
  Light* light = Light::main();
  // Without a main light the direction does not matter: the black colour cancels its term and lit
  // meshes get ambient light alone.
  Vector3 ld = light ? light->direction().Normalized() : Vector3{0, -1, 0};
  Color lc = light ? light->color * light->intensity : Color::black();
  Color amb = RenderSettings::ambientLight();
  glUniform3f(wu_.lightDir, ld.x, ld.y, ld.z);
  glUniform3f(wu_.lightColor, lc.r, lc.g, lc.b);
  glUniform3f(wu_.ambient, amb.r, amb.g, amb.b);
  bool fog = RenderSettings::fog();
  Color fc = RenderSettings::fogColor();
  glUniform3f(wu_.fogColor, fc.r, fc.g, fc.b);
  glUniform2f(wu_.fogRange, RenderSettings::fogStartDistance(), RenderSettings::fogEndDistance());
  glVertexAttrib4f(3, 1, 1, 1, 1);  // meshes upload their vertex colours (white by default)

  glEnable(GL_DEPTH_TEST);
  // Less-or-equal lets a surface at exactly the same depth draw over an earlier one.
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);  // only solids that say so are culled (Mesh::cullBackFaces)
  glDisable(GL_BLEND);

  // One entry of the blended pass, either a mesh or a batch item. The item is held as an index
  // because batch_'s item array may move in memory while further renderers append to it.
  struct Blended {
    int order;
    float distance;
    MeshRenderer* mesh;  // a transparent mesh, or
    int item;            // an item of batch_
  };
  std::vector<Blended> blended;
  batch_.Clear();

  // Draws one mesh and sets all the state that varies per mesh. It serves both the opaque and the
  // blended pass, which is why it sets culling explicitly each time.
  auto drawMesh = [&](MeshRenderer& mr, const std::shared_ptr<const Mesh>& mesh, bool opaque) {
    GpuMesh* g = Upload(mesh);
    if (!g || g->indexCount == 0) return;
    Matrix4x4 model = mr.transform().localToWorldMatrix();
    // An opaque solid's faces turned away are hidden by its own front faces: cull them rather
    // than have the rasteriser reject them fragment by fragment. The world is left-handed (the
    // camera looks along +z), so a face wound counter-clockwise seen from outside reaches the
    // screen clockwise; a mirroring transform turns that round once more. See-through meshes
    // keep both sides (the far side shows through).
    if (opaque && mesh->cullBackFaces) {
      glEnable(GL_CULL_FACE);
      glFrontFace(model.Determinant() < 0 ? GL_CCW : GL_CW);
    } else {
      glDisable(GL_CULL_FACE);
    }
    // The inverse transpose keeps normals perpendicular to the surface under uneven scale. A scale
    // of (2, 1, 1) halves a normal's x where the model matrix would double it; the shader
    // normalizes the result.
    Matrix4x4 normal = model.Inverse().Transposed();
    glUniformMatrix4fv(wu_.model, 1, GL_FALSE, model.data());
    glUniformMatrix4fv(wu_.normalMat, 1, GL_FALSE, normal.data());
    SetColor(wu_.color, mr.material.color);
    glUniform1i(wu_.lit, mr.material.lit ? 1 : 0);
    glUniform1i(wu_.fog, fog ? 1 : 0);
    Bind(mr.material.ResolveTexture());
    glBindVertexArray(g->vao);
    glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
    ++timings_.drawCalls;
  };

  // Opaque meshes go out nearest first, so the depth test rejects what they hide (hills and
  // props behind the ground) before it is shaded.
  struct OpaqueMesh {
    float distance;
    MeshRenderer* renderer;
    std::shared_ptr<const Mesh> mesh;
  };
  std::vector<OpaqueMesh> opaqueMeshes;

  // Copy: a renderer's geometry code may not change the list, but be safe against it.
  std::vector<Renderer*> renderers = Renderer::enabledRenderers();
  for (Renderer* r : renderers) {
    // Layer 3 tests bit 8 of the mask. The & 31 keeps the shift within the 32 bits.
    if (!(static_cast<uint32_t>(camera.cullingMask) & (1u << (r->gameObject().layer() & 31))))
      continue;
    if (auto* sr = dynamic_cast<SpriteRenderer*>(r); sr && sr->background) continue;  // DrawSky
    if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
      if (mr->material.transparent) {
        // Measured along the view direction from the object's position, the same measure as
        // Item::distance, so meshes and batch items can be sorted together.
        float d = Vector3::Dot(mr->transform().position() - camPos, camFwd);
        blended.push_back({mr->sortingOrder, d, mr, -1});
        continue;
      }
      if (auto mesh = mr->GetMesh()) {
        float d = Vector3::Dot(mr->transform().position() - camPos, camFwd);
        opaqueMeshes.push_back({d, mr, std::move(mesh)});
      }
      continue;
    }
    // A renderer may add no item, one or several, so those past this index are the ones it added.
    size_t first = batch_.items().size();
    r->AppendGeometry(camera, batch_);
    for (size_t i = first; i < batch_.items().size(); ++i)
      blended.push_back({batch_.items()[i].sortingOrder, batch_.items()[i].distance, nullptr,
                         static_cast<int>(i)});
  }
  // The stable sort keeps renderers at equal distance in list order, so their drawing order does
  // not change from frame to frame.
  std::stable_sort(
      opaqueMeshes.begin(), opaqueMeshes.end(),
      [](const OpaqueMesh& a, const OpaqueMesh& b) { return a.distance < b.distance; });
  for (const OpaqueMesh& m : opaqueMeshes) drawMesh(*m.renderer, m.mesh, true);
  // DrawSky and the batch items do not set culling themselves, so it must be off before they draw.
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  // After the opaque scene: the depth test skips the sky wherever the level covers it.
  DrawSky(camera);
  if (blended.empty()) {
    glBindVertexArray(0);
    return;
  }
  // The sorting order comes first, then the farther one goes out first. Entries of (order 0,
  // distance 5), (0, 20) and (1, 50) are drawn as 20, 5, 50.
  std::stable_sort(blended.begin(), blended.end(), [](const Blended& a, const Blended& b) {
    if (a.order != b.order) return a.order < b.order;
    return a.distance > b.distance;
  });
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Blended surfaces are still hidden by opaque ones but do not write depth, so they cannot cut
  // holes in each other.
  glDepthMask(GL_FALSE);
  // Has to follow DrawSky, which streams its own geometry through the same two buffers and would
  // overwrite this upload.
  if (!batch_.indices().empty()) {
    glBindVertexArray(batchVao_);
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(batch_.vertices().size() * sizeof(WorldVertex)),
                 batch_.vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(batch_.indices().size() * sizeof(uint32_t)),
                 batch_.indices().data(), GL_STREAM_DRAW);
  }
  const Matrix4x4 identity = Matrix4x4::identity();
  for (size_t i = 0; i < blended.size(); ++i) {
    const Blended& b = blended[i];
    if (b.mesh) {
      // The mesh is fetched again here, and a renderer that has none is skipped.
      if (auto mesh = b.mesh->GetMesh()) drawMesh(*b.mesh, mesh, false);
      continue;
    }
    const WorldBatch::Item& it = batch_.items()[static_cast<size_t>(b.item)];
    // Neighbours in the sorted order that share texture and fog and follow on in the index
    // buffer go out as one draw (sprites, particles and glyphs of one atlas, mostly).
    uint32_t count = it.indexCount;
    while (i + 1 < blended.size() && !blended[i + 1].mesh) {
      const WorldBatch::Item& next = batch_.items()[static_cast<size_t>(blended[i + 1].item)];
      if (next.texture != it.texture || next.fog != it.fog ||
          next.indexOffset != it.indexOffset + count)
        break;
      // With 6 indices at offset 12, a next item at offset 18 joins and the count becomes 12.
      // Advancing i keeps the outer loop from drawing it again.
      count += next.indexCount;
      ++i;
    }
    if (count == 0) continue;
    // Batch vertices are already in world space, hence the identity. All this is set for each draw
    // because a mesh drawn in between leaves its own matrices, colour, flags and vertex array
    // behind.
    glUniformMatrix4fv(wu_.model, 1, GL_FALSE, identity.data());
    glUniformMatrix4fv(wu_.normalMat, 1, GL_FALSE, identity.data());
    SetColor(wu_.color, Color::white());
    glUniform1i(wu_.lit, 0);
    glUniform1i(wu_.fog, fog && it.fog ? 1 : 0);
    Bind(it.texture);
    glBindVertexArray(batchVao_);
    // GL expects the start as a byte offset into the bound index buffer: index 18 lies at byte 72.
    glDrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
        reinterpret_cast<void*>(static_cast<uintptr_t>(it.indexOffset) * sizeof(uint32_t)));
    ++timings_.drawCalls;
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

// Fills what the opaque scene left open with the camera's gradient and the background sprites. It
// relies on DrawCamera for the program, the view and fog-independent uniforms, the depth test and
// the disabled culling.
void GlRenderer::DrawSky(Camera& camera) {
  sky_.Clear();
  if (camera.skyGradient && camera.clearFlags == CameraClearFlags::SolidColor) {
    // The quad spans the four viewport corners at this distance. Two bottom and two top colours on
    // its vertices make the GPU interpolate the gradient.
    const float d = SpriteRenderer::BackdropDistance(camera);
    const Vector3 c[4] = {
        camera.ViewportToWorldPoint({0, 0, d}), camera.ViewportToWorldPoint({1, 0, d}),
        camera.ViewportToWorldPoint({1, 1, d}), camera.ViewportToWorldPoint({0, 1, d})};
    const Color colors[4] = {camera.skyBottom, camera.skyBottom, camera.skyTop, camera.skyTop};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    sky_.Begin(nullptr, -32768, d, false);
    uint32_t v[4];
    for (int i = 0; i < 4; ++i) v[i] = sky_.AddVertex({c[i], uvs[i], colors[i]});
    sky_.AddTriangle(v[0], v[1], v[2]);
    sky_.AddTriangle(v[0], v[2], v[3]);
  }
  // Items that cover what lies below them completely go out without blending (a blended
  // full-screen pass costs a software rasteriser about as much as the rest of a level).
  std::vector<bool> opaque(sky_.items().size(), true);
  std::vector<SpriteRenderer*> backdrops;
  for (Renderer* r : Renderer::enabledRenderers()) {
    if (!(static_cast<uint32_t>(camera.cullingMask) & (1u << (r->gameObject().layer() & 31))))
      continue;
    if (auto* sr = dynamic_cast<SpriteRenderer*>(r); sr && sr->background) backdrops.push_back(sr);
  }
  std::stable_sort(backdrops.begin(), backdrops.end(),
                   [](const SpriteRenderer* a, const SpriteRenderer* b) {
                     return a->sortingOrder < b->sortingOrder;
                   });
  for (SpriteRenderer* sr : backdrops) {
    sr->AppendGeometry(camera, sky_);
    const std::shared_ptr<Texture> tex = sr->ResolveTexture();
    // resize fills in just the items this sprite added and leaves earlier flags alone. Without a
    // texture the sprite samples plain white, so its colour's alpha decides alone; the texture
    // scan is cached per revision.
    opaque.resize(sky_.items().size(), sr->color.a >= 1.0f && (!tex || tex->opaque()));
  }
  if (sky_.indices().empty()) return;
  glDepthMask(GL_FALSE);  // depth test on: only where nothing was drawn
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(batchVao_);
  glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(sky_.vertices().size() * sizeof(WorldVertex)),
               sky_.vertices().data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(sky_.indices().size() * sizeof(uint32_t)),
               sky_.indices().data(), GL_STREAM_DRAW);
  const Matrix4x4 identity = Matrix4x4::identity();
  glUniformMatrix4fv(wu_.model, 1, GL_FALSE, identity.data());
  glUniformMatrix4fv(wu_.normalMat, 1, GL_FALSE, identity.data());
  SetColor(wu_.color, Color::white());
  glUniform1i(wu_.lit, 0);
  glUniform1i(wu_.fog, 0);
  // Items go out in list order: the gradient first, then the sprites by sortingOrder. Equal orders
  // keep the renderer list's order.
  for (size_t i = 0; i < sky_.items().size(); ++i) {
    const WorldBatch::Item& it = sky_.items()[i];
    if (it.indexCount == 0) continue;
    if (i < opaque.size() && opaque[i])
      glDisable(GL_BLEND);
    else
      glEnable(GL_BLEND);
    Bind(it.texture);
    glDrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(it.indexCount), GL_UNSIGNED_INT,
        reinterpret_cast<void*>(static_cast<uintptr_t>(it.indexOffset) * sizeof(uint32_t)));
    ++timings_.drawCalls;
  }
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  // Also lets go of the texture references held by the items.
  sky_.Clear();
}

// Brings the drawn scene into out_ and starts the overlay's timing, so it must run after the last
// camera and before DrawOverlay. With multisampling and scaling both on, the image goes from msaa_
// to scene_ and from there to out_; with both off nothing is copied.
void GlRenderer::ResolveScene() {
  const float black[4] = {0, 0, 0, 1};
  if (needClear_) ClearOnce(sceneTarget(), black);  // no camera drew this frame
  // A blit is clipped by the scissor, so a rectangle left by the last camera would cut the copy.
  glDisable(GL_SCISSOR_TEST);
  if (multisampled_) {
    // Resolve the samples at the scene's own size; scaling up (below) needs single samples.
    const Target& resolved = scaled_ ? scene_ : *out_;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaa_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.fbo);
    glBlitFramebuffer(0, 0, msaa_.w, msaa_.h, 0, 0, resolved.w, resolved.h, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    ++timings_.fullScreenPasses;
  }
  if (scaled_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, out_->fbo);
    glBlitFramebuffer(0, 0, scene_.w, scene_.h, 0, 0, out_->w, out_->h, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    ++timings_.fullScreenPasses;
  }
  BeginPass(kPassOverlay);
}

// Draws the 2D list over the resolved image. It targets out_, so text and controls keep the full
// output resolution even when the scene was drawn smaller.
void GlRenderer::DrawOverlay(const OverlayDrawList& list) {
  if (list.commands().empty()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, out_->fbo);
  glViewport(0, 0, out_->w, out_->h);
  // Commands cover each other purely in list order.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(overlayProgram_);
  glUniform2f(ou_.screen, static_cast<float>(out_->w), static_cast<float>(out_->h));
  glUniform1i(ou_.tex, 0);
  glBindVertexArray(overlayVao_);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(list.vertices().size() * sizeof(OverlayVertex)),
               list.vertices().data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(list.indices().size() * sizeof(uint32_t)),
               list.indices().data(), GL_STREAM_DRAW);
  for (const OverlayDrawList::Command& c : list.commands()) {
    if (c.indexCount == 0) continue;
    if (c.clipped) {
      // Rounds outwards so that partly covered pixels stay visible: a clip from 10.3 to 20.2
      // becomes 10 to 21, a width of 11. The max() is there because glScissor rejects negative
      // sizes.
      int x0 = static_cast<int>(std::floor(c.clip.xMin())),
          y0 = static_cast<int>(std::floor(c.clip.yMin()));
      int x1 = static_cast<int>(std::ceil(c.clip.xMax())),
          y1 = static_cast<int>(std::ceil(c.clip.yMax()));
      glEnable(GL_SCISSOR_TEST);
      glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    Bind(c.texture);
    glDrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
        reinterpret_cast<void*>(static_cast<uintptr_t>(c.indexOffset) * sizeof(uint32_t)));
    ++timings_.drawCalls;
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

// Copies a kept window frame to the window, stretching it if the drawable has another size, and
// closes the last timed pass.
void GlRenderer::Present(int drawableW, int drawableH) {
  BeginPass(kPassPresent);
  glDisable(GL_SCISSOR_TEST);
  // A window frame kept in the final target (for a screenshot) still has to reach the window;
  // offscreen frames and direct window frames are where they belong already.
  if (!direct_ && windowOutput_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, final_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, final_.w, final_.h, 0, 0, drawableW, drawableH, GL_COLOR_BUFFER_BIT,
                      (drawableW == final_.w && drawableH == final_.h) ? GL_NEAREST : GL_LINEAR);
    ++timings_.fullScreenPasses;
  }
  EndPass();
  // Leave the finished frame bound for reading: tools that look at the frame at the swap (the
  // comparison's shim) then see it also when it lives in our own target.
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, out_->fbo);
  hasFrame_ = true;
  // direct_ changes with the next BeginFrame, so the kind of the finished frame is saved for the
  // functions that read it back.
  lastDirect_ = direct_;
}

// Waits for the previous frame's fence before setting a new one, which keeps the CPU from running
// more than about a frame ahead of the GPU. Returns the milliseconds spent here, mostly that wait.
double GlRenderer::EndFrame() {
  auto begin = std::chrono::steady_clock::now();
  if (fence_) {
    GLsync prev = static_cast<GLsync>(fence_);
    // One second is far beyond any frame; on timeout the frame is dropped from the bound.
    (void)glClientWaitSync(prev, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
    glDeleteSync(prev);
  }
  fence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  // Hands the commands and the new fence to the GPU, so that work starts without waiting for more
  // calls.
  glFlush();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
      .count();
}

// Selects the last presented frame as the read source and returns its size. For a window frame it
// switches the read buffer to the front, and the callers set it back.
bool GlRenderer::BindLastFrameForReading(int& w, int& h) {
  if (!hasFrame_) return false;
  if (lastDirect_) {
    // Drawn straight into the window: after the swap the last frame is the front buffer.
    w = window_.w;
    h = window_.h;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_FRONT);
    return true;
  }
  // A direct frame begun since then has already freed final_, so there is nothing left to read.
  if (!final_.fbo) return false;
  w = final_.w;
  h = final_.h;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, final_.fbo);
  return true;
}

// Returns the frame as tightly packed RGBA8, bottom row first. w, h and rgba stay untouched when
// there is no frame.
bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) {
  int fw = 0, fh = 0;
  if (!BindLastFrameForReading(fw, fh)) return false;
  w = fw;
  h = fh;
  rgba.resize(static_cast<size_t>(w) * h * 4);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // The read buffer setting belongs to the bound framebuffer, so it is restored before the binding
  // changes.
  if (lastDirect_) glReadBuffer(GL_BACK);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // An error left over from an earlier GL call also makes this return false.
  return glGetError() == GL_NO_ERROR;
}

// Reads one pixel, counted from the bottom-left. Outside the frame it returns false and leaves
// rgba as it was, but still restores the read state.
bool GlRenderer::ReadPixel(int x, int y, uint8_t rgba[4]) {
  int w = 0, h = 0;
  if (!BindLastFrameForReading(w, h)) return false;
  bool inside = x >= 0 && y >= 0 && x < w && y < h;
  if (inside) glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  if (lastDirect_) glReadBuffer(GL_BACK);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return inside && glGetError() == GL_NO_ERROR;
}

}  // namespace platform::detail
