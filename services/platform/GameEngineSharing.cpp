/*
 * Saves a shared picture as a PNG under one fixed name, so each successful call replaces the
 * picture before it.
 */
#include "services/platform/GameEngineSharing.h"

#include "platform/core/Paths.h"
#include "platform/net/WebImage.h"
#include "platform/sdk/PlatformFeatures.h"

namespace kickabout {

std::string GameEngineSharing::CacheFolder() { return Paths::persistentDataPath() + "/Cache"; }

bool GameEngineSharing::IsSupported() const { return platform::PlatformFeatures::HasShareSheet(); }

void GameEngineSharing::ShareText(const std::string& /*subject*/, const std::string& /*text*/) {}

bool GameEngineSharing::ShareTexture2D(const std::string& /*subject*/, const std::string& /*text*/,
                                       const std::shared_ptr<platform::Texture>& texture) {
  if (!texture) return false;
  const std::optional<std::string> png = platform::EncodeWebImage(*texture, platform::ImageEncoding::Png);
  const std::string folder = CacheFolder();
  // The order matters: the PNG must exist before it is dereferenced, and the folder before the
  // file is written. The first step to fail ends the chain, and all three failures give the same
  // warning and false.
  if (!png || !platform::MakeDirectories(folder) ||
      !platform::WriteFileAtomic(folder + "/" + kShareImageName, *png)) {
    Log::Warning("GameEngineSharing: could not write " + folder + "/" + kShareImageName);
    return false;
  }
  return true;
}

}  // namespace kickabout
