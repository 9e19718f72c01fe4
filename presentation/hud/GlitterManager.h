#pragma once
// The confetti burst over the level info line. While `isEmitting`, it makes 5 attempts a frame,
// each with an 80 % chance, to throw the next piece of a pool of 40 (cycling cursor); a piece
// still in the air is skipped for that attempt, not searched past.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace kickabout {

class Glitter;

class GlitterManager : public platform::Component {
  KB_COMPONENT(GlitterManager, platform::Component)

 public:
  static constexpr int MAX_CNT_GLITTER = 40;
  static constexpr int ATTEMPTS_PER_FRAME = 5;

  /// One piece (a Glitter on a UI image), cloned 40 times when the manager starts.
  platform::Ref<platform::GameObject> glitterTemplate;
  bool isEmitting = false;
  int glitterChance = 80;  // percent
  int lastActivatedIndex = 0;
  std::vector<platform::Ref<Glitter>> pool;

  void Start() override;
  void Update() override;
  /// Hides every piece and stops emitting.
  void Reset();
  void DeactivateAllGlitter();
  /// One emission attempt with the chance roll already passed (tests call it directly).
  void TryActivateNext();

  static void Describe(platform::TypeBuilder<GlitterManager>& t);
};

}  // namespace kickabout
