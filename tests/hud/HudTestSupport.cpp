#include "HudTestSupport.h"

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

}  // namespace kickabout::test
