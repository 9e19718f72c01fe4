#pragma once
// The ripples of a splash: maxRings rings made from `ringTemplate` as children of this object
// when it is created, started one after another (ring i after i × RING_DELAY seconds) at the
// point the ball hit the water. One per level scene with water; the ball starts it when it
// enters water (WaterRings::FindInScene()->CreateEffect).
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Vector3.h"

namespace kickabout {

class WaterRing;

class WaterRings : public platform::Component {
  KB_COMPONENT(WaterRings, platform::Component)

 public:
  static constexpr int maxRings = 3;
  static constexpr float RING_DELAY = 0.1f;  // seconds between two rings

  std::string ringTemplate;
  std::array<platform::Ref<WaterRing>, maxRings> rings{};

  /// The scene's ripples (the first found, inactive ones too), or nullptr.
  static WaterRings* FindInScene();
  /// Starts all rings at `position` (the surface point under the ball).
  void CreateEffect(platform::Vector3 position);
  /// Hides every ring.
  void Clear();

  void Awake() override;

  static void Describe(platform::TypeBuilder<WaterRings>& t);
};

}  // namespace kickabout
