/*
 * Makes the types used by the kicker's content known to the type registry, calling the
 * registration functions of other modules for animation, character tools and scenery.
 */
#include "game/striker/RegisterStrikerTypes.h"

#include "game/striker/Arrow.h"
#include "game/striker/SlowmoToggler.h"
#include "game/striker/SwipeDetector.h"
#include "game/striker/TouchArea.h"
#include "game/striker/TouchControl.h"
#include "platform/anim/AnimTypes.h"
#include "platform/core/TypeInfo.h"
#include "scenery/RegisterSceneryTypes.h"
#include "util/CharacterToolsTypes.h"

namespace kickabout {

void RegisterStrikerTypes() {
  platform::RegisterAnimTypes();
  RegisterCharacterToolsTypes();
  // `TypeOf` is called for its side effect of recording the type; the result is not needed.
  platform::TypeOf<Arrow>();
  platform::TypeOf<TouchArea>();
  platform::TypeOf<SwipeDetector>();
  platform::TypeOf<TouchControl>();
  platform::TypeOf<SlowmoToggler>();
  // The kicker's surroundings: the course scenery that every level places beside it.
  RegisterSceneryTypes();
}

}  // namespace kickabout
