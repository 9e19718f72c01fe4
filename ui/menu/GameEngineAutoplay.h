#pragma once
// Base of the debug autoplay hook menus consult: in a debug build (the game profile's
// isDebugBuild) the command-line argument "AutoPlay" switches it on, and menus may then drive
// themselves. A singleton instantiated from the template "Autoplay".
#include <string>

#include "framework/core/GameEngineGameProfileSwitches.h"
#include "framework/core/GameEngineSingleton.h"
#include "platform/core/TypeBuilder.h"

namespace kickabout {

struct GameEngineAutoplayNameTag {
  static constexpr const char* kPrefix = "GameEngineAutoplay";
};

template <class T>
class GameEngineAutoplay : public GameEngineSingleton<T> {
 public:
  using Super = GameEngineSingleton<T>;
  static constexpr const char* kTypeName = InstantiationName<GameEngineAutoplayNameTag, T>::value.data();
  static constexpr TemplateAttribute kTemplateAttribute{"Autoplay"};

  bool isAutoplayActive = false;
  bool canAutoplayBeEnabled = false;
  bool showIsMenuInteractableDebugLog = false;
  bool allowLeaveGame = true;

  /// Switches autoplay on; false (and nothing changes) outside debug builds.
  bool EnableAutoplay() {
    if (!canAutoplayBeEnabled) return false;
    isAutoplayActive = true;
    return true;
  }

  void Awake() override {
    isAutoplayActive = false;
    const GameEngineGameProfileSwitches* profile = GameEngineGameProfileSwitches::Active();
    canAutoplayBeEnabled = profile && profile->isDebugBuild;
    if (canAutoplayBeEnabled)
      for (const std::string& arg : Application::commandLineArgs())
        if (arg == "AutoPlay") EnableAutoplay();
    Log::Info(std::string(T::kTypeName) + ": started");
  }

  static void Describe(TypeBuilder<GameEngineAutoplay>& t) {
    t.Field("showIsMenuInteractableDebugLog", &GameEngineAutoplay::showIsMenuInteractableDebugLog)
        .Field("allowLeaveGame", &GameEngineAutoplay::allowLeaveGame);
  }

 protected:
  GameEngineAutoplay() = default;
};

}  // namespace kickabout
