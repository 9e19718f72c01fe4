#include "platform/render/RenderSystem.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/internal/GlRenderer.h"

namespace platform {

namespace {
constexpr float kDefaultDpi = 96.0f;
constexpr size_t kMaxTimingHistory = 1 << 16;  // frames of timings kept for the summary

// A whole number from the environment, or 0 when unset or not a number.
int EnvInt(const char* name) {
  const char* v = std::getenv(name);
  if (!v || !*v) return 0;
  char* end = nullptr;
  long n = std::strtol(v, &end, 10);
  return (end && *end == 0 && n > 0 && n <= 1000) ? static_cast<int>(n) : 0;
}

const char* BackendName(RenderSystem::Backend b) {
  switch (b) {
    case RenderSystem::Backend::Null:
      return "null";
    case RenderSystem::Backend::Offscreen:
      return "offscreen";
    case RenderSystem::Backend::Window:
      return "window";
  }
  return "?";
}
}  // namespace

struct RenderSystem::Impl {
  Backend backend = Backend::Null;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool videoInited = false;
  bool fullscreenApplied = false;
  detail::GlRenderer gl;
  OverlayDrawList overlay;
  bool timingsOn = false;
  std::string glRenderer;   // GL_RENDERER of the context ("" without one)
  std::string timingsPath;  // where the summary goes at shutdown ("" = nowhere)
  std::vector<FrameTimings> history;
  int fpsOverride = 0;  // KICKABOUT_FPS: frames per second of offscreen runs
  std::chrono::steady_clock::time_point nextFrame{};

  // Opens SDL video, a window (shown or not) and a GL 3.3 core context. False with a log line.
  bool Open(const RenderOptions& o, bool offscreen) {
    if (offscreen) {
      // The offscreen driver renders through EGL without any display server.
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log::Error(std::string("RenderSystem: cannot start SDL video: ") + SDL_GetError());
      return false;
    }
    videoInited = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (!offscreen) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!offscreen && o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int w = std::clamp(o.width, 16, 16384), h = std::clamp(o.height, 16, 16384);
    window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              flags);
    if (!window) {
      Log::Error(std::string("RenderSystem: cannot create the window: ") + SDL_GetError());
      return false;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
      Log::Error(std::string("RenderSystem: cannot create a GL 3.3 core context: ") +
                 SDL_GetError());
      return false;
    }
    SDL_GL_MakeCurrent(window, context);
    if (epoxy_gl_version() < 33) {
      Log::Error("RenderSystem: GL " + std::to_string(epoxy_gl_version()) + " is older than 3.3");
      return false;
    }
    if (const GLubyte* name = glGetString(GL_RENDERER))
      glRenderer = reinterpret_cast<const char*>(name);
    Log::Info("RenderSystem: GL " + std::to_string(epoxy_gl_version()) + " on " + glRenderer);
    // Vsync paces a window; offscreen frames go as fast as they can.
    SDL_GL_SetSwapInterval(offscreen ? 0 : 1);
    if (!gl.Init()) return false;
    fullscreenApplied = o.fullscreen;
    return true;
  }

  void Close() {
    if (context) {
      SDL_GL_MakeCurrent(window, context);
      gl.Release();
      SDL_GL_DeleteContext(context);
      context = nullptr;
    }
    if (window) {
      SDL_DestroyWindow(window);
      window = nullptr;
    }
    if (videoInited) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      videoInited = false;
    }
  }
};

