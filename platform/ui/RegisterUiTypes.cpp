/*
 * Touches the type description of each listed UI component once, so that the types are recorded
 * before content refers to them by name. The results of the TypeOf calls are dropped, as only
 * their effect is wanted.
 */
#include "platform/ui/RegisterUiTypes.h"

#include "platform/core/TypeInfo.h"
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

// A new UI component needs its include and its own line here to be recorded by this call. Shared
// base types such as LayoutGroup are listed too, beside the concrete ones.
void RegisterUiTypes() {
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
}

}  // namespace platform
