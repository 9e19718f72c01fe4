#pragma once
// The sign of a course presentation: shows the stars a locked course needs, or a welcome face,
// and spins about its vertical axis (1000 degrees per second, one full turn) to change face.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace platform {
class TextMesh;
class Transform;
class GameObject;
}  // namespace platform

namespace kickabout {

class LevelSign : public platform::Component {
  KB_COMPONENT(LevelSign, platform::Component)

 public:
  static constexpr float kSpinSpeed = 1000.0f;  // degrees per second
  platform::Ref<platform::Transform> trModel;
  platform::Ref<platform::TextMesh> textMeshStars;
  platform::Ref<platform::TextMesh> textMeshWelcome;
  platform::Ref<platform::GameObject> star;
  float rotation = 0.0f;  // degrees
  bool rotating = false;
  /// Switch to the welcome face half way through the next spin.
  bool changeToUnlockInSpin = false;

  void Spin(bool sound);
  void ShowLocked(int stars);
  void ShowWelcome();
  /// Welcome face on the next spin, and spin with sound.
  void Unlock();
  void Reset();
  /// The welcome face is shown.
  bool showsWelcome() const;
  /// The number on the locked face ("" without a star text).
  std::string starsText() const;

  void Update() override;
  static void Describe(platform::TypeBuilder<LevelSign>& t);

 private:
  std::string welcomeKey_;
};

}  // namespace kickabout