RenderSystem::RenderSystem(const RenderOptions& options)
    : options_(options), impl_(std::make_unique<Impl>()) {
  using Mode = RenderOptions::Mode;
  Mode mode = options.mode;
  if (mode == Mode::Auto) {
    const char* d = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    bool display = (d && *d) || (wl && *wl);
    mode = display ? Mode::Window : Mode::Offscreen;
  }
  if (mode != Mode::Null) {
    bool offscreen = mode == Mode::Offscreen;
    bool ok = impl_->Open(options, offscreen);
    if (!ok) impl_->Close();
    if (!ok && !offscreen && options.mode == Mode::Auto) {
      // A display that is named but cannot be reached: draw offscreen instead.
      Log::Warning("RenderSystem: no window could be opened; trying offscreen");
      offscreen = true;
      ok = impl_->Open(options, offscreen);
      if (!ok) impl_->Close();
    }
    // SDL may settle on its offscreen driver by itself when no display answers; such a
    // surface needs the offscreen treatment (a finish before each swap).
    const char* driver = ok ? SDL_GetCurrentVideoDriver() : nullptr;
    if (driver && std::string_view(driver) == "offscreen") offscreen = true;
    if (ok)
      impl_->backend = offscreen ? Backend::Offscreen : Backend::Window;
    else
      Log::Warning("RenderSystem: falling back to the null backend (nothing is drawn)");
  }
  int w = std::clamp(options.width, 16, 16384), h = std::clamp(options.height, 16, 16384);
  float dpi = kDefaultDpi;
  if (impl_->backend == Backend::Window) {
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    float ddpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(impl_->window), &ddpi, nullptr, nullptr) == 0 &&
        ddpi > 0)
      dpi = ddpi;
  }
  if (const char* path = std::getenv("KICKABOUT_FRAME_TIMINGS"); path && *path)
    impl_->timingsPath = path;
  impl_->timingsOn = options.frameTimings || !impl_->timingsPath.empty();
  impl_->gl.EnableTimings(impl_->timingsOn && impl_->backend != Backend::Null);
  impl_->fpsOverride = EnvInt("KICKABOUT_FPS");
  Screen::SetSize(w, h);
  Screen::SetDpi(dpi);
  Screen::SetFullScreen(options.fullscreen);
  Log::Info(std::string("RenderSystem: ") + BackendName(impl_->backend) + " backend, " +
            std::to_string(w) + "x" + std::to_string(h));
}

RenderSystem::~RenderSystem() { impl_->Close(); }

RenderSystem* RenderSystem::Get() {
  if (!Runtime::HasCurrent()) return nullptr;
  return Runtime::Current().GetSubsystem<RenderSystem>();
}

RenderSystem::Backend RenderSystem::backend() const { return impl_->backend; }
bool RenderSystem::hasGL() const { return impl_->backend != Backend::Null; }

const std::string& RenderSystem::rendererName() const { return impl_->glRenderer; }

bool RenderSystem::softwareRasterizer() const {
  // Mesa's CPU rasterisers: every pixel is drawn by the processor.
  const std::string& r = impl_->glRenderer;
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "SwiftShader"})
    if (r.find(name) != std::string::npos) return true;
  return false;
}

void RenderSystem::AddOverlay(OverlaySource* source) {
  if (!source || std::find(overlays_.begin(), overlays_.end(), source) != overlays_.end()) return;
  overlays_.push_back(source);
}

void RenderSystem::RemoveOverlay(OverlaySource* source) {
  overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), source), overlays_.end());
}

int RenderSystem::frameWidth() const { return Screen::width(); }
int RenderSystem::frameHeight() const { return Screen::height(); }

