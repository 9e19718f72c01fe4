#pragma once
// One of the studio's other apps as the more-games screen lists it (build data, in the
// template "MoreGamesDefinitions").
#include <string>

#include "framework/core/GameEngineDevice.h"

namespace platform {
template <class S>
class RecordBuilder;
}

namespace kickabout {

struct GameEngineMoreGamesDefinition {
  /// Shown in upper case on the tile; also the name in analytics events.
  std::string gameName;
  /// Sort key, higher first.
  int priority = 0;
  /// Store page for the build's platform; a definition without one is not shown.
  PlatformSpecificString storeLink;
  /// Trailer page; without one the tile shows no play icon.
  PlatformSpecificString trailerLink;
  /// Not shown; for the people who keep the list.
  std::string description;
  /// Tile picture, a content image ("assets/moregames/....png").
  std::string previewSprite;

  static void Describe(platform::RecordBuilder<GameEngineMoreGamesDefinition>& r);
};

}  // namespace kickabout
