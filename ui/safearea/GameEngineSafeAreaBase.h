#pragma once
// Base of the components that keep a UI element inside the screen's safe area. Every frame it
// compares the screen size, the safe area (GameEngineSafeArea, reference units) and where its
// rectangle is on the screen with what it saw last; on any difference it calls ApplySafeArea.
// Derived components record their initial values in OnCreated (once, from Awake).
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"

namespace platform {
class RectTransform;
template <class T>
class TypeBuilder;
}  // namespace platform

namespace kickabout {

class GameEngineSafeAreaBase : public platform::Component {
  KB_COMPONENT(GameEngineSafeAreaBase, platform::Component)

 public:
  /// Logs each adjustment.
  bool debug = false;

  platform::RectTransform* rectTransform() const { return rectTransform_.get(); }
  /// The rectangle's size at creation (canvas units).
  platform::Vector2 initialRectSize() const { return initialRectSize_; }
  platform::Rect lastSafeArea() const { return lastSafeArea_; }

  /// Moves or resizes the element for `safeArea` (reference units); nothing in the base.
  virtual void ApplySafeArea(platform::Rect safeArea);
  /// Checks at once (the per-frame check; tests call it after changing the screen).
  void Refresh(bool force = false);

  void Awake() override;
  void Update() override;
  static void Describe(platform::TypeBuilder<GameEngineSafeAreaBase>& t);

 protected:
  virtual void OnCreated() {}

 private:
  platform::Ref<platform::RectTransform> rectTransform_;
  platform::Vector2 initialRectSize_{};
  platform::Vector2 lastScreenSize_{-1, -1};
  platform::Rect lastSafeArea_{};
  platform::Rect lastElementRect_{};
  bool applied_ = false;
};

}  // namespace kickabout
