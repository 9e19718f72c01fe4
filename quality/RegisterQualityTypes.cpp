/*
 * Makes one TypeOf call per type, for the service itself as well as the components that act on its
 * level. A new component of this group needs its own line here to be recorded with them.
 */
#include "quality/RegisterQualityTypes.h"

#include "quality/GameEngineDestroy.h"
#include "quality/GameEngineDestroyComponentsOnQuality.h"
#include "quality/GameEngineDestroyObjectOnQuality.h"
#include "quality/GameEngineOnQuality.h"
#include "quality/GameEngineQuality.h"

namespace kickabout {

void RegisterQualityTypes() {
  platform::TypeOf<GameEngineQuality>();
  platform::TypeOf<GameEngineDestroyObjectOnQuality>();
  platform::TypeOf<GameEngineDestroyComponentsOnQuality>();
  platform::TypeOf<GameEngineOnQuality>();
  platform::TypeOf<GameEngineDestroy>();
  platform::TypeOf<GameEngineDestroyOnAwake>();
  platform::TypeOf<GameEngineDestroyTimed>();
}

}  // namespace kickabout
