/*
 * Resamples an image of four bytes per pixel to a new size. Both entry points feed one routine,
 * which reads the old texture's pixels, fills a separate buffer in parallel bands of rows, then
 * points the caller's pointer at a new texture with the same filter setting. The workers share the
 * source read-only and write disjoint rows, so they need no lock.
 */
#include "util/GameEngineTextureScale.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/core/Log.h"

namespace kickabout {
using namespace platform;

void GameEngineTextureScale::Bilinear(std::shared_ptr<Texture>& t, int w, int h) { Scale(t, w, h, true); }
void GameEngineTextureScale::Point(std::shared_ptr<Texture>& t, int w, int h) { Scale(t, w, h, false); }

void GameEngineTextureScale::Scale(std::shared_ptr<Texture>& texture, int newWidth, int newHeight, bool bilinear) {
  if (!texture || newWidth <= 0 || newHeight <= 0) {
    Log::Warning("GameEngineTextureScale: nothing to scale (no texture or an empty size)");
    return;
  }
  const int sw = texture->width(), sh = texture->height();
  const std::vector<uint8_t>& src = texture->pixels();
  std::vector<uint8_t> dst(static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight) * 4);
  // Maps the last target pixel onto the last source texel: 4 to 7 wide gives 3/6 = 0.5, so x = 6
  // reads texel 3. A one-pixel side would divide by zero, so it samples texel 0.
  const float ratioX = newWidth > 1 ? static_cast<float>(sw - 1) / static_cast<float>(newWidth - 1) : 0.0f;
  const float ratioY = newHeight > 1 ? static_cast<float>(sh - 1) / static_cast<float>(newHeight - 1) : 0.0f;
  auto texel = [&](int x, int y, int c) {
    return static_cast<float>(src[(static_cast<size_t>(y) * static_cast<size_t>(sw) + static_cast<size_t>(x)) * 4 + static_cast<size_t>(c)]);
  };
  auto rows = [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      for (int x = 0; x < newWidth; ++x) {
        uint8_t* out = &dst[(static_cast<size_t>(y) * static_cast<size_t>(newWidth) + static_cast<size_t>(x)) * 4];
        if (!bilinear) {
          int px = std::min(sw - 1, x * sw / newWidth), py = std::min(sh - 1, y * sh / newHeight);
          for (int c = 0; c < 4; ++c) out[c] = static_cast<uint8_t>(texel(px, py, c));
          continue;
        }
        float fx = static_cast<float>(x) * ratioX, fy = static_cast<float>(y) * ratioY;
        int x0 = static_cast<int>(fx), y0i = static_cast<int>(fy);
        // On the last column or row the neighbour is clamped to the texel itself, which keeps the
        // read inside the source.
        int x1 = std::min(x0 + 1, sw - 1), y1i = std::min(y0i + 1, sh - 1);
        float ax = fx - static_cast<float>(x0), ay = fy - static_cast<float>(y0i);
        for (int c = 0; c < 4; ++c) {
          float top = texel(x0, y0i, c) * (1 - ax) + texel(x1, y0i, c) * ax;
          float bottom = texel(x0, y1i, c) * (1 - ax) + texel(x1, y1i, c) * ax;
          out[c] = static_cast<uint8_t>(std::lround(top * (1 - ay) + bottom * ay));
        }
      }
    }
  };
  // hardware_concurrency may return 0, hence at least one band; capping at newHeight leaves no
  // band empty.
  const int bands = std::max(1, std::min(newHeight, static_cast<int>(std::thread::hardware_concurrency())));
  std::vector<std::thread> workers;
  for (int b = 0; b < bands; ++b) {
    // Each band ends where the next begins: 10 rows in 4 bands give 0-2, 2-5, 5-7 and 7-10.
    int y0 = newHeight * b / bands, y1 = newHeight * (b + 1) / bands;
    workers.emplace_back(rows, y0, y1);
  }
  // Must finish before the assignment below, which may free the pixels the workers read.
  for (auto& w : workers) w.join();
  texture = Texture::FromPixels(newWidth, newHeight, dst.data(), texture->linearFilter());
}

}  // namespace kickabout
