#include "presentation/tutorial/HandPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/Texture.h"

namespace kickabout {

namespace {

struct Rgba {
  float r, g, b, a;
};

constexpr Rgba kGlove{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Rgba kShade{0.86f, 0.88f, 0.92f, 1.0f};
constexpr Rgba kOutline{0.13f, 0.14f, 0.17f, 1.0f};
constexpr Rgba kCuff{0.22f, 0.47f, 0.86f, 1.0f};

// Signed distances in picture units (the hand is laid out about 80 × 125 units, finger up).
float Capsule(float x, float y, float ax, float ay, float bx, float by, float r) {
  const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  const float h = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(px - dx * h, py - dy * h) - r;
}

float RoundBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
  const float qx = std::abs(x - cx) - hw + r, qy = std::abs(y - cy) - hh + r;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

/// One layer of the drawing: a shape with its fill; later layers cover earlier ones.
struct Layer {
  float (*sdf)(float, float);
  Rgba fill;
};

// Layout (y grows downwards here; the fingertip is at (38, 4)).
float Palm(float x, float y) { return RoundBox(x, y, 52, 78, 30, 26, 14); }
float Knuckle1(float x, float y) { return Capsule(x, y, 58, 56, 64, 70, 9.5f); }
float Knuckle2(float x, float y) { return Capsule(x, y, 70, 58, 74, 72, 9.0f); }
float Knuckle3(float x, float y) { return Capsule(x, y, 80, 62, 82, 76, 8.0f); }
float Thumb(float x, float y) { return Capsule(x, y, 38, 84, 22, 72, 9.0f); }
float Index(float x, float y) { return Capsule(x, y, 38, 14, 42, 70, 10.0f); }
float Cuff(float x, float y) { return RoundBox(x, y, 54, 114, 28, 11, 4); }

// The drawing's extent: its centre and size (outline included).
constexpr float kBoxX = 52.0f, kBoxY = 64.5f;
constexpr float kBoxW = 82.0f, kBoxH = 124.0f;
constexpr float kTipX = 38.0f, kTipY = 4.0f;

const Layer kLayers[] = {{Cuff, kCuff},      {Palm, kGlove},     {Knuckle3, kShade},
                         {Knuckle2, kShade}, {Knuckle1, kShade}, {Thumb, kGlove},
                         {Index, kGlove}};

// Paints one layer over `dst`: outline band then fill, both anti-aliased (distances in pixels).
Rgba Over(Rgba dst, Rgba src, float coverage) {
  const float a = src.a * coverage;
  const float outA = a + dst.a * (1.0f - a);
  if (outA <= 0.0f) return {0, 0, 0, 0};
  auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1.0f - a)) / outA; };
  return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), outA};
}

std::shared_ptr<platform::Texture> ToTexture(int w, int h, const std::vector<Rgba>& px) {
  std::vector<uint8_t> bytes(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  for (size_t i = 0; i < px.size(); ++i) {
    const Rgba c = px[i];
    bytes[i * 4 + 0] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
    bytes[i * 4 + 1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
    bytes[i * 4 + 2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
    bytes[i * 4 + 3] = static_cast<uint8_t>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255));
  }
  return platform::Texture::FromPixels(w, h, bytes.data());
}

}  // namespace

HandPicture MakePointingHand(int width, int height, float tiltDegrees, bool mirror) {
  HandPicture out;
  if (width <= 0 || height <= 0) return out;
  // Fit the hand's box, turned by the tilt, into the picture with a little margin.
  const float t = tiltDegrees * 3.14159265f / 180.0f;
  const float c = std::cos(t), s = std::sin(t);
  const float bw = std::abs(kBoxW * c) + std::abs(kBoxH * s);
  const float bh = std::abs(kBoxW * s) + std::abs(kBoxH * c);
  const float scale = std::min(width / (bw + 4.0f), height / (bh + 4.0f));  // pixels per unit
  const float outline = std::max(1.5f, 3.2f * scale);                       // pixels
  const float cx = kBoxX, cy = kBoxY;
  std::vector<Rgba> px(static_cast<size_t>(width) * static_cast<size_t>(height), Rgba{0, 0, 0, 0});
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      // Picture pixel (top-down) → hand units, undoing the tilt about the box centre.
      float dx = (col + 0.5f - width / 2.0f) / scale;
      const float dy = (row + 0.5f - height / 2.0f) / scale;
      if (mirror) dx = -dx;
      const float x = cx + dx * c + dy * s;
      const float y = cy - dx * s + dy * c;
      Rgba p{0, 0, 0, 0};
      for (const Layer& layer : kLayers) {
        const float d = layer.sdf(x, y) * scale;  // pixels, negative inside
        const float shape = std::clamp(0.5f - d, 0.0f, 1.0f);
        if (shape <= 0.0f) continue;
        p = Over(p, kOutline, shape);
        p = Over(p, layer.fill, std::clamp(0.5f - (d + outline), 0.0f, 1.0f));
      }
      // Texture rows run bottom-up.
      px[static_cast<size_t>(height - 1 - row) * static_cast<size_t>(width) +
         static_cast<size_t>(col)] = p;
    }
  }
  out.texture = ToTexture(width, height, px);
  // Where the fingertip landed: the forward map of (kTipX, kTipY).
  float tx = (kTipX - cx) * c - (kTipY - cy) * s;
  const float ty = (kTipX - cx) * s + (kTipY - cy) * c;
  if (mirror) tx = -tx;
  out.tip = {(width / 2.0f + tx * scale) / width, 1.0f - (height / 2.0f + ty * scale) / height};
  return out;
}

std::shared_ptr<platform::Texture> MakeTouchRing(int size) {
  if (size <= 0) return nullptr;
  std::vector<Rgba> px(static_cast<size_t>(size) * static_cast<size_t>(size), Rgba{0, 0, 0, 0});
  const float r = size / 2.0f;
  const float thick = std::max(2.0f, size * 0.09f);
  for (int row = 0; row < size; ++row) {
    for (int col = 0; col < size; ++col) {
      const float d = std::hypot(col + 0.5f - r, row + 0.5f - r);
      const float ring = std::abs(d - (r - thick - 1.5f)) - thick / 2;  // negative on the ring
      const float rim = std::abs(d - (r - thick - 1.5f)) - thick / 2 - 1.5f;
      Rgba p{0, 0, 0, 0};
      p = Over(p, Rgba{kOutline.r, kOutline.g, kOutline.b, 0.6f},
               std::clamp(0.5f - rim, 0.0f, 1.0f));
      p = Over(p, Rgba{1, 1, 1, 0.95f}, std::clamp(0.5f - ring, 0.0f, 1.0f));
      px[static_cast<size_t>(row) * static_cast<size_t>(size) + static_cast<size_t>(col)] = p;
    }
  }
  return ToTexture(size, size, px);
}

}  // namespace kickabout
