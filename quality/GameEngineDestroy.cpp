/*
 * Removes objects at creation or after a delay. The debug test asks the profile, the environment
 * and the command line in turn, and the first yes ends it. The timed variant is scheduled by
 * method name, so Awake, Reset and Describe must agree on the string "DestroyNow".
 */
#include "quality/GameEngineDestroy.h"

#include <cstdlib>
#include <string_view>

#include "framework/core/GameEngineGameProfileSwitches.h"
#include "framework/core/Platform.h"
#include "platform/core/TypeBuilder.h"

namespace kickabout {

bool GameEngineDestroy::IsDebugRun() {
  const GameEngineGameProfileSwitches* profile = GameEngineGameProfileSwitches::Active();
  if (profile && profile->isDebugBuild) return true;
  if (const char* env = std::getenv("KICKABOUT_DEBUG")) {
    const std::string_view v(env);
    if (v == "1" || v == "true" || v == "menu") return true;
  }
  // The command line is read only while a runtime exists; without one, the profile and the
  // environment alone decide.
  if (Runtime::HasCurrent())
    for (const std::string& arg : Application::commandLineArgs())
      if (arg == "--debug") return true;
  return false;
}

void GameEngineDestroy::Describe(TypeBuilder<GameEngineDestroy>& t) {
  t.Field("ifEditor", &GameEngineDestroy::ifEditor)
      .Field("ifRuntime", &GameEngineDestroy::ifRuntime)
      .Field("ifDebug", &GameEngineDestroy::ifDebug)
      .Field("ifNonDebug", &GameEngineDestroy::ifNonDebug);
}

void GameEngineDestroy::Awake() {
  if (ifNonDebug && !IsDebugRun()) Destroy(&gameObject());
}

void GameEngineDestroyOnAwake::Awake() { Destroy(&gameObject()); }

void GameEngineDestroyTimed::Describe(TypeBuilder<GameEngineDestroyTimed>& t) {
  t.Field("timeOut", &GameEngineDestroyTimed::timeOut, NumberRange::AtLeast(0))
      .Field("detachChildren", &GameEngineDestroyTimed::detachChildren)
      .Field("deactivateOnly", &GameEngineDestroyTimed::deactivateOnly)
      .Method("DestroyNow", &GameEngineDestroyTimed::DestroyNow);
}

void GameEngineDestroyTimed::Awake() { Invoke("DestroyNow", timeOut); }

void GameEngineDestroyTimed::Reset() {
  // Cancelling first leaves one pending call: with timeOut 5, a Reset 2 seconds after creation
  // moves the removal to second 7.
  CancelInvoke("DestroyNow");
  Invoke("DestroyNow", timeOut);
}

void GameEngineDestroyTimed::DestroyNow() {
  if (deactivateOnly) {
    gameObject().SetActive(false);
    return;
  }
  if (detachChildren) {
    // Each detached child leaves the list, so index 0 is taken until none remain; a rising index
    // would skip children.
    Transform& self = transform();
    while (self.childCount() > 0) self.GetChild(0)->SetParent(nullptr);
  }
  Destroy(&gameObject());
}

}  // namespace kickabout
