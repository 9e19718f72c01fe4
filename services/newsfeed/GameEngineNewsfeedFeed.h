#pragma once
// One feed of the remote configuration's "Newsfeed/Feeds": a promotional picture in landscape
// and portrait form and the link it opens. Built by GameEngineNewsfeed at each configuration
// download; the pictures are loaded from the "Newsfeed" cache folder or downloaded into it.
#include <memory>
#include <string>

#include "platform/render/Texture.h"

namespace kickabout {

struct GameEngineNewsfeedFeed {
  bool isEnabled = false;
  /// Analytics name.
  std::string name = "Unknown";
  std::string linkUrl;
  /// Requested (answer ignored) when the picture is tapped; may be empty.
  std::string linkAnalyticsUrl;
  std::string imageUrlLandscape, imageUrlPortrait;
  /// Plain file names in the cache folder; empty: that picture is not kept (and not shown).
  std::string imageLocalFileNameLandscape, imageLocalFileNamePortrait;
  /// The cache folder + file name; empty without a file name.
  std::string imageLocalFilePathLandscape, imageLocalFilePathPortrait;
  std::shared_ptr<platform::Texture> imageTextureLandscape, imageTexturePortrait;
};

}  // namespace kickabout
