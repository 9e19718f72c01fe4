/*
 * Names the component types of the game to the type system and hands the framework the way to
 * build the game profile. RegisterAllTypes runs the layers from the bottom up, the platform first
 * and the game last, and RegisterGameTypes is its final step. Within the game layer, single types
 * are touched through TypeOf, while larger groups have their own registration functions.
 */
#include "game/flow/RegisterGameTypes.h"

#include "framework/core/FrameworkTypes.h"
#include "framework/core/GameEngine.h"
#include "game/ball/Ball.h"
#include "game/ball/BallSkin.h"
#include "game/course/BorderContainer.h"
#include "game/course/GameProfile.h"
#include "game/course/Goal.h"
#include "game/course/GoalSpeedCollider.h"
#include "game/course/Hole.h"
#include "game/course/Level.h"
#include "game/course/StartPosition.h"
#include "game/flow/GameManagement.h"
#include "game/flow/Striker.h"
#include "game/obstacles/RegisterObstacleTypes.h"
#include "game/sound/AudioBox.h"
#include "game/sound/Volumer.h"
#include "game/progress/SaveSystemSetup.h"
#include "game/progress/StorageManager.h"
#include "game/striker/RegisterStrikerTypes.h"
#include "game/tutorial/DynamicTutorial.h"
#include "services/ads/GameEngineAdScreens.h"
#include "menu/main/MenuStarter.h"
#include "menu/main/RegisterMenuTypes.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/TypeInfo.h"
#include "platform/input/InputStartup.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "presentation/aiming/Speedometer.h"
#include "presentation/camera/GameCamera.h"
#include "presentation/hud/Hud.h"
#include "presentation/hud/RegisterHudTypes.h"
#include "presentation/scoreboard/Scoreboard.h"
#include "scenery/RegisterSceneryTypes.h"
#include "scenery/effects/RegisterSceneryEffectTypes.h"
#include "util/CharacterToolsTypes.h"

namespace kickabout {

// A new component type belongs here or in one of the group functions called below; otherwise
// content cannot count on finding it by name.
void RegisterGameTypes() {
  platform::TypeOf<GameProfile>();
  platform::TypeOf<BorderContainer>();
  platform::TypeOf<Level>();
  platform::TypeOf<StartPosition>();
  platform::TypeOf<Goal>();
  platform::TypeOf<GoalSpeedCollider>();
  platform::TypeOf<Hole>();
  platform::TypeOf<Ball>();
  platform::TypeOf<BallSkin>();
  platform::TypeOf<Striker>();
  platform::TypeOf<GameManagement>();
  platform::TypeOf<StorageManager>();
  platform::TypeOf<SaveSystemSetup>();
  platform::TypeOf<Hud>();
  platform::TypeOf<Scoreboard>();
  platform::TypeOf<Speedometer>();
  platform::TypeOf<GameCamera>();
  platform::TypeOf<MenuStarter>();
  RegisterMenuTypes();
  platform::TypeOf<DynamicTutorial>();
  GameEngineAdScreens::RegisterTypes();
  RegisterHudTypes();
  RegisterStrikerTypes();
  RegisterObstacleTypes();
  RegisterSceneryTypes();
  RegisterSceneryEffectTypes();
  platform::TypeOf<AudioBox>();
  platform::TypeOf<Volumer>();
  // The framework reaches the game's profile through this callback and needs no knowledge of
  // GameProfile. Replays and scripted runs call GameProfile::Initialize themselves before they use
  // the profile.
  GameEngine::SetGameProfileFactory([] { GameProfile::Initialize(); });
}

void RegisterAllTypes() {
  platform::RegisterCoreTypes();
  platform::RegisterPhysicsTypes();
  platform::RegisterRenderTypes();
  platform::RegisterAudioTypes();
  platform::RegisterInputTypes();
  platform::RegisterAnimTypes();
  platform::RegisterUiTypes();
  RegisterFrameworkTypes();
  RegisterCharacterToolsTypes();
  RegisterGameTypes();
}

}  // namespace kickabout
