/*
 * Turns a placed box into a query volume: waking fixes its extents and drops its collider, after
 * which ContainsBall can be asked for an overlap.
 */
#include "game/tutorial/DynamicTutorial.h"

#include <array>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"

namespace kickabout {

void DynamicTutorial::Describe(platform::TypeBuilder<DynamicTutorial>& t) {
  t.Field("layerMaskOverlap", &DynamicTutorial::layerMaskOverlap)
      .Field("skinToCredit", &DynamicTutorial::skinToCredit)
      .Field("skinCountToCredit", &DynamicTutorial::skinCountToCredit)
      .Field("tutorialID", &DynamicTutorial::tutorialID)
      .Field("needsBallSelection", &DynamicTutorial::needsBallSelection);
}

void DynamicTutorial::Awake() {
  // A world scale of (4, 2, 6) gives half extents (2, 1, 3); scaling the object after this has no
  // effect on the test.
  halfExtents = transform().lossyScale() * 0.5f;
  if (auto* box = GetComponent<platform::BoxCollider>()) platform::Runtime::Current().DestroyImmediate(box);
}

bool DynamicTutorial::ContainsBall() const {
  // One slot is enough, because the question is whether something overlaps, not how many colliders
  // do.
  std::array<platform::Collider*, 1> found{};
  return platform::Physics::OverlapBox(transform().position(), halfExtents, found, platform::Quaternion::identity(),
                                       static_cast<uint32_t>(layerMaskOverlap)) == 1;
}

}  // namespace kickabout
