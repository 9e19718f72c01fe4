#pragma once
// Translates the UI text on its own object in place: the content's text is the table key. It
// keeps that key, so when the language is switched while the text is shown
// (GameEngineLocalization::ApplyActiveLanguage) it translates again. A translation wider than
// the text's rectangle is set smaller, down to minimumFontScale of the content's size, so that
// long words (German) are not cut off; below that it wraps.
//
// Only for texts that code does not set: a label that code sets calls Translate itself.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/TypeInfo.h"

namespace platform {
class Text;
}

namespace kickabout {

class GameEngineLocalizeText : public platform::Component {
  KB_COMPONENT(GameEngineLocalizeText, platform::Component)

 public:
  /// Smallest font size, as a share of the content's, a long translation may be set in.
  float minimumFontScale = 0.6f;

  /// The table key (the content's text).
  const std::string& key() const { return key_; }
  /// Translates the key again into the active language (and fits it).
  void Refresh();

  void Awake() override;
  /// Fits again when the rectangle changed size (layout runs after creation).
  void LateUpdate() override;
  void OnDestroy() override;
  static void Describe(platform::TypeBuilder<GameEngineLocalizeText>& t);

  /// Sets `text`'s font size so its text fits its rectangle: `baseSize` when it fits, else the
  /// largest size down to baseSize × minScale at which every line fits the width and the lines
  /// the height. Returns the size chosen.
  static int FitToRect(platform::Text& text, int baseSize, float minScale);

 private:
  std::string key_;
  int baseFontSize_ = 0;
  float fittedWidth_ = -1.0f, fittedHeight_ = -1.0f;
  platform::EventToken token_ = 0;
};

/// The same for the input field on its own object (its text is the key).
class GameEngineLocalizeInputField : public platform::Component {
  KB_COMPONENT(GameEngineLocalizeInputField, platform::Component)

 public:
  void Refresh();
  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::TypeBuilder<GameEngineLocalizeInputField>& t);

 private:
  std::string key_;
  platform::EventToken token_ = 0;
};

}  // namespace kickabout
