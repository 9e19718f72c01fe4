#pragma once
// Sharing through the system's share sheet. This platform has none (PlatformFeatures):
// IsSupported() is false and nothing is shared. ShareTexture2D still writes the picture as
// "shareImage.png" into the cache folder, where a share sheet would pick it up.
// A singleton service; main thread only.
#include <memory>
#include <string>

#include "framework/core/GameEngineSingleton.h"
#include "platform/render/Texture.h"

namespace kickabout {

class GameEngineSharing : public GameEngineSingleton<GameEngineSharing> {
  KB_COMPONENT(GameEngineSharing, GameEngineSingleton<GameEngineSharing>)

 public:
  static constexpr const char* kShareImageName = "shareImage.png";

  bool IsSupported() const;
  void ShareText(const std::string& subject, const std::string& text);
  /// Writes the picture (atomically) and shares nothing. False when it could not be written.
  bool ShareTexture2D(const std::string& subject, const std::string& text,
                      const std::shared_ptr<platform::Texture>& texture);
  /// The app's temporary cache folder: "Cache" in the persistent data folder.
  static std::string CacheFolder();
};

}  // namespace kickabout
