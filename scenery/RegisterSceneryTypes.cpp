#include "scenery/RegisterSceneryTypes.h"

#include "platform/core/TypeInfo.h"
#include "scenery/CourseBackdrop.h"
#include "scenery/GoalDressing.h"
#include "scenery/TerrainDressing.h"
#include "scenery/VertexShade.h"
#include "scenery/effects/RegisterSceneryEffectTypes.h"

namespace kickabout {

void RegisterSceneryTypes() {
  platform::TypeOf<TerrainDressing>();
  platform::TypeOf<GoalDressing>();
  platform::TypeOf<CourseBackdrop>();
  platform::TypeOf<VertexShade>();
  // The course templates place the scenery effects too, so they are known wherever these are.
  RegisterSceneryEffectTypes();
}

}  // namespace kickabout
