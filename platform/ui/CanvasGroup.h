#pragma once
// Alpha and interaction switches for a whole subtree. Groups cascade: an element's alpha is the
// product of the alphas of the enabled groups above it, and it is interactable (or blocks
// pointer rays) only when every such group says so. A group with ignoreParentGroups stops the
// cascade: groups above it no longer count.
#include "platform/core/Component.h"

namespace platform {

class GameObject;
template <class T>
class TypeBuilder;

class CanvasGroup : public Component {
  KB_COMPONENT(CanvasGroup, Component)

 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  /// Cascaded values for an object (its own group included), walking up the parents.
  static float EffectiveAlpha(const GameObject& go);
  static bool AllowsInteraction(const GameObject& go);
  static bool AllowsRaycasts(const GameObject& go);

  static void Describe(TypeBuilder<CanvasGroup>& t);
};

}  // namespace platform
