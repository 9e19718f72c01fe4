#pragma once
// Removes single components outside a quality range, when created: each listed component is
// destroyed, or with `justDisable` switched off (lights only; other components log an error and
// stay). Disabled lights follow later level changes and come back inside the range.
//
// Content names a component by its object and type:
//   "components": [{"object": "/Sun", "type": "Light"}]
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "quality/GameEngineQuality.h"

namespace kickabout {

class GameEngineDestroyComponentsOnQuality : public Component {
  KB_COMPONENT(GameEngineDestroyComponentsOnQuality, Component)

 public:
  struct ComponentRef {
    Ref<GameObject> object;
    std::string type;
    static void Describe(RecordBuilder<ComponentRef>& r);
  };

  GameEngineQuality::QualityLevel minimumQualityLevel = GameEngineQuality::QualityLevel::Low;
  GameEngineQuality::QualityLevel maximumQualityLevel = GameEngineQuality::QualityLevel::High;
  bool justDisable = false;
  std::vector<ComponentRef> components;

  /// The listed component, or nullptr when its object is gone or carries no such type.
  static Component* Resolve(const ComponentRef& ref);

  void Awake() override;
  void OnDestroy() override;
  static void Describe(TypeBuilder<GameEngineDestroyComponentsOnQuality>& t);

 private:
  void Evaluate();
  EventToken changed_ = 0;
};

}  // namespace kickabout
