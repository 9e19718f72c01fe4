/*
 * Keeps a line of text and its focus state, and mirrors both into a Text and a placeholder.
 * Typing, deleting and direct changes all go through SetText, which cleans the text, raises
 * onValueChanged and refreshes the display. Focus begins with a click or submit and ends with a
 * key or deselection, both of which lead to DeactivateInputField and onEndEdit.
 */
#include "platform/ui/InputField.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextGenerator.h"

namespace platform {

void InputField::Describe(TypeBuilder<InputField>& t) {
  t.Field("text", &InputField::text_)
      .Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Field("characterLimit", &InputField::characterLimit);
}

namespace {
// Writes each code point in one to four bytes by its range: 0xE9 becomes C3 A9.
std::string EncodeUtf8(const std::vector<uint32_t>& cps) {
  std::string s;
  for (uint32_t cp : cps) {
    if (cp < 0x80) {
      s.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      s.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      s.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      s.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      s.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return s;
}
}  // namespace

void InputField::SetText(const std::string& text) {
  // Decoding first lets the limit count code points, so the cut cannot split a multi-byte
  // character.
  std::vector<uint32_t> cps = TextGenerator::DecodeUtf8(text);
  std::erase_if(cps, [](uint32_t c) { return c == '\n' || c == '\r' || c < 0x20; });
  if (characterLimit > 0 && cps.size() > static_cast<size_t>(characterLimit)) cps.resize(static_cast<size_t>(characterLimit));
  std::string clean = EncodeUtf8(cps);
  // Compared after cleaning, so input that was wholly filtered out or cut by the limit raises no
  // event.
  if (clean == text_) return;
  text_ = clean;
  onValueChanged.Invoke(text_);
  Refresh();
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  focused_ = true;
  // Restarts the blink, so the caret is visible as soon as the field gains focus.
  focusTime_ = Time::unscaledTime();
  Select();
  Refresh();
}

void InputField::DeactivateInputField() {
  // Ending by key and being deselected later raises onEndEdit once, because the second call stops
  // here.
  if (!focused_) return;
  focused_ = false;
  Refresh();
  onEndEdit.Invoke(text_);
}

void InputField::AppendText(const std::string& utf8) {
  if (focused_) SetText(text_ + utf8);
}

void InputField::Backspace() {
  if (!focused_ || text_.empty()) return;
  std::vector<uint32_t> cps = TextGenerator::DecodeUtf8(text_);
  cps.pop_back();
  SetText(EncodeUtf8(cps));
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }
void InputField::OnSubmit(BaseEventData&) {
  if (!focused_) ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
  Selectable::OnDeselect(e);
  DeactivateInputField();
}

void InputField::OnUpdateSelected(BaseEventData& e) {
  if (!focused_ || !Runtime::HasCurrent()) return;
  e.Use();  // while typing, arrows, letters and Return are not navigation
  InputSystem* in = Runtime::Current().GetSubsystem<InputSystem>();
  if (!in) return;
  // Typed text goes in before the ending keys are checked, so characters from the same frame reach
  // onEndEdit.
  if (!in->inputString().empty()) AppendText(in->inputString());
  if (in->GetKeyDown(Key::Backspace)) Backspace();
  if (in->GetKeyDown(Key::Return) || in->GetKeyDown(Key::KeypadEnter) || in->GetKeyDown(Key::Escape))
    DeactivateInputField();
}

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  // Refreshing every frame is what makes the caret blink.
  Refresh();
}

void InputField::Refresh() {
  // Shows the caret in alternate half seconds: 0.4 s gives 0, shown; 0.7 s gives 1, hidden.
  bool caret = focused_ && static_cast<int>((Time::unscaledTime() - focusTime_) * 2.0f) % 2 == 0;
  if (Text* t = textComponent.get()) {
    // Typed markup must appear as plain characters. The caret is added to the displayed string and
    // stays out of text_.
    t->supportRichText = false;
    t->SetText(caret ? text_ + "|" : text_);
  }
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty() && !focused_);
}

}  // namespace platform
