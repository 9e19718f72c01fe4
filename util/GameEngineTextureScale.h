#pragma once
// Resizes a texture's pixels: bilinear filtering or nearest neighbour. Rows are computed in
// bands on worker threads (one per processor) while the caller waits.
#include <memory>

#include "platform/render/Texture.h"

namespace kickabout {

class GameEngineTextureScale {
 public:
  /// Replaces `texture` by a new one of the given size (nothing happens for a missing texture
  /// or a non-positive size, with a warning).
  static void Bilinear(std::shared_ptr<platform::Texture>& texture, int newWidth, int newHeight);
  static void Point(std::shared_ptr<platform::Texture>& texture, int newWidth, int newHeight);

 private:
  static void Scale(std::shared_ptr<platform::Texture>& texture, int newWidth, int newHeight, bool bilinear);
};

}  // namespace kickabout
