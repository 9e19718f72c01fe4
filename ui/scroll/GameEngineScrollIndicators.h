#pragma once
// Page dots of a snap scroll view: one child of `content` per page, each with an Image. The
// first child is the pattern: more dots are cloned from it when a view has more pages. A single
// page (or none) shows no dots.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"

namespace platform {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace platform

namespace kickabout {

class GameEngineScrollIndicators : public platform::Component {
  KB_COMPONENT(GameEngineScrollIndicators, platform::Component)

 public:
  /// Parent of the dots; this object when not set.
  platform::Ref<platform::Transform> content;
  /// Pages shown while editing content; not used at run time.
  int simulatePages = 4;
  platform::Color colorSelected{1, 1, 1, 1};
  platform::Color colorNotSelected{1, 1, 1, 0.35f};

  /// Shows dot `page` as selected among `count` dots.
  void SetPage(int page, int count);

  static void Describe(platform::TypeBuilder<GameEngineScrollIndicators>& t);
};

}  // namespace kickabout
