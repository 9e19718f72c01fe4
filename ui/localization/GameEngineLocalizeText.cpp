/*
 * Shows a text or an input field in the active language, using its original content as the lookup
 * key. Awake stores that content and subscribes to languageChangedEvent, Refresh translates from
 * the stored key, and OnDestroy unsubscribes. Texts are also fitted to their rectangle: Refresh
 * fits at once if the rectangle has a size, and LateUpdate fits again whenever that size differs
 * from the last one fitted.
 */
#include "ui/localization/GameEngineLocalizeText.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/localization/GameEngineLocalization.h"

namespace kickabout {

void GameEngineLocalizeText::Describe(platform::TypeBuilder<GameEngineLocalizeText>& t) {
  t.Field("minimumFontScale", &GameEngineLocalizeText::minimumFontScale);
}

void GameEngineLocalizeText::Awake() {
  platform::Text* text = gameObject().GetComponent<platform::Text>();
  if (!text) return;
  // Key and font size must be read before Refresh, which overwrites both with the translation and
  // the fitted size.
  key_ = text->text();
  baseFontSize_ = text->fontSize;
  token_ =
      GameEngineLocalization::languageChangedEvent().Add([this](const std::string&) { Refresh(); });
  Refresh();
}

void GameEngineLocalizeText::OnDestroy() {
  // The listener captures this, so it must not outlive the component; a zero token means Awake
  // found no text and never subscribed.
  if (token_) GameEngineLocalization::languageChangedEvent().Remove(token_);
  token_ = 0;
}

void GameEngineLocalizeText::Refresh() {
  platform::Text* text = gameObject().GetComponent<platform::Text>();
  if (!text) return;
  GameEngineLocalization* l = GameEngineLocalization::Instance();
  text->SetText(l ? l->Translate(key_) : key_);
  fittedWidth_ = fittedHeight_ = -1.0f;  // fit at the next LateUpdate, once laid out
  if (auto* rt = gameObject().GetComponent<platform::RectTransform>()) {
    const platform::Rect r = rt->rect();
    if (r.width > 0 && r.height > 0) {
      FitToRect(*text, baseFontSize_, minimumFontScale);
      fittedWidth_ = r.width;
      fittedHeight_ = r.height;
    }
  }
}

void GameEngineLocalizeText::LateUpdate() {
  auto* rt = gameObject().GetComponent<platform::RectTransform>();
  platform::Text* text = gameObject().GetComponent<platform::Text>();
  if (!rt || !text) return;
  const platform::Rect r = rt->rect();
  // Exact comparison works because both values were copied from the same rectangle; the -1 set by
  // Refresh matches no laid-out size and forces a fit.
  if (r.width == fittedWidth_ && r.height == fittedHeight_) return;
  FitToRect(*text, baseFontSize_, minimumFontScale);
  fittedWidth_ = r.width;
  fittedHeight_ = r.height;
}

// Each fit starts again from baseSize, so a text that was shrunk can grow back when the rectangle
// or the language changes.
int GameEngineLocalizeText::FitToRect(platform::Text& text, int baseSize, float minScale) {
  if (baseSize <= 0) baseSize = text.fontSize;
  auto* rt = text.gameObject().GetComponent<platform::RectTransform>();
  text.fontSize = baseSize;
  if (!rt) return baseSize;
  const platform::Rect r = rt->rect();
  if (r.width <= 0 || r.height <= 0) return baseSize;
  // Base size 24 with scale 0.6 gives 14.4, so 14 is the smallest size tried; the lower bound of 1
  // keeps tiny bases from reaching 0.
  const int smallest =
      std::max(1, static_cast<int>(std::floor(static_cast<float>(baseSize) * minScale)));
  // One line per source line at full width first; else the largest size that fits.
  for (int size = baseSize; size >= smallest; --size) {
    text.fontSize = size;
    if (text.preferredWidth() <= r.width && text.preferredHeight() <= r.height) return size;
  }
  // Too long even at the smallest size: it wraps; take the largest size whose lines fit.
  for (int size = baseSize; size >= smallest; --size) {
    text.fontSize = size;
    if (text.preferredHeight() <= r.height) return size;
  }
  // Nothing fits even when wrapped, so the smallest size is used and the text may exceed the
  // height.
  text.fontSize = smallest;
  return smallest;
}

// ---------------------------------------------------------------- input field

void GameEngineLocalizeInputField::Describe(platform::TypeBuilder<GameEngineLocalizeInputField>&) {}

void GameEngineLocalizeInputField::Awake() {
  platform::InputField* field = gameObject().GetComponent<platform::InputField>();
  if (!field) return;
  key_ = field->text();
  token_ =
      GameEngineLocalization::languageChangedEvent().Add([this](const std::string&) { Refresh(); });
  Refresh();
}

void GameEngineLocalizeInputField::OnDestroy() {
  if (token_) GameEngineLocalization::languageChangedEvent().Remove(token_);
  token_ = 0;
}

// Passes the stored key, not the field's current content, which may already be a translation.
void GameEngineLocalizeInputField::Refresh() {
  if (auto* field = gameObject().GetComponent<platform::InputField>())
    InputFieldLocalizationExtension::SetLocalizedText(field, key_);
}

}  // namespace kickabout
