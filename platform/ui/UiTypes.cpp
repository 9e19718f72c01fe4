/*
 * Makes the UI component types known by name and tells the animation system how to read and write
 * their animatable values. The work has two parts: the TypeOf calls run on every call, while the
 * accessors are registered on the first call only. Base types such as Graphic, Selectable and
 * LayoutGroup are listed along with the types built on them.
 */
#include "platform/ui/UiTypes.h"

#include "platform/anim/AnimatedFields.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/AnimatorBoolSwitch.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace platform {

void RegisterUiTypes() {
  // The results are not used; the calls are made for the recording they cause. A new component
  // type needs a line in this list, above the early return.
  TypeOf<RectTransform>();
  TypeOf<Canvas>();
  TypeOf<CanvasScaler>();
  TypeOf<CanvasGroup>();
  TypeOf<Graphic>();
  TypeOf<Image>();
  TypeOf<Text>();
  TypeOf<RectMask2D>();
  TypeOf<Selectable>();
  TypeOf<Button>();
  TypeOf<Toggle>();
  TypeOf<InputField>();
  TypeOf<ScrollRect>();
  TypeOf<LayoutGroup>();
  TypeOf<HorizontalOrVerticalLayoutGroup>();
  TypeOf<HorizontalLayoutGroup>();
  TypeOf<VerticalLayoutGroup>();
  TypeOf<GridLayoutGroup>();
  TypeOf<LayoutElement>();
  TypeOf<ContentSizeFitter>();
  TypeOf<EventSystem>();
  TypeOf<AnimatorBoolSwitch>();

  // Animated rectangle values go through the setters so the Transform follows at once;
  // alpha and colours are read every frame anyway and take the direct path.
  static bool accessorsAdded = false;
  if (accessorsAdded) return;
  accessorsAdded = true;
  // Getter and setter pairs: a rectangle value registered by its member alone would change without
  // the setter's update of the Transform.
  AnimatedFields::Register<RectTransform>("anchoredPosition", &RectTransform::anchoredPosition,
                                          &RectTransform::SetAnchoredPosition);
  AnimatedFields::Register<RectTransform>("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
  AnimatedFields::Register<RectTransform>("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin);
  AnimatedFields::Register<RectTransform>("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax);
  AnimatedFields::Register<RectTransform>("pivot", &RectTransform::pivot, &RectTransform::SetPivot);
  // Registered without a setter, so a write here triggers no further work.
  AnimatedFields::Register<CanvasGroup>("alpha", &CanvasGroup::alpha);
  AnimatedFields::Register<Graphic>("color", &Graphic::color);
  AnimatedFields::Register<Image>("fillAmount", &Image::fillAmount);
}

}  // namespace platform
