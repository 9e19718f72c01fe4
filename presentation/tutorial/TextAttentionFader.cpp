/*
 * Runs a three-state cycle that writes a label's alpha each frame. Awake remembers the label's
 * colour and starts in Idle; Step adds the time, works out alpha for the current state and then
 * moves on if that state's time is up.
 */
#include "presentation/tutorial/TextAttentionFader.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace kickabout {

void TextAttentionFader::Describe(platform::TypeBuilder<TextAttentionFader>& t) {
  t.Field("text", &TextAttentionFader::text);
}

void TextAttentionFader::Awake() {
  if (!text) text = GetComponent<platform::Text>();
  if (text) color = text->color;
  state = AttentionFaderState::Idle;
  timeInState = 0.0f;
}

void TextAttentionFader::Update() { Step(platform::Time::deltaTime()); }

void TextAttentionFader::Step(float dt) {
  timeInState += dt;
  float alpha = 1.0f;
  switch (state) {
    case AttentionFaderState::Idle:
      if (timeInState >= timeIdle) {
        state = AttentionFaderState::FadeOut;
        timeInState = 0.0f;
      }
      break;
    case AttentionFaderState::FadeOut:
      // For example, 0.3 s into the fade alpha is 1 - 0.3 / 0.75 = 0.6.
      alpha = std::clamp(1.0f - timeInState / timeFade, 0.0f, 1.0f);
      if (timeInState >= timeFade) {
        state = AttentionFaderState::FadeIn;
        // The overshoot is dropped, so even a long frame changes state at most once.
        timeInState = 0.0f;
      }
      break;
    case AttentionFaderState::FadeIn:
      alpha = std::clamp(timeInState / timeFade, 0.0f, 1.0f);
      if (timeInState >= timeFade) {
        state = AttentionFaderState::Idle;
        timeInState = 0.0f;
      }
      break;
  }
  if (text) {
    // Starts from the remembered colour, so a colour set on the label later is overwritten.
    platform::Color c = color;
    c.a = alpha;
    text->color = c;
    text->SetVerticesDirty();
  }
}

}  // namespace kickabout
