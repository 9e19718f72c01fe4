/*
 * Finds the profile's switches by searching the current runtime on each call; no pointer is kept
 * here.
 */
#include "framework/core/GameEngineGameProfileSwitches.h"

#include "framework/core/Platform.h"

namespace kickabout {

const GameEngineGameProfileSwitches* GameEngineGameProfileSwitches::Active() {
  if (!Runtime::HasCurrent()) return nullptr;
  return Runtime::Current().FindObjectOfType<GameEngineGameProfileSwitches>();
}

}  // namespace kickabout
