#pragma once
// A single-line text entry. Click (or submit) it to focus it; while focused, typed text is
// appended (from the input system's text of the frame, or AppendText), Backspace deletes the
// last character, Return ends editing (onEndEdit), Escape ends it too. The text shows in
// textComponent with a blinking caret while focused; placeholder shows while the text is empty.
// characterLimit > 0 caps the length in characters. Line breaks are never inserted.
#include <string>

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Text;
template <class T>
class TypeBuilder;

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISubmitHandler,
                   public IUpdateSelectedHandler {
  KB_COMPONENT(InputField, Selectable)

 public:
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  int characterLimit = 0;
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  /// Replaces the text (line breaks removed, limit applied); raises onValueChanged on change.
  void SetText(const std::string& text);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  /// Types UTF-8 text at the end (as keyboard input does), when focused.
  void AppendText(const std::string& utf8);
  /// Deletes the last character, when focused.
  void Backspace();

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;
  void OnUpdateSelected(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;
  void LateUpdate() override;
  static void Describe(TypeBuilder<InputField>& t);

 private:
  void Refresh();
  std::string text_;
  bool focused_ = false;
  float focusTime_ = 0;
};

}  // namespace platform
