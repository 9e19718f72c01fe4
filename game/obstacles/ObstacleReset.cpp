/*
 * Returns the obstacles in the loaded scenes to their starting state by finding each kind and
 * calling its own reset method. It also hands the course's sand colours to the ball.
 */
#include "game/obstacles/ObstacleReset.h"

#include "game/ball/Ball.h"
#include "game/course/CourseDefinition.h"
#include "game/obstacles/Explodable.h"
#include "game/obstacles/ExplosionManager.h"
#include "game/obstacles/SeeSaw.h"
#include "game/obstacles/TNTBarrel.h"
#include "game/obstacles/Water.h"
#include "game/obstacles/WaterRings.h"
#include "platform/core/Runtime.h"

namespace kickabout {

void ObstacleReset::NeutralizeAll() {
  if (!platform::Runtime::HasCurrent()) return;
  for (ExplosionManager* m : platform::FindObjectsOfType<ExplosionManager>(true)) m->Reset();
  // Passing false leaves inactive see-saws out of the search.
  for (SeeSaw* s : platform::FindObjectsOfType<SeeSaw>(false)) s->Neutralize();
  // Barrels only ever remove themselves here: one blown up stays gone for the rest of the level.
  for (TNTBarrel* b : platform::FindObjectsOfType<TNTBarrel>(true)) b->Neutralize();
  // Inactive objects must be included here, because a blasted explodable is inactive and would
  // otherwise not be found and brought back.
  for (Explodable* e : platform::FindObjectsOfType<Explodable>(true)) e->Neutralize();
  for (Water* w : platform::FindObjectsOfType<Water>(true)) w->Clear();
  for (WaterRings* r : platform::FindObjectsOfType<WaterRings>(true)) r->Clear();
}

void ObstacleReset::ApplySandColours(Ball* ball, const CourseDefinition* course) {
  if (!ball || !course) return;
  ball->SetColorForSandParticle(course->sandParticleStartColor, course->sandParticleEndColor);
}

}  // namespace kickabout
