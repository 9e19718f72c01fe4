/*
 * Makes a small fixed set of rings once in Awake and reuses them for each splash, so a new splash
 * restarts rings that are still fading. Slots that Awake could not fill stay null, and
 * CreateEffect and Clear skip them.
 */
#include "game/obstacles/WaterRings.h"

#include "game/obstacles/WaterRing.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/TypeBuilder.h"

namespace kickabout {

void WaterRings::Describe(platform::TypeBuilder<WaterRings>& t) {
  t.Field("ringTemplate", &WaterRings::ringTemplate);
}

WaterRings* WaterRings::FindInScene() {
  if (!platform::Runtime::HasCurrent()) return nullptr;
  return platform::FindObjectOfType<WaterRings>(true);
}

void WaterRings::Awake() {
  platform::Runtime& runtime = platform::Runtime::Current();
  if (ringTemplate.empty() || !runtime.TemplateExists(ringTemplate)) {
    platform::Log::Warning("WaterRings: no ring template \"" + ringTemplate + "\"; no ripples");
    return;
  }
  for (int i = 0; i < maxRings; ++i) {
    platform::GameObject* go = runtime.Instantiate(ringTemplate, &transform());
    WaterRing* ring = go ? go->GetComponentInChildren<WaterRing>(true) : nullptr;
    if (!ring) {
      platform::Log::Warning("WaterRings: template \"" + ringTemplate + "\" has no WaterRing");
      // Without a ring the new object has no use; returning here also avoids the same warning for
      // the remaining slots.
      if (go) runtime.Destroy(go);
      return;
    }
    rings[static_cast<size_t>(i)] = ring;
    // Rings wait hidden and inactive until StartRing turns them on.
    ring->Hide();
  }
}

void WaterRings::CreateEffect(platform::Vector3 position) {
  if (!gameObject().activeInHierarchy()) gameObject().SetActive(true);
  // The delays come out as 0, 0.1 and 0.2 seconds, so the first ring shows at once.
  for (int i = 0; i < maxRings; ++i)
    if (WaterRing* r = rings[static_cast<size_t>(i)].get())
      r->StartRing(position, static_cast<float>(i) * RING_DELAY);
}

void WaterRings::Clear() {
  for (auto& r : rings)
    if (WaterRing* ring = r.get()) ring->Hide();
}

}  // namespace kickabout
