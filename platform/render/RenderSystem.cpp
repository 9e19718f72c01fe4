#include "platform/render/RenderSystem.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/internal/GlRenderer.h"

namespace platform {

namespace {
constexpr float kDefaultDpi = 96.0f;

const char* BackendName(RenderSystem::Backend b) {
  switch (b) {
    case RenderSystem::Backend::Null: return "null";
    case RenderSystem::Backend::Offscreen: return "offscreen";
    case RenderSystem::Backend::Window: return "window";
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
    window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
      Log::Error(std::string("RenderSystem: cannot create the window: ") + SDL_GetError());
      return false;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
      Log::Error(std::string("RenderSystem: cannot create a GL 3.3 core context: ") + SDL_GetError());
      return false;
    }
    SDL_GL_MakeCurrent(window, context);
    if (epoxy_gl_version() < 33) {
      Log::Error("RenderSystem: GL " + std::to_string(epoxy_gl_version()) + " is older than 3.3");
      return false;
    }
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
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(impl_->window), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
      dpi = ddpi;
  }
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
    if (dw > 0 && dh > 0 && (dw != Screen::width() || dh != Screen::height())) Screen::SetSize(dw, dh);
  }
  // Overlays are built even headless so the UI's layout code runs the same way everywhere.
  std::vector<OverlaySource*> sources = overlays_;
  std::stable_sort(sources.begin(), sources.end(), [](OverlaySource* a, OverlaySource* b) {
    return a->overlaySortOrder() < b->overlaySortOrder();
  });
  if (im.backend == Backend::Null) {
    for (OverlaySource* s : sources) {
      im.overlay.Clear();
      s->BuildOverlay(im.overlay);
    }
    return;
  }
  SDL_GL_MakeCurrent(im.window, im.context);
  int w = std::max(Screen::width(), 1), h = std::max(Screen::height(), 1);
  im.gl.BeginFrame(w, h, options_.renderScale);
  std::vector<Camera*> cams = Camera::allCameras();
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  for (Camera* c : cams) im.gl.DrawCamera(*c);
  im.gl.ResolveScene();
  for (OverlaySource* s : sources) {
    im.overlay.Clear();
    s->BuildOverlay(im.overlay);
    im.gl.DrawOverlay(im.overlay);
  }
  int dw = w, dh = h;
  if (im.backend == Backend::Window) SDL_GL_GetDrawableSize(im.window, &dw, &dh);
  im.gl.Present(dw, dh);
  // The offscreen driver does not throttle on swap: without this, llvmpipe queues frames
  // without bound.
  if (im.backend == Backend::Offscreen) glFinish();
  SDL_GL_SwapWindow(im.window);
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
    Log::Error("RenderSystem: no frame to save as \"" + path + "\" (" + BackendName(impl_->backend) +
               " backend, " + std::to_string(frameCount_) + " frames run)");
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
  Log::Info("RenderSystem: saved " + std::to_string(w) + "x" + std::to_string(h) + " screenshot to " + path);
  return true;
}

void RenderSystem::Shutdown() {
  if (!options_.screenshotPath.empty()) (void)SaveScreenshot(options_.screenshotPath);
  overlays_.clear();
  impl_->Close();
  impl_->backend = Backend::Null;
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
