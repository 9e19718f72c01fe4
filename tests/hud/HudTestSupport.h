#pragma once
// Game worlds with the play screen's types registered, and the Hud template placed in them.
#include <memory>

#include "GameTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace kickabout {
class GameManagement;
class Hud;
}

namespace kickabout::test {

/// Registers the UI and HUD types on top of what GameWorld registers (idempotent).
void RegisterPlayScreenTypes();

/// A game world (fixed 0.02 s frames, 1280x720 screen) with the play screen's types.
class HudWorld : public GameWorld {
 public:
  HudWorld();
  /// Places the Hud template in the active scene and runs one frame so it starts.
  Hud* PlaceHud();
  /// A level scene that still carries a bare HUD gets the template's in its place, shown as at
  /// the first aim. Returns the controller's HUD (nullptr when there is none).
  Hud* UseTemplateHud(GameManagement& gm);
};

}  // namespace kickabout::test
