#pragma once
// Makes a label pulse to draw attention: 1 s fully visible, 0.75 s fading out, 0.75 s fading
// in, again and again. Only the alpha changes; the other colour components stay as they were
// when the fader was created.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Color.h"

namespace platform {
class Text;
}

namespace kickabout {

enum class AttentionFaderState { Idle = 0, FadeOut = 1, FadeIn = 2 };

class TextAttentionFader final : public platform::Component {
  KB_COMPONENT(TextAttentionFader, platform::Component)

 public:
  static constexpr float timeFade = 0.75f;
  static constexpr float timeIdle = 1.0f;

  /// The label; the Text on this object when empty.
  platform::Ref<platform::Text> text;
  platform::Color color{};
  AttentionFaderState state = AttentionFaderState::Idle;
  float timeInState = 0.0f;

  void Awake() override;
  void Update() override;
  /// Advances by `dt` seconds (the frame hook passes the frame time).
  void Step(float dt);
  static void Describe(platform::TypeBuilder<TextAttentionFader>& t);
};

}  // namespace kickabout