void RenderSystem::Render() {
  using Clock = std::chrono::steady_clock;
  auto ms = [](Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
  };
  ++frameCount_;
  Impl& im = *impl_;
  if (im.backend == Backend::Window) {
    bool want = Screen::fullScreen();
    if (want != im.fullscreenApplied) {
      SDL_SetWindowFullscreen(im.window, want ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
      im.fullscreenApplied = want;
    }
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(im.window, &dw, &dh);
    if (dw > 0 && dh > 0 && (dw != Screen::width() || dh != Screen::height()))
      Screen::SetSize(dw, dh);
  }
  // Overlays are built even headless so the UI's layout code runs the same way everywhere.
  std::vector<OverlaySource*> sources = overlays_;
  std::stable_sort(sources.begin(), sources.end(), [](OverlaySource* a, OverlaySource* b) {
    return a->overlaySortOrder() < b->overlaySortOrder();
  });
  // Every source appends to one list, so the UI goes to GL as one upload and a few draws.
  auto buildOverlays = [&] {
    im.overlay.Clear();
    for (OverlaySource* s : sources) {
      s->BuildOverlay(im.overlay);
      im.overlay.ResetClip();
    }
  };
  if (im.backend == Backend::Null) {
    buildOverlays();
    return;
  }
  SDL_GL_MakeCurrent(im.window, im.context);
  const bool toWindow = im.backend == Backend::Window;
  // A window that must hand its last frame to a screenshot keeps it in our own target.
  const bool keepPixels = toWindow && !options_.screenshotPath.empty();
  int w = std::max(Screen::width(), 1), h = std::max(Screen::height(), 1);
  auto t0 = Clock::now();
  im.gl.BeginFrame(w, h, options_.renderScale, options_.antiAliasing, toWindow, keepPixels);
  std::vector<Camera*> cams = Camera::allCameras();
  std::stable_sort(cams.begin(), cams.end(),
                   [](Camera* a, Camera* b) { return a->depth < b->depth; });
  for (Camera* c : cams) im.gl.DrawCamera(*c);
  im.gl.ResolveScene();
  auto t1 = Clock::now();
  buildOverlays();
  auto t2 = Clock::now();
  im.gl.DrawOverlay(im.overlay);
  auto t3 = Clock::now();
  int dw = w, dh = h;
  if (toWindow) SDL_GL_GetDrawableSize(im.window, &dw, &dh);
  im.gl.Present(dw, dh);
  auto t4 = Clock::now();
  // The offscreen driver does not throttle on swap: without a bound, llvmpipe queues frames
  // without limit. A fence keeps one frame in flight without a full finish.
  double waitMs = im.backend == Backend::Offscreen ? im.gl.EndFrame() : 0.0;
  auto t5 = Clock::now();
  Pace(t5);
  auto t6 = Clock::now();
  SDL_GL_SwapWindow(im.window);
  auto t7 = Clock::now();
  if (im.timingsOn) {
    FrameTimings& ft = im.gl.timings();
    ft.camerasMs = ms(t0, t1);
    ft.overlayBuildMs = ms(t1, t2);
    ft.overlayDrawMs = ms(t2, t3);
    ft.presentMs = ms(t3, t4);
    ft.waitMs = waitMs;
    ft.paceMs = ms(t5, t6);
    ft.swapMs = ms(t6, t7);
    im.history.push_back(ft);
    if (im.history.size() > kMaxTimingHistory) im.history.erase(im.history.begin());
  }
}

int RenderSystem::pacedFrameRate() const {
  // A window is paced by its vsync and the frame loop; an offscreen surface by nothing, so it
  // paces here like a window would. A fixed frame time means a tool that wants results, not
  // pictures in real time: it runs flat out.
  if (impl_->backend != Backend::Offscreen || !Runtime::HasCurrent()) return 0;
  if (Runtime::Current().options().fixedFrameTime > 0) return 0;
  int fps = impl_->fpsOverride > 0 ? impl_->fpsOverride : Time::targetFrameRate();
  return std::max(fps, 0);
}

void RenderSystem::Pace(std::chrono::steady_clock::time_point now) {
  Impl& im = *impl_;
  int fps = pacedFrameRate();
  if (fps <= 0) {
    im.nextFrame = {};
    return;
  }
  auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(1.0 / fps));
  if (im.nextFrame.time_since_epoch().count() == 0 || now - im.nextFrame > period) {
    // First paced frame, or far behind (a long load): start the beat again from now rather than
    // racing to catch up.
    im.nextFrame = now + period;
    return;
  }
  std::this_thread::sleep_until(im.nextFrame);
  im.nextFrame += period;
}

const FrameTimings* RenderSystem::lastFrameTimings() const {
  return impl_->history.empty() ? nullptr : &impl_->history.back();
}

bool RenderSystem::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  if (impl_->backend == Backend::Null) return false;
  SDL_GL_MakeCurrent(impl_->window, impl_->context);
  return impl_->gl.ReadPixels(rgba, width, height);
}

Color RenderSystem::ReadPixel(int x, int y) {
  if (impl_->backend == Backend::Null) return Color::clear();
  SDL_GL_MakeCurrent(impl_->window, impl_->context);
  uint8_t p[4] = {};
  if (!impl_->gl.ReadPixel(x, y, p)) return Color::clear();
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
  if (path.empty()) {
    Log::Error("RenderSystem: no screenshot path given");
    return false;
  }
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  if (!ReadPixels(px, w, h)) {
    Log::Error("RenderSystem: no frame to save as \"" + path + "\" (" +
               BackendName(impl_->backend) + " backend, " + std::to_string(frameCount_) +
               " frames run)");
    return false;
  }
  // Screenshots are opaque pictures of the screen.
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  std::string tmp = path + ".tmp";
  stbi_flip_vertically_on_write(1);  // our rows run bottom-up, PNG rows top-down
  int ok = stbi_write_png(tmp.c_str(), w, h, 4, px.data(), w * 4);
  stbi_flip_vertically_on_write(0);
  if (!ok) {
    Log::Error("RenderSystem: cannot write \"" + tmp + "\"");
    std::remove(tmp.c_str());
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    Log::Error("RenderSystem: cannot move the screenshot to \"" + path + "\": " + ec.message());
    std::remove(tmp.c_str());
    return false;
  }
  Log::Info("RenderSystem: saved " + std::to_string(w) + "x" + std::to_string(h) +
            " screenshot to " + path);
  return true;
}

