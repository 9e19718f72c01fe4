/*
 * Calls TypeOf for the shape base, both line connection components and the particle effect; a new
 * component needs its own line here.
 */
#include "ui/shapes/RegisterUiShapeTypes.h"

#include "ui/shapes/GameEngineUILineConnection.h"
#include "ui/shapes/GameEngineUIParticleEffect.h"
#include "ui/shapes/GameEngineUIShape.h"

namespace kickabout {

void RegisterUiShapeTypes() {
  platform::TypeOf<GameEngineUIShape>();
  platform::TypeOf<GameEngineUILineConnection>();
  platform::TypeOf<GameEngineUILineConnectionForCircle>();
  platform::TypeOf<GameEngineUIParticleEffect>();
}

}  // namespace kickabout
