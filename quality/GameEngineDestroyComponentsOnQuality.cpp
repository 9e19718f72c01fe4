/*
 * Applies a quality range to single components rather than whole objects. Awake evaluates the list
 * once; with justDisable it then subscribes to quality changes, so Evaluate runs again on each one
 * until OnDestroy ends the subscription. Without justDisable that single pass is final.
 */
#include "quality/GameEngineDestroyComponentsOnQuality.h"

#include "platform/core/TypeBuilder.h"
#include "platform/render/Light.h"
#include "quality/GameEngineQualityRange.h"

namespace kickabout {

void GameEngineDestroyComponentsOnQuality::ComponentRef::Describe(RecordBuilder<ComponentRef>& r) {
  r.Field("object", &ComponentRef::object).Field("type", &ComponentRef::type);
}

void GameEngineDestroyComponentsOnQuality::Describe(
    TypeBuilder<GameEngineDestroyComponentsOnQuality>& t) {
  t.Field("minimumQualityLevel", &GameEngineDestroyComponentsOnQuality::minimumQualityLevel)
      .Field("maximumQualityLevel", &GameEngineDestroyComponentsOnQuality::maximumQualityLevel)
      .Field("justDisable", &GameEngineDestroyComponentsOnQuality::justDisable)
      .Field("components", &GameEngineDestroyComponentsOnQuality::components);
}

Component* GameEngineDestroyComponentsOnQuality::Resolve(const ComponentRef& ref) {
  GameObject* go = ref.object.get();
  if (!go) return nullptr;
  const TypeInfo* type = TypeRegistry::Global().Find(ref.type);
  if (!type) return nullptr;
  return go->GetComponent(*type);
}

void GameEngineDestroyComponentsOnQuality::Awake() {
  Evaluate();
  // A changed_ of 0 means not subscribed, so running Awake again adds no second callback.
  if (justDisable && changed_ == 0)
    changed_ = GameEngineQuality::OnQualityChanged.Add([this] { Evaluate(); });
}

void GameEngineDestroyComponentsOnQuality::OnDestroy() {
  // The callback captures this, so it must be removed before the component goes away, or a later
  // quality change would call into a dead object.
  if (changed_ != 0) GameEngineQuality::OnQualityChanged.Remove(changed_);
  changed_ = 0;
}

void GameEngineDestroyComponentsOnQuality::Evaluate() {
  const bool keep = GameEngineQualityRange::Contains(GameEngineQualityRange::CurrentLevel(),
                                                     minimumQualityLevel, maximumQualityLevel);
  for (const ComponentRef& ref : components) {
    Component* c = Resolve(ref);
    if (!c) {
      // A missing component is worth a warning only outside the range, where it was due for
      // removal; inside the range it is skipped silently.
      if (!keep)
        Log::Warning("GameEngineDestroyComponentsOnQuality: no " + ref.type + " to remove on '" +
                     (ref.object.get() ? ref.object->name() : std::string("(none)")) + "'");
      continue;
    }
    if (justDisable) {
      // Lights are set both ways: with the range Low to Medium, High switches the light off and a
      // return to Medium switches it on.
      if (dynamic_cast<Light*>(c)) {
        c->SetEnabled(keep);
      } else if (!keep) {
        Log::Error("Cannot disable component " + c->name());
      }
    } else if (!keep) {
      Destroy(c);
    }
  }
}

}  // namespace kickabout
