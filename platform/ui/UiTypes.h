#pragma once
// The UI toolkit at a glance (each header says more):
//
//   Canvas (+ CanvasScaler)   root of a screen-space UI tree; world space below it = pixels
//   RectTransform             anchors, pivot, size beside the Transform of every element
//   CanvasGroup               alpha / interactable / blocksRaycasts for a subtree
//   Graphic: Image, Text      what is drawn; derive from Graphic for custom geometry
//   RectMask2D                clips children (scroll views)
//   Selectable: Button, Toggle, InputField    colour states, navigation, clicks
//   ScrollRect                dragging, elastic bounds, inertia
//   LayoutGroup: HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup; LayoutElement,
//   ContentSizeFitter         layout, rebuilt when something changes
//   EventSystem               pointers, selection, navigation; one per scene
//
// Handling clicks: subscribe to Button::onClick (code), list calls under "onClick" in content
// (UiCall), or implement IPointerClickHandler (EventHandlers.h) on any component of an object
// with a ray target (a Graphic with raycastTarget) at or below it.
// New layout groups derive from LayoutGroup (see its header); new graphics from Graphic.
namespace platform {
/// Records every component type of the UI toolkit so content can name them, and the animation
/// accessors of its animatable values. Call once at start (again is harmless).
void RegisterUiTypes();
}  // namespace platform
