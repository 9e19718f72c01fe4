#pragma once
// Copies its own rectangle's size (plus padding) into a layout element, whenever it is enabled
// and whenever its size changes: a label sized by its text can make the row it sits in as high
// as itself. The layout element should sit on an object whose size this rectangle does not
// follow (its parent row, usually), or the two would grow each other by the padding.
//
// With a `referenceTransform` and `enlargeOnly`, the height is at least the reference's
// preferred height.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace platform {
class LayoutElement;
class RectTransform;
template <class T>
class TypeBuilder;
}  // namespace platform

namespace kickabout {

class GameEngineLayoutElementSameSize : public platform::Component {
  KB_COMPONENT(GameEngineLayoutElementSameSize, platform::Component)

 public:
  platform::Ref<platform::LayoutElement> layoutElement;
  bool fitHorizontal = false;
  bool fitVertical = false;
  float horizontalPadding = 0;
  float verticalPadding = 0;
  platform::Ref<platform::RectTransform> referenceTransform;
  bool enlargeOnly = false;

  /// Copies the size now.
  void Apply();

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(platform::TypeBuilder<GameEngineLayoutElementSameSize>& t);

 private:
  platform::Ref<platform::RectTransform> rect_;
  platform::EventToken token_{};
  bool subscribed_ = false;
};

}  // namespace kickabout
