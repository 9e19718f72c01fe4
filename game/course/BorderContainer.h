#pragma once
// Four markers that frame a playing field; the camera keeps its view inside them and the
// game controller treats a ball beyond them as out of bounds.
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace kickabout {

class BorderContainer : public platform::Component {
  KB_COMPONENT(BorderContainer, platform::Component)

 public:
  platform::Ref<platform::Transform> borderBottom;
  platform::Ref<platform::Transform> borderTop;
  platform::Ref<platform::Transform> borderLeft;
  platform::Ref<platform::Transform> borderRight;

  /// True when all four markers are set.
  bool HasBorders() const { return borderBottom && borderTop && borderLeft && borderRight; }

  static void Describe(platform::TypeBuilder<BorderContainer>& t);
};

}  // namespace kickabout
