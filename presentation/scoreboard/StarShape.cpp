/*
 * Rasterises a five-pointed star into RGBA bytes and gives the result to the image on the same
 * object. Awake takes the picture from a Scoreboard above it or, without one, calls
 * MakeStarTexture. That tests a grid of samples in each pixel against one polygon: Inside settles
 * coverage, and so alpha, while EdgeDistance settles rim or body, and so the grey level. The
 * geometry is in fractions of the picture's side, so the shape does not depend on the pixel size.
 */
#include "presentation/scoreboard/StarShape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "presentation/scoreboard/Scoreboard.h"

namespace kickabout {

namespace {

struct Point {
  float x, y;
};

constexpr int kPoints = 10;      // outer and inner corners, alternating
constexpr float kOuter = 0.48f;  // of the picture's side
constexpr float kInner = 0.48f * 0.45f;
constexpr float kRim = 0.055f;  // rim width, of the picture's side
constexpr int kSamples = 4;     // per axis, per pixel

// Corners lie 36 degrees apart. Corner 0 is at 90 degrees, so its y is 0.5 + 0.48 = 0.98: the
// upward tip falls in the last rows of the buffer.
std::array<Point, kPoints> Corners() {
  std::array<Point, kPoints> c{};
  for (int i = 0; i < kPoints; ++i) {
    const float a = 1.5707963f + static_cast<float>(i) * 3.14159265f / 5.0f;  // first corner up
    const float r = i % 2 == 0 ? kOuter : kInner;
    c[static_cast<size_t>(i)] = {0.5f + r * std::cos(a), 0.5f + r * std::sin(a)};
  }
  return c;
}

// Even-odd test: each edge crossed to the right of the point flips the answer. A horizontal edge
// fails the first comparison, so the division never sees a zero height.
bool Inside(const std::array<Point, kPoints>& c, Point p) {
  bool in = false;
  for (size_t i = 0, j = kPoints - 1; i < kPoints; j = i++)
    if ((c[i].y > p.y) != (c[j].y > p.y) &&
        p.x < (c[j].x - c[i].x) * (p.y - c[i].y) / (c[j].y - c[i].y) + c[i].x)
      in = !in;
  return in;
}

float EdgeDistance(const std::array<Point, kPoints>& c, Point p) {
  float best = 1.0f;
  for (size_t i = 0, j = kPoints - 1; i < kPoints; j = i++) {
    const float ex = c[i].x - c[j].x, ey = c[i].y - c[j].y;
    const float len2 = ex * ex + ey * ey;
    float t = len2 > 0 ? ((p.x - c[j].x) * ex + (p.y - c[j].y) * ey) / len2 : 0.0f;
    // Keeps the nearest point on the edge itself; unclamped, the endless line through it would
    // paint rim across the body.
    t = std::clamp(t, 0.0f, 1.0f);
    const float dx = c[j].x + t * ex - p.x, dy = c[j].y + t * ey - p.y;
    best = std::min(best, std::sqrt(dx * dx + dy * dy));
  }
  return best;
}

}  // namespace

std::shared_ptr<platform::Texture> StarShape::MakeStarTexture(int size) {
  size = std::max(size, 8);
  const auto corners = Corners();
  std::vector<uint8_t> px(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int covered = 0;
      float shade = 0.0f;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const Point p{(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) /
                            static_cast<float>(size),
                        (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) /
                            static_cast<float>(size)};
          if (!Inside(corners, p)) continue;
          ++covered;
          shade += EdgeDistance(corners, p) < kRim ? 0.62f : 1.0f;
        }
      uint8_t* o =
          &px[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
      // Averages over covered samples only, so edge pixels are not darkened twice. With 8 of 16
      // samples covered, 4 of them rim, grey is (4 * 0.62 + 4) / 8 = 0.81 and alpha 128. Empty
      // pixels stay white under zero alpha.
      const float grey = covered > 0 ? shade / static_cast<float>(covered) : 1.0f;
      o[0] = o[1] = o[2] = static_cast<uint8_t>(std::lround(grey * 255.0f));
      o[3] = static_cast<uint8_t>(
          std::lround(255.0f * static_cast<float>(covered) / (kSamples * kSamples)));
    }
  return platform::Texture::FromPixels(size, size, px.data(), true);
}

void StarShape::Awake() {
  platform::Image* image = gameObject().GetComponent<platform::Image>();
  if (!image) return;
  // The picture only matters where frames are drawn: headless runs (tools, autoplay) skip it.
  platform::RenderSystem* rs = platform::RenderSystem::Get();
  if (!rs || !rs->hasGL()) return;
  if (Scoreboard* board = gameObject().GetComponentInParent<Scoreboard>())
    image->SetTexture(board->StarTexture());
  else
    image->SetTexture(MakeStarTexture(kTextureSize));
}

}  // namespace kickabout
