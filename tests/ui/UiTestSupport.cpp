/*
 * Sets up a small UI scene and turns short requests into elements and pointer input. The
 * constructor registers the types before it creates the runtime, then adds a canvas and an event
 * system to an empty scene. New elements go under the canvas unless a parent is given. Pointer
 * gestures are injected into the event system, with a frame run after each step.
 */
#include "UiTestSupport.h"

#include "platform/core/TypeInfo.h"
#include "platform/ui/UiTypes.h"

namespace uitest {

using namespace platform;

UiWorld::UiWorld() {
  RegisterCoreTypes();
  RegisterUiTypes();
  runtime_ = std::make_unique<Runtime>(RuntimeOptions{.fixedFrameTime = 0.02f});
  runtime_->CreateEmptyScene("UiTest");
  Screen::SetSize(800, 600);
  GameObject& c = runtime_->CreateGameObject("Canvas");
  c.AddComponent<RectTransform>();
  canvas_ = c.AddComponent<Canvas>();
  GameObject& e = runtime_->CreateGameObject("EventSystem");
  events_ = e.AddComponent<EventSystem>();
  events_->readInput = false;
}

RectTransform& UiWorld::Add(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                            Vector2 pivot, Vector2 pos, Vector2 size) {
  GameObject& go = runtime_->CreateGameObject(name, parent ? parent : root());
  RectTransform* rt = go.AddComponent<RectTransform>();
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetPivot(pivot);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return *rt;
}

RectTransform& UiWorld::AddAt(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
  return Add(name, parent, {0, 0}, {0, 0}, {0, 0}, pos, size);
}

void UiWorld::Drag(int pointer, Vector2 from, Vector2 to, int steps) {
  events_->InjectPointerDown(pointer, from);
  Frame();
  // Click passes 0 steps, which skips this loop and with it the division by steps.
  for (int i = 1; i <= steps; ++i) {
    events_->InjectPointerMove(pointer, from + (to - from) * (static_cast<float>(i) / steps));
    Frame();
  }
  events_->InjectPointerUp(pointer, to);
  Frame();
}

void UiWorld::Click(int pointer, Vector2 at) { Drag(pointer, at, at, 0); }

}  // namespace uitest
