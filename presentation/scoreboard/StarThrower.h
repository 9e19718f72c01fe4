#pragma once
// Sprays small stars (ThrowStar clones of `starTemplate`) from a point while a star is
// revealed: each frame while throwing, one chance in five of a new star, until `starsTodo` are
// out. The stars become children of the thrower.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Vector3.h"

namespace kickabout {

class StarThrower : public platform::Component {
  KB_COMPONENT(StarThrower, platform::Component)

 public:
  /// One small star (an inactive object with a ThrowStar and an Image), supplied by the scene.
  platform::Ref<platform::GameObject> starTemplate;
  bool isThrowing = false;
  /// World position the stars leave from.
  platform::Vector3 throwPosition{};
  int starsTodo = 0;

  void Update() override;
  void Throw(platform::Vector3 position, int maxStars);
  void StopThrow() { isThrowing = false; }
  /// Hides every small star below the thrower (they then remove themselves).
  void Reset();

  static void Describe(platform::TypeBuilder<StarThrower>& t);

 private:
  void ThrowOne();
};

}  // namespace kickabout
