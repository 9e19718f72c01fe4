/*
 * Builds debug UI elements in code, each as a new game object under a given parent. TopLeft and
 * Stretch create the rectangles, and Label adds text to an existing one. Button combines all
 * three: a placed rectangle with an image, and a stretched child that carries the caption.
 */
#include "ui/debug/GameEngineDebugUi.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace kickabout {

using platform::RectTransform;
using platform::Vector2;

RectTransform& GameEngineDebugUi::TopLeft(const std::string& name, platform::Transform& parent,
                                          Vector2 pos, Vector2 size) {
  platform::GameObject& go = platform::Runtime::Current().CreateGameObject(name, &parent);
  RectTransform* rt = go.AddComponent<RectTransform>();
  rt->SetAnchors({0, 1}, {0, 1});
  rt->SetPivot({0, 1});
  rt->SetSizeDelta(size);
  // Callers measure y downwards while anchored positions grow upwards, hence the sign change: pos
  // {10, 20} is stored as {10, -20}, 20 units below the parent's top edge.
  rt->SetAnchoredPosition({pos.x, -pos.y});
  return *rt;
}

RectTransform& GameEngineDebugUi::Stretch(const std::string& name, platform::Transform& parent) {
  platform::GameObject& go = platform::Runtime::Current().CreateGameObject(name, &parent);
  RectTransform* rt = go.AddComponent<RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetPivot({0.5f, 0.5f});
  // With the anchors on opposite corners the size delta is added to the parent's size, so zero
  // makes the element match it exactly, also after the parent is resized.
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
  return *rt;
}

platform::Canvas& GameEngineDebugUi::OverlayCanvas(platform::Transform& owner) {
  platform::GameObject& go = platform::Runtime::Current().CreateGameObject("DebugCanvas", &owner);
  go.AddComponent<RectTransform>();
  platform::Canvas* canvas = go.AddComponent<platform::Canvas>();
  canvas->sortingOrder = 1000;
  canvas->overrideSorting = true;
  return *canvas;
}

platform::Text& GameEngineDebugUi::Label(RectTransform& rt, const std::string& text, int fontSize,
                                         platform::Color color, platform::TextAnchor alignment) {
  platform::Text* t = rt.gameObject().AddComponent<platform::Text>();
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = alignment;
  // Text takes no pointer hits, so a caption lying over a button doesn't block the image behind
  // it.
  t->raycastTarget = false;
  t->horizontalOverflow = platform::Text::HorizontalWrapMode::Overflow;
  t->SetText(text);
  return *t;
}

platform::Button& GameEngineDebugUi::Button(const std::string& name, platform::Transform& parent,
                                            Vector2 pos, Vector2 size, const std::string& label,
                                            int fontSize, std::function<void()> onClick) {
  RectTransform& rt = TopLeft(name, parent, pos, size);
  platform::Image* back = rt.gameObject().AddComponent<platform::Image>();
  back->color = platform::Color(0.1f, 0.1f, 0.12f, 0.8f);
  platform::Button* button = rt.gameObject().AddComponent<platform::Button>();
  button->targetGraphic = back;
  // The caption gets its own child object, which keeps the text apart from the backing image on
  // the button's object.
  RectTransform& text = Stretch("Label", rt.transform());
  Label(text, label, fontSize, platform::Color::white(), platform::TextAnchor::MiddleCenter);
  // An empty std::function throws when called, so it is never registered; such a button simply
  // does nothing of its own on a click.
  if (onClick) button->onClick.Add(std::move(onClick));
  return *button;
}

platform::Text* GameEngineDebugUi::ButtonLabel(platform::Button& button) {
  // Finds the text by searching the button's children, so it depends on the child that Button()
  // creates.
  return button.GetComponentInChildren<platform::Text>(true);
}

}  // namespace kickabout
