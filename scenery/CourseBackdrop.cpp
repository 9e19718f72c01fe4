/*
 * Dresses the view behind a level in one run: fog colour, camera sky, an optional picture
 * flattened onto that sky, then two hill meshes. Start leads to Apply, which prefers the
 * GameCamera's camera and falls back to the main one; the picture is shown only with a GameCamera,
 * whose background sprite carries it. The colour and size fields must be set before Apply runs,
 * because they are copied or baked into pixels and vertices there and are not read again.
 */
#include "scenery/CourseBackdrop.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/course/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "presentation/camera/GameCamera.h"
#include "scenery/SceneryMeshes.h"

namespace kickabout {

std::shared_ptr<platform::Texture> CourseBackdrop::ComposeOverSky(const platform::Texture& picture,
                                                                  const platform::Color& bottom,
                                                                  const platform::Color& top) {
  const int w = picture.width(), h = picture.height();
  if (w <= 0 || h <= 0) return nullptr;
  // The copy is blended in place, four bytes per pixel, so the source picture stays as it was
  // loaded.
  std::vector<uint8_t> out(picture.pixels());
  for (int y = 0; y < h; ++y) {  // row 0 is the bottom row
    // With three rows the middle one gets t = 1 / 2, halfway between the colours. A single row
    // would divide by zero, so it takes the top colour.
    const platform::Color sky =
        platform::Color::Lerp(bottom, top, h > 1 ? static_cast<float>(y) / (h - 1) : 1.0f);
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &out[(static_cast<size_t>(y) * w + x) * 4];
      const float a = p[3] / 255.0f;
      const float rgb[3] = {sky.r, sky.g, sky.b};
      for (int c = 0; c < 3; ++c) {
        // Straight alpha: a picture byte of 200 with alpha 128 over a sky channel of 0.5 gives
        // 0.394 + 0.249 = 0.643, stored as 164. Adding 0.5 rounds to the nearest byte instead of
        // cutting down.
        const float v = (p[c] / 255.0f) * a + rgb[c] * (1.0f - a);
        p[c] = static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
      }
      p[3] = 255;
    }
  }
  return platform::Texture::FromPixels(w, h, out.data(), picture.linearFilter());
}

void CourseBackdrop::Describe(platform::TypeBuilder<CourseBackdrop>& t) {
  t.Field("skyTop", &CourseBackdrop::skyTop)
      .Field("skyBottom", &CourseBackdrop::skyBottom)
      .Field("fogColor", &CourseBackdrop::fogColor)
      .Field("backdrop", &CourseBackdrop::backdrop)
      .Field("ambientLight", &CourseBackdrop::ambientLight)
      .Field("nearHillBase", &CourseBackdrop::nearHillBase)
      .Field("nearHillCrest", &CourseBackdrop::nearHillCrest)
      .Field("farHillBase", &CourseBackdrop::farHillBase)
      .Field("farHillCrest", &CourseBackdrop::farHillCrest)
      .Field("nearHillZ", &CourseBackdrop::nearHillZ)
      .Field("farHillZ", &CourseBackdrop::farHillZ)
      .Field("nearHillHeight", &CourseBackdrop::nearHillHeight)
      .Field("farHillHeight", &CourseBackdrop::farHillHeight)
      .Field("hills", &CourseBackdrop::hills);
}

void CourseBackdrop::Apply() {
  if (applied_) return;
  // Set before the work starts, so a run that finds no camera is not tried again.
  applied_ = true;
  // The alpha is only a switch; the fog colour itself is passed on with alpha 1.
  if (fogColor.a > 0)
    platform::RenderSettings::SetFogColor({fogColor.r, fogColor.g, fogColor.b, 1});

  GameCamera* gameCamera = platform::FindObjectOfType<GameCamera>();
  platform::Camera* camera =
      gameCamera ? gameCamera->GetComponent<platform::Camera>() : platform::Camera::main();
  if (camera) {
    camera->skyGradient = true;
    camera->skyTop = skyTop;
    camera->skyBottom = skyBottom;
    camera->backgroundColor = skyBottom;
  } else {
    platform::Log::Warning("CourseBackdrop: no camera in the scene, the sky keeps its colour");
  }

  // The picture over the sky gradient, once, on the CPU: the view then takes one opaque
  // full-screen pass for both instead of two blended ones.
  std::shared_ptr<platform::Texture> picture;
  if (!backdrop.empty()) {
    // If loading yields nothing, the picture stays null and the camera keeps drawing the plain
    // gradient.
    if (auto tex = platform::Texture::Load(backdrop))
      picture = ComposeOverSky(*tex, skyBottom, skyTop);
  }
  if (gameCamera && picture) {
    // A sprite the scene already supplies is reused; a new one goes on the camera's own layer.
    if (!gameCamera->spriteBackground) {
      platform::GameObject& go =
          platform::Runtime::Current().CreateGameObject("Backdrop", &gameCamera->transform());
      go.SetLayer(gameCamera->gameObject().layer());
      auto* sr = go.AddComponent<platform::SpriteRenderer>();
      gameCamera->spriteBackground = sr;
    }
    sprite_ = gameCamera->spriteBackground.get();
    if (sprite_) {
      sprite_->background = true;
      // Wins over the course record's picture name, which the camera sets at level start.
      sprite_->SetTexture(std::move(picture));
      if (camera) camera->skyGradient = false;  // the picture carries the sky now
    }
  }
  if (hills) BuildHills();
}

void CourseBackdrop::BuildHills() {
  float left = -40, right = 160, bottom = -12;
  if (Level* level = platform::FindObjectOfType<Level>()) {
    if (level->borderLeft) left = level->borderLeft->position().x;
    if (level->borderRight) right = level->borderRight->position().x;
    if (level->borderBottom) bottom = level->borderBottom->position().y;
  }
  // Far layers are seen through a wider slice of the world: widen them with their distance.
  struct Layer {
    const char* name;
    float z, height, widen;
    platform::Color base, crest;
    unsigned seed;
  };
  const Layer layers[2] = {
      {"HillsFar", farHillZ, farHillHeight, 2.6f, farHillBase, farHillCrest, 7u},
      {"HillsNear", nearHillZ, nearHillHeight, 1.8f, nearHillBase, nearHillCrest, 3u}};
  for (const Layer& l : layers) {
    const float mid = (left + right) * 0.5f;
    // With the default bounds the middle is 60 and the half width 100, so the far ridge reaches
    // 100 * 2.6 + 60 = 320 to each side and gets 320 / 22, cut to 14 peaks. The near one reaches
    // 240 and gets 10.
    const float half = std::max(60.0f, (right - left) * 0.5f * l.widen + 60.0f);
    const int peaks = std::clamp(static_cast<int>(half / 22.0f), 3, 24);
    // The base is sunk 30 below the bottom border and the same 30 is added to the height, so the
    // highest possible crest stays at bottom + height: -42 + 56 = 14 for the far hills at their
    // defaults.
    platform::Mesh ridge = scenery::Ridge(mid - half, mid + half, bottom - 30.0f, l.height + 30.0f,
                                          peaks, 2.0f, l.seed, l.base, l.crest);
    platform::GameObject& go = platform::Runtime::Current().CreateGameObject(l.name, &transform());
    go.transform().SetPosition({0, 0, l.z});
    auto* mr = go.AddComponent<platform::MeshRenderer>();
    mr->material.color = platform::Color::white();
    mr->SetCustomMesh(std::make_shared<const platform::Mesh>(std::move(ridge)));
  }
}

}  // namespace kickabout
