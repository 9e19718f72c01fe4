/*
 * Requests the type information of each obstacle component so that level content can refer to them
 * by name.
 */
#include "game/obstacles/RegisterObstacleTypes.h"

#include "game/obstacles/BouncePlatform.h"
#include "game/obstacles/Bumper.h"
#include "game/obstacles/Explodable.h"
#include "game/obstacles/ExplosionManager.h"
#include "game/obstacles/ExplosionParticle.h"
#include "game/obstacles/Fan.h"
#include "game/obstacles/SandBunker.h"
#include "game/obstacles/SeeSaw.h"
#include "game/obstacles/TNTBarrel.h"
#include "game/obstacles/Water.h"
#include "game/obstacles/WaterRing.h"
#include "game/obstacles/WaterRings.h"
#include "game/obstacles/Wheel.h"
#include "platform/core/TypeInfo.h"

namespace kickabout {

// The calls are made for their effect and their results are ignored. A new obstacle component
// needs a line here too. SandBunker is listed although it describes no fields, because content
// still has to name it.
void RegisterObstacleTypes() {
  platform::TypeOf<Bumper>();
  platform::TypeOf<BouncePlatform>();
  platform::TypeOf<Fan>();
  platform::TypeOf<Water>();
  platform::TypeOf<WaterRings>();
  platform::TypeOf<WaterRing>();
  platform::TypeOf<SeeSaw>();
  platform::TypeOf<Wheel>();
  platform::TypeOf<TNTBarrel>();
  platform::TypeOf<Explodable>();
  platform::TypeOf<ExplosionManager>();
  platform::TypeOf<ExplosionParticle>();
  platform::TypeOf<SandBunker>();
}

}  // namespace kickabout
