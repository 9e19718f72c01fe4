/*
 * Builds a runtime with one canvas and one event system, then lets scroll tests add rectangles and
 * act on them through injected pointer and key events. The constructor registers the component
 * types before it creates the runtime and the objects that use them. Elements go under the canvas
 * unless a parent is given. Injected events are followed by frames, so the components react before
 * the next event arrives.
 */
#include "ScrollUiWorld.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/input/InputStartup.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Key.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"
#include "ui/layout/LayoutTypes.h"
#include "ui/scroll/ScrollTypes.h"

namespace kickabout::test {

using namespace platform;

ScrollUiWorld::ScrollUiWorld(int screenWidth, int screenHeight, float referenceWidth) {
  RegisterCoreTypes();
  RegisterUiTypes();
  RegisterInputTypes();
  RegisterScrollTypes();
  RegisterLayoutTypes();
  runtime_ = std::make_unique<Runtime>(RuntimeOptions{.fixedFrameTime = 0.02f});
  (void)StartInput(*runtime_, false);
  runtime_->CreateEmptyScene("ScrollTest");
  Screen::SetSize(screenWidth, screenHeight);
  Screen::SetSafeArea({});
  GameObject& c = runtime_->CreateGameObject("Canvas");
  c.AddComponent<RectTransform>();
  canvas_ = c.AddComponent<Canvas>();
  if (referenceWidth > 0) {
    auto* scaler = c.AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // The height follows from the width at 16:9: a reference width of 1600 gives 900.
    scaler->referenceResolution = {referenceWidth, referenceWidth * 9.0f / 16.0f};
    scaler->matchWidthOrHeight = 0.5f;
  }
  GameObject& e = runtime_->CreateGameObject("EventSystem");
  events_ = e.AddComponent<EventSystem>();
  events_->readInput = false;
  canvas_->UpdateCanvas();
}

ScrollUiWorld::~ScrollUiWorld() {
  // The runtime goes first, taking the canvas and event system that the raw pointers refer to. The
  // safe area is static state that outlives this object, so it is cleared afterwards.
  runtime_.reset();
  Screen::SetSafeArea({});
}

InputSystem& ScrollUiWorld::input() { return *runtime_->GetSubsystem<InputSystem>(); }
Transform* ScrollUiWorld::root() { return &canvas_->transform(); }

RectTransform& ScrollUiWorld::Add(const std::string& name, Transform* parent, Vector2 anchorMin,
                                  Vector2 anchorMax, Vector2 pivot, Vector2 pos, Vector2 size) {
  // A null parent means the canvas itself.
  GameObject& go = runtime_->CreateGameObject(name, parent ? parent : root());
  RectTransform* rt = go.AddComponent<RectTransform>();
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetPivot(pivot);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return *rt;
}

RectTransform& ScrollUiWorld::AddAt(const std::string& name, Transform* parent, Vector2 pos,
                                    Vector2 size) {
  return Add(name, parent, {0, 0}, {0, 0}, {0, 0}, pos, size);
}

void ScrollUiWorld::Frame(int n) {
  for (int i = 0; i < n; ++i) runtime_->RunFrame();
}

void ScrollUiWorld::Drag(Vector2 from, Vector2 to, int steps) {
  events_->InjectPointerDown(0, from);
  Frame();
  for (int i = 1; i <= steps; ++i) {
    // Moves are evenly spaced and the last one lands exactly on the target: 100 pixels in 4 steps
    // pass 25, 50, 75 and 100. With the press and the release, a drag takes steps + 2 frames.
    events_->InjectPointerMove(
        0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    Frame();
  }
  events_->InjectPointerUp(0, to);
  Frame();
}

void ScrollUiWorld::Key(platform::Key key) {
  input().InjectKeyDown(key);
  // This frame keeps press and release apart, so the key is seen as down for one frame.
  Frame();
  input().InjectKeyUp(key);
  Frame();
}

}  // namespace kickabout::test
