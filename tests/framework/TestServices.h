#pragma once
// Singleton types that exist only in the tests, one per class marker combination.
#include "framework/core/GameEngineGameProfile.h"
#include "framework/core/GameEngineSingleton.h"

namespace kickabout::test {

/// No marker: created as a bare object named after the class.
class PlainService : public GameEngineSingleton<PlainService> {
  KB_COMPONENT(PlainService, GameEngineSingleton<PlainService>)

 public:
  int awakeCount = 0;
  void Awake() override { ++awakeCount; }
};

/// Names a template that content does not have.
class MissingTemplateService : public GameEngineSingleton<MissingTemplateService> {
  KB_COMPONENT(MissingTemplateService, GameEngineSingleton<MissingTemplateService>)

 public:
  static constexpr TemplateAttribute kTemplateAttribute{"NoSuchTemplateForTests"};
};

/// Not kept across scene changes.
class SceneBoundService : public GameEngineSingleton<SceneBoundService> {
  KB_COMPONENT(SceneBoundService, GameEngineSingleton<SceneBoundService>)

 public:
  static constexpr SceneLoadShouldDestroyInstance kSceneLoadShouldDestroyInstance{};
};

/// A game profile as the game declares one.
class TestProfile : public GameEngineGameProfile<TestProfile> {
  KB_COMPONENT(TestProfile, GameEngineGameProfile<TestProfile>)

 public:
  void Awake() override { Log::Info("TestProfile: started"); }
};

}  // namespace kickabout::test
