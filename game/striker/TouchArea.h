#pragma once
// A region of the play screen where a touch may start aiming. A touch area linked to a shoot
// button is shown exactly while that button is the HUD's active one; one without a link keeps
// whatever state content or code gave it.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace platform {
class GameObject;
}

namespace kickabout {

class TouchArea : public platform::Component {
  KB_COMPONENT(TouchArea, platform::Component)

 public:
  /// The shoot button this area belongs to; may be empty.
  platform::Ref<platform::GameObject> connectedShootButton;
  /// The area on the screen as fractions of its width and height (origin bottom left).
  platform::Rect area{0.0f, 0.0f, 1.0f, 1.0f};

  /// True when the area is shown and the screen point (pixels, origin bottom left) lies in it.
  bool ContainsScreenPoint(platform::Vector2 screenPoint) const;

  /// The HUD made `activeButton` the active shoot button (nullptr: none): every area linked to
  /// a button is shown exactly when its button is that one; unlinked areas are left alone.
  /// Looks at all touch areas of the current runtime, inactive ones included.
  static void ShootButtonActivated(const platform::GameObject* activeButton);
  /// True when a touch starting at the screen point may start aiming: it lies in a shown touch
  /// area of the current runtime.
  static bool AnyShownAreaContains(platform::Vector2 screenPoint);

  static void Describe(platform::TypeBuilder<TouchArea>& t);
};

}  // namespace kickabout
