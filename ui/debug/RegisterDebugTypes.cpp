/*
 * Calls TypeOf once for each of nine component types, which is how scene data can name them. A new
 * debug or small view component needs its own line here; it has to run before a scene that uses
 * one of these types is loaded.
 */
#include "ui/debug/RegisterDebugTypes.h"

#include "ui/debug/GameEngineDebugSlider.h"
#include "ui/debug/GameEngineFPSDisplay.h"
#include "ui/debug/GameEnginePerformanceDebug.h"
#include "ui/debug/GameEngineRuntimeDebug.h"
#include "ui/view/GameEngineCameraEnableDepthBuffer.h"
#include "ui/view/GameEngineSetSiblingIndex.h"
#include "ui/view/GameEngineSpriteResource.h"
#include "ui/view/GameEngineUIRaycastTarget.h"

namespace kickabout {

void RegisterDebugTypes() {
  platform::TypeOf<GameEngineFPSDisplay>();
  platform::TypeOf<GameEnginePerformanceDebug>();
  platform::TypeOf<GameEngineRuntimeDebug>();
  platform::TypeOf<GameEngineDebugSlider>();
  platform::TypeOf<GameEngineCameraEnableDepthBuffer>();
  platform::TypeOf<GameEngineSpriteResource>();
  platform::TypeOf<GameEngineSetSiblingIndex>();
  platform::TypeOf<GameEngineButtonHitArea>();
  platform::TypeOf<GameEngineUIRaycastTarget>();
}

}  // namespace kickabout
