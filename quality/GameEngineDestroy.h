#pragma once
// Removal components without quality: GameEngineDestroy removes debug-only objects (overlays,
// test props) from release runs, GameEngineDestroyOnAwake removes its object when created, and
// GameEngineDestroyTimed removes (or hides) its object a while after creation.
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace kickabout {

class GameEngineDestroy : public platform::Component {
  KB_COMPONENT(GameEngineDestroy, platform::Component)

 public:
  // Only `ifNonDebug` acts on a device: the object is destroyed when created unless this is a
  // debug run. The other flags are kept with the content and have no effect.
  bool ifEditor = false;
  bool ifRuntime = false;
  bool ifDebug = false;
  bool ifNonDebug = false;

  /// A debug run: the game profile says isDebugBuild, or KICKABOUT_DEBUG is "1", "true" or
  /// "menu" (the runtime debug menu starts unfolded), or the command line has --debug.
  static bool IsDebugRun();

  void Awake() override;
  static void Describe(platform::TypeBuilder<GameEngineDestroy>& t);
};

class GameEngineDestroyOnAwake : public platform::Component {
  KB_COMPONENT(GameEngineDestroyOnAwake, platform::Component)

 public:
  void Awake() override;
};

class GameEngineDestroyTimed : public platform::Component {
  KB_COMPONENT(GameEngineDestroyTimed, platform::Component)

 public:
  /// Seconds (game time) from creation to DestroyNow.
  float timeOut = 1.0f;
  bool detachChildren = false;
  /// Deactivate instead of destroying.
  bool deactivateOnly = false;

  /// Cancels the pending DestroyNow and schedules it `timeOut` seconds from now.
  void Reset();
  void DestroyNow();

  void Awake() override;
  static void Describe(platform::TypeBuilder<GameEngineDestroyTimed>& t);
};

}  // namespace kickabout
