/*
 * Builds the world the play-screen tests run in: the constructor registers the component types and
 * fixes the screen size, after which the Hud template can be placed on its own or swapped into a
 * level's controller. UseTemplateHud returns the controller's own HUD pointer, so test and
 * controller act on the same object.
 */
#include "HudTestSupport.h"

#include "game/course/Level.h"
#include "game/flow/GameManagement.h"
#include "platform/core/Screen.h"
#include "platform/ui/UiTypes.h"
#include "presentation/hud/Hud.h"
#include "presentation/hud/RegisterHudTypes.h"

namespace kickabout::test {

void RegisterPlayScreenTypes() {
  platform::RegisterUiTypes();
  RegisterHudTypes();
}

HudWorld::HudWorld() {
  RegisterPlayScreenTypes();
  platform::Screen::SetSize(1280, 720);
}

Hud* HudWorld::PlaceHud() {
  platform::GameObject* go = runtime().Instantiate("Hud");
  if (!go) return nullptr;
  runtime().RunFrame();
  return go->GetComponent<Hud>();
}

Hud* HudWorld::UseTemplateHud(GameManagement& gm) {
  // A HUD whose right kick button is wired is kept as it is.
  if (gm.hud && gm.hud->buttonShootRight) return gm.hud.get();
  // The controller calls its HUD every frame: swap without a frame in between.
  if (gm.hud) runtime().DestroyImmediate(&gm.hud->gameObject());
  platform::GameObject* go = runtime().Instantiate("Hud");
  gm.hud = go ? go->GetComponent<Hud>() : nullptr;
  if (!gm.hud) return nullptr;
  RunFrames(1);
  const int par = gm.activeLevel() ? gm.activeLevel()->par() : 0;
  gm.hud->ShowShots(gm.shotNr, par);
  gm.hud->ShowWind(gm.wind);
  gm.hud->ShowInfo(true, "Level " + std::to_string(gm.levelNr()) + " - Par " + std::to_string(par), false);
  gm.hud->ShowGameElements(gm.shotNr, true);
  return gm.hud.get();
}

}  // namespace kickabout::test
