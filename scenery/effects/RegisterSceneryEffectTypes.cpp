/*
 * Calls platform::TypeOf for each scenery effect component and drops the result, since the call is
 * made only for the recording it does. A new effect component needs its own line here before
 * content can name it.
 */
#include "scenery/effects/RegisterSceneryEffectTypes.h"

#include "platform/core/TypeInfo.h"
#include "scenery/effects/Airplane.h"
#include "scenery/effects/Cloud.h"
#include "scenery/effects/Fish.h"
#include "scenery/effects/FishSchool.h"
#include "scenery/effects/Meteor.h"
#include "scenery/effects/PlaneSpawner.h"
#include "scenery/effects/SceneryModel.h"
#include "scenery/effects/WeatherCloud.h"
#include "scenery/effects/WeatherSky.h"

namespace kickabout {

void RegisterSceneryEffectTypes() {
  platform::TypeOf<Cloud>();
  platform::TypeOf<WeatherCloud>();
  platform::TypeOf<Airplane>();
  platform::TypeOf<PlaneSpawner>();
  platform::TypeOf<Meteor>();
  platform::TypeOf<WeatherSky>();
  platform::TypeOf<Fish>();
  platform::TypeOf<FishSchool>();
  platform::TypeOf<SceneryModel>();
}

}  // namespace kickabout