namespace {
// Median and 95th percentile of one field over the frames, skipping the first `skip` (start-up).
void WriteStat(std::FILE* f, const char* name, const std::vector<FrameTimings>& frames, size_t skip,
               double FrameTimings::*field) {
  std::vector<double> v;
  for (size_t i = skip; i < frames.size(); ++i) v.push_back(frames[i].*field);
  if (v.empty()) return;
  std::sort(v.begin(), v.end());
  std::fprintf(f, "%s %.3f %.3f\n", name, v[v.size() / 2], v[(v.size() * 95) / 100]);
}
}  // namespace

bool RenderSystem::WriteTimingSummary(const std::string& path) const {
  const auto& frames = impl_->history;
  if (frames.empty()) return false;
  std::string tmp = path + ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "w");
  if (!f) {
    Log::Error("RenderSystem: cannot write the frame timings to \"" + tmp + "\"");
    return false;
  }
  // The first frames compile shaders and upload meshes; the summary is about the steady state.
  size_t skip = std::min<size_t>(frames.size() / 4, 60);
  std::fprintf(f, "# stage median_ms p95_ms over %zu frames (%zu start-up frames left out)\n",
               frames.size() - skip, skip);
  WriteStat(f, "cpu_cameras", frames, skip, &FrameTimings::camerasMs);
  WriteStat(f, "cpu_overlay_build", frames, skip, &FrameTimings::overlayBuildMs);
  WriteStat(f, "cpu_overlay_draw", frames, skip, &FrameTimings::overlayDrawMs);
  WriteStat(f, "cpu_present", frames, skip, &FrameTimings::presentMs);
  WriteStat(f, "cpu_wait_previous_frame", frames, skip, &FrameTimings::waitMs);
  WriteStat(f, "cpu_pace_sleep", frames, skip, &FrameTimings::paceMs);
  WriteStat(f, "cpu_swap", frames, skip, &FrameTimings::swapMs);
  WriteStat(f, "gpu_clear_and_cameras", frames, skip, &FrameTimings::gpuCamerasMs);
  WriteStat(f, "gpu_overlay", frames, skip, &FrameTimings::gpuOverlayMs);
  WriteStat(f, "gpu_present", frames, skip, &FrameTimings::gpuPresentMs);
  const FrameTimings& last = frames.back();
  std::fprintf(f, "draw_calls %d\nfull_screen_passes %d\n", last.drawCalls, last.fullScreenPasses);
  bool ok = std::fflush(f) == 0;
  ok = std::fclose(f) == 0 && ok;
  std::error_code ec;
  if (ok) std::filesystem::rename(tmp, path, ec);
  if (!ok || ec) {
    Log::Error("RenderSystem: cannot write the frame timings to \"" + path + "\"");
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

void RenderSystem::Shutdown() {
  if (!options_.screenshotPath.empty()) (void)SaveScreenshot(options_.screenshotPath);
  if (!impl_->timingsPath.empty()) (void)WriteTimingSummary(impl_->timingsPath);
  overlays_.clear();
  impl_->Close();
  impl_->backend = Backend::Null;
}

void RenderSystem::SetRenderScale(float scale) {
  options_.renderScale = std::clamp(scale, 0.1f, 1.0f);
}

void RenderSystem::SetAntiAliasing(int samples) {
  options_.antiAliasing = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 0;
}

void RenderSystem::SetVSyncCount(int count) {
  if (!impl_ || impl_->backend != Backend::Window) return;
  SDL_GL_MakeCurrent(impl_->window, impl_->context);
  SDL_GL_SetSwapInterval(std::clamp(count, 0, 2));
}

bool StartRendering(Runtime& runtime, const RenderOptions& options) {
  if (runtime.GetSubsystem<RenderSystem>()) {
    Log::Warning("RenderSystem: rendering already started");
    return true;
  }
  auto& rs = runtime.AddSubsystem(std::make_unique<RenderSystem>(options));
  // Scenes carry their own ambient light and fog.
  RenderSettings::Apply(runtime.sceneSettings());
  runtime.sceneLoaded.Add([&runtime](Scene&) { RenderSettings::Apply(runtime.sceneSettings()); });
  bool wanted = options.mode == RenderOptions::Mode::Null;
  return wanted || rs.hasGL();
}

}  // namespace platform
