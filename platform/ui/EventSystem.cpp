/*
 * Once per frame, canvases are updated, device and injected input is reduced to pointer samples,
 * and the samples become handler calls on scene objects. ProcessSteps keeps a fixed order:
 * canvases, selected object, pointers, scroll, navigation. Ray casts need the canvas list built
 * first, and navigation must see the selection that presses left behind. A pointer's state lives
 * in pointers_ and hovered_ under its id from its first sample to its release. Handlers may change
 * the selection or disable the system midway, so the selection is read again and cleanup can be
 * put off.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

#if defined(KICKABOUT_UI_HAS_INPUT)
#include "platform/input/InputMapping.h"
#include "platform/input/InputSystem.h"
#endif

namespace platform {

namespace {
constexpr float kMultiClickTime = 0.3f;
constexpr float kMoveDeadZone = 0.6f;
}  // namespace

void EventSystem::Describe(TypeBuilder<EventSystem>& t) {
  t.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold)
      .Field("sendNavigationEvents", &EventSystem::sendNavigationEvents)
      .Field("firstSelectedGameObject", &EventSystem::firstSelectedGameObject)
      .Field("horizontalAxis", &EventSystem::horizontalAxis)
      .Field("verticalAxis", &EventSystem::verticalAxis)
      .Field("submitButton", &EventSystem::submitButton)
      .Field("cancelButton", &EventSystem::cancelButton)
      .Field("inputActionsPerSecond", &EventSystem::inputActionsPerSecond)
      .Field("repeatDelay", &EventSystem::repeatDelay)
      .Field("readInput", &EventSystem::readInput);
}

EventSystem* EventSystem::current() {
  if (!Runtime::HasCurrent()) return nullptr;
  for (EventSystem* es : Runtime::Current().FindObjectsOfType<EventSystem>())
    if (es->enabled()) return es;
  return nullptr;
}

void EventSystem::Start() {
  if (GameObject* first = firstSelectedGameObject.get()) SetSelectedGameObject(first);
}

void EventSystem::OnDisable() { ReleaseAll(); }

void EventSystem::Update() {
  if (current() != this) {
    if (!warnedNotCurrent_)
      Log::Warning("EventSystem: more than one in the scenes; \"" + name() + "\" stays idle");
    warnedNotCurrent_ = true;
    return;
  }
  Process();
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
  if (selecting_) {
    Log::Warning("EventSystem: SetSelectedGameObject called while already selecting; ignored");
    return;
  }
  if (go == selected_.get()) return;
  selecting_ = true;
  BaseEventData data;
  // During OnDeselect the selection still reads as the old object, during OnSelect as the new one.
  ExecuteEvents::Execute<IDeselectHandler>(selected_.get(), [&](IDeselectHandler& h) { h.OnDeselect(data); });
  selected_ = go;
  ExecuteEvents::Execute<ISelectHandler>(go, [&](ISelectHandler& h) { h.OnSelect(data); });
  selecting_ = false;
}

// `down` is a lasting state, `pressed` an edge for the next sample. A down and an up before the
// same Process merge into one sample with both edges, handled as a full press and release at the
// up position.
void EventSystem::InjectPointerDown(int id, Vector2 p) {
  Injected& s = injected_[id];
  s.position = p;
  s.down = true;
  s.pressed = true;
}
// An id that is not down lives for one sample: it hovers in the next Process and, unless moved
// again, gets its exits in the one after.
void EventSystem::InjectPointerMove(int id, Vector2 p) { injected_[id].position = p; }
void EventSystem::InjectPointerUp(int id, Vector2 p) {
  Injected& s = injected_[id];
  s.position = p;
  s.down = false;
  s.released = true;
}
void EventSystem::InjectScroll(Vector2 p, Vector2 d) { injectedScroll_.emplace_back(p, d); }
void EventSystem::InjectMove(MoveDirection dir) { injectedMove_ = dir; }

void EventSystem::CollectCanvases() {
  layers_.clear();
  if (!Runtime::HasCurrent()) return;
  std::vector<Canvas*> all = Runtime::Current().FindObjectsOfType<Canvas>();
  for (Canvas* c : all)
    if (c->enabled() && c->isRootCanvas()) c->UpdateCanvas();
  for (Canvas* c : all)
    if (c->isActiveAndEnabled() && c->drawsItself()) layers_.push_back(c);
  // Later in the hierarchy draws later among equals, so it is hit first.
  std::reverse(layers_.begin(), layers_.end());
  // Take C at order 5, then A and B at 0, found in that sequence. The reversal gives B, A, C and
  // the sort C, B, A. It has to be stable, or the equals A and B could swap.
  std::stable_sort(layers_.begin(), layers_.end(),
                   [](Canvas* a, Canvas* b) { return a->sortOrder() > b->sortOrder(); });
}

GameObject* EventSystem::RaycastTop(Vector2 p, Graphic** graphic) const {
  for (Canvas* c : layers_) {
    if (!c || !c->isActiveAndEnabled()) continue;
    if (Graphic* g = c->Raycast(p)) {
      if (graphic) *graphic = g;
      return &g->gameObject();
    }
  }
  if (graphic) *graphic = nullptr;
  return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  for (auto& [id, data] : pointers_)
    if ((pointerId == -2 || id == pointerId) && data.pointerCurrentRaycast) return true;
  return false;
}

void EventSystem::GatherSamples(std::vector<Sample>& out) {
  for (auto it = injected_.begin(); it != injected_.end();) {
    Injected& s = it->second;
    out.push_back({it->first, s.position, s.pressed, s.released, false});
    // Edges are reported once, while a pointer still down stays in the map and yields a plain
    // sample every frame, which keeps a drag alive without further Inject calls.
    s.pressed = s.released = false;
    it = s.down ? std::next(it) : injected_.erase(it);
  }
#if defined(KICKABOUT_UI_HAS_INPUT)
  if (!readInput || !Runtime::HasCurrent()) return;
  InputSystem* in = Runtime::Current().GetSubsystem<InputSystem>();
  if (!in) return;
  for (const Touch& t : in->touches()) {
    bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
    out.push_back({t.fingerId, t.position, t.phase == TouchPhase::Began, released, false,
                   t.phase == TouchPhase::Cancelled});
  }
  // While any touch exists there is no sample for -1, so the hovering pointer counts as vanished
  // and ProcessSteps closes it.
  if (in->mousePresent() && in->mouseSimulatesTouch()) {
    // The left button already arrives as finger 0; between presses the mouse hovers.
    if (in->touches().empty()) out.push_back({-1, in->mousePosition(), false, false, true});
  } else if (in->mousePresent()) {
    // Beside a touch screen the mouse is a pointer of its own.
    bool down = in->GetMouseButtonDown(0), up = in->GetMouseButtonUp(0), held = in->GetMouseButton(0);
    out.push_back({-1, in->mousePosition(), down, up, !held && !down && !up});
  }
  Vector2 scroll = in->mouseScrollDelta();
  if (scroll.x != 0 || scroll.y != 0) injectedScroll_.emplace_back(in->mousePosition(), scroll);
#endif
}

void EventSystem::Process() {
  if (processing_) return;
  processing_ = true;
  ProcessSteps();
  processing_ = false;
  // processing_ must be false by now, or ReleaseAll would just set the flag again.
  if (releasePending_) {
    releasePending_ = false;
    ReleaseAll();
  }
}

void EventSystem::ProcessSteps() {
  CollectCanvases();
  bool selectionUsedInput = false;
  if (GameObject* sel = selected_.get()) {
    BaseEventData data;
    ExecuteEvents::Execute<IUpdateSelectedHandler>(sel, [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(data); });
    selectionUsedInput = data.used;
  } else {
    selected_.Reset();
  }

  std::vector<Sample> samples;
  GatherSamples(samples);
  // A pointer that vanished without an end (device gone) still gets its exits.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    bool seen = std::any_of(samples.begin(), samples.end(), [&](const Sample& s) { return s.id == it->first; });
    if (!seen) {
      // Uses the last known position and is marked cancelled, so a lost pointer does not click.
      Sample gone{it->first, it->second.position, false, true, false, true};
      // Step on first: ProcessPointer erases this id from the map, which invalidates an iterator
      // to it.
      ++it;
      ProcessPointer(gone);
    } else {
      ++it;
    }
  }
  for (const Sample& s : samples) ProcessPointer(s);

  for (auto& [pos, delta] : injectedScroll_) {
    GameObject* over = RaycastTop(pos);
    PointerEventData data;
    data.pointerId = -1;
    data.position = pos;
    data.scrollDelta = delta;
    data.pointerCurrentRaycast = over;
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(over, [&](IScrollHandler& h) { h.OnScroll(data); });
  }
  injectedScroll_.clear();

  ProcessNavigation(selectionUsedInput);
}

void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
  std::vector<Ref<GameObject>>& hovered = hovered_[data.pointerId];
  // Leaving the UI, or having lost the entered object, exits everything recorded. In the second
  // case parents that are still under the pointer get an exit and then a fresh enter, as no old
  // object is left to compare with.
  if (!newEnter || !data.pointerEnter) {
    for (auto& h : hovered)
      ExecuteEvents::Execute<IPointerExitHandler>(h.get(), [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
    hovered.clear();
    if (!newEnter) {
      data.pointerEnter.Reset();
      return;
    }
  }
  if (data.pointerEnter.get() == newEnter && newEnter) return;
  // Common parent of the old and new hovered objects: objects above it stay hovered.
  Transform* common = nullptr;
  if (GameObject* old = data.pointerEnter.get()) {
    // From button A to button B in one panel, the panel is the common parent: A exits, B enters,
    // the panel hears nothing. From a panel to its own child, the panel itself is common, so it
    // gets no exit.
    for (Transform* a = &old->transform(); a && !common; a = a->parent())
      for (Transform* b = &newEnter->transform(); b; b = b->parent())
        if (a == b) {
          common = a;
          break;
        }
    for (Transform* t = &old->transform(); t && t != common; t = t->parent()) {
      ExecuteEvents::Execute<IPointerExitHandler>(&t->gameObject(), [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
      std::erase_if(hovered, [&](const Ref<GameObject>& r) { return r.get() == &t->gameObject(); });
    }
  }
  data.pointerEnter = newEnter;
  for (Transform* t = &newEnter->transform(); t && t != common; t = t->parent()) {
    ExecuteEvents::Execute<IPointerEnterHandler>(&t->gameObject(), [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
    hovered.push_back(&t->gameObject());
  }
}

void EventSystem::ProcessPointer(const Sample& s) {
  // Must be asked before the next line, whose operator[] creates the entry. A new pointer has no
  // earlier position, so its delta is zero.
  bool isNew = pointers_.find(s.id) == pointers_.end();
  PointerEventData& data = pointers_[s.id];
  data.pointerId = s.id;
  data.delta = isNew ? Vector2{} : s.position - data.position;
  data.position = s.position;
  data.used = false;
  GameObject* over = RaycastTop(s.position);
  data.pointerCurrentRaycast = over;
  float now = Time::unscaledTime();

  if (s.pressed) {
    data.eligibleForClick = true;
    data.delta = {};
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = s.position;
    data.pointerPressRaycast = over;
    // A press anywhere but on the selected object (or its handler) clears the selection.
    GameObject* selectTarget = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
    // Runs before OnPointerDown, so a handler that selects its object on the press has the last
    // word.
    if (selectTarget != selected_.get()) SetSelectedGameObject(nullptr);
    // A touch has no hover beforehand; this gives it the enter ahead of its down.
    if (data.pointerEnter.get() != over) HandleEnterExit(data, over);
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // An object that handles clicks but not downs still has to be remembered as pressed, or the
    // test at the release would not match.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    if (pressed && pressed == data.pointerPress.get() && now - data.clickTime < kMultiClickTime)
      ++data.clickCount;
    else
      data.clickCount = 1;
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = over;
    // Looked up apart from the press: for a plain button inside a draggable list, pointerPress is
    // the button and pointerDrag the list.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (GameObject* drag = data.pointerDrag.get())
      ExecuteEvents::Execute<IInitializePotentialDragHandler>(
          drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
  }

  if (!s.pressed && !s.released && !s.hoverOnly) ProcessDrag(data);
  // At the press the distance is 0, so a drag starts here just when a handler cleared
  // useDragThreshold or the threshold is 0.
  if (s.pressed && !s.released) ProcessDrag(data);

  if (s.released) {
    if (s.pressed) ProcessDrag(data);
    if (s.cancelled) data.eligibleForClick = false;
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // Both ends resolve to a click handler, so pressing a button's label and releasing on its icon
    // clicks; releasing on another button sends the up alone.
    if (data.pointerPress && data.pointerPress.get() == clickHandler && data.eligibleForClick)
      ExecuteEvents::Execute<IPointerClickHandler>(clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    if (data.pointerDrag && data.dragging)
      ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.dragging = false;
    data.pointerDrag.Reset();
    // Exits need the record and its hover list, so both are erased afterwards; `data` refers into
    // the map and is dead from then on.
    HandleEnterExit(data, nullptr);
    hovered_.erase(s.id);
    pointers_.erase(s.id);
    return;
  }
  HandleEnterExit(data, over);
}

void EventSystem::ProcessDrag(PointerEventData& data) {
  GameObject* drag = data.pointerDrag.get();
  if (!drag) return;
  if (!data.dragging) {
    Vector2 d = data.position - data.pressPosition;
    float threshold = static_cast<float>(pixelDragThreshold);
    // Compared squared, which avoids a root: with threshold 10, a move of (6, 7) gives 85 < 100
    // and waits, (6, 8) gives 100 and begins.
    if (data.useDragThreshold && d.SqrMagnitude() < threshold * threshold) return;
    ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    data.dragging = true;
  }
  // The drag receiver takes the pointer over: a different pressed object gets its up now and loses
  // the click. pointerPress is then empty, so the up is not repeated. An object that is both keeps
  // its press.
  if (data.pointerPress.get() != drag) {
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
  }
  // Sent in the very step that began the drag, and on each later drag step even if the pointer
  // rests.
  ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::ProcessNavigation(bool selectionUsedInput) {
  float h = 0, v = 0;
  bool submit = injectedSubmit_, cancel = injectedCancel_;
  MoveDirection injected = injectedMove_;
  // Taken and cleared ahead of the early return below, so an injection that meets a focused text
  // field is discarded, not delivered later.
  injectedSubmit_ = injectedCancel_ = false;
  injectedMove_ = MoveDirection::None;
#if defined(KICKABOUT_UI_HAS_INPUT)
  if (readInput) {
    if (InputMapping* map = InputMapping::Current()) {
      // Players are merged: the strongest deflection wins per axis, so 0.3 and -0.8 give -0.8, and
      // a button from any player counts.
      for (auto& p : map->players()) {
        if (!horizontalAxis.empty()) {
          float a = p->GetAxis(horizontalAxis);
          if (std::fabs(a) > std::fabs(h)) h = a;
        }
        if (!verticalAxis.empty()) {
          float a = p->GetAxis(verticalAxis);
          if (std::fabs(a) > std::fabs(v)) v = a;
        }
        if (!submitButton.empty() && p->GetButtonDown(submitButton)) submit = true;
        if (!cancelButton.empty() && p->GetButtonDown(cancelButton)) cancel = true;
      }
    }
  }
#endif
  // A selected object that used this frame's input (a focused text field) keeps the keys.
  if (!sendNavigationEvents || selectionUsedInput) return;
  GameObject* sel = selected_.get();
  MoveDirection dir = MoveDirection::None;
  if (std::fabs(h) >= kMoveDeadZone || std::fabs(v) >= kMoveDeadZone) {
    if (std::fabs(h) > std::fabs(v))
      dir = h > 0 ? MoveDirection::Right : MoveDirection::Left;
    else
      dir = v > 0 ? MoveDirection::Up : MoveDirection::Down;
  }
  float now = Time::unscaledTime();
  bool sendMove = false;
  if (dir == MoveDirection::None) {
    consecutiveMoves_ = 0;
  } else if (dir != lastMoveDir_ || consecutiveMoves_ == 0) {
    sendMove = true;
    consecutiveMoves_ = 1;
    // With the defaults a held direction sends at about 0 s, 0.5 s, 0.6 s, 0.7 s. Times count from
    // the actual send, so a slow frame delays repeats instead of bunching them.
    nextMoveTime_ = now + repeatDelay;
  } else if (now >= nextMoveTime_) {
    sendMove = true;
    ++consecutiveMoves_;
    nextMoveTime_ = now + 1.0f / std::max(0.1f, inputActionsPerSecond);
  }
  lastMoveDir_ = dir;
  // An injected move overrides the axis direction and skips the repeat timing; moveVector still
  // carries the axis values.
  if (injected != MoveDirection::None) {
    dir = injected;
    sendMove = true;
  }
  if (sel && sendMove) {
    AxisEventData data;
    data.moveDir = dir;
    data.moveVector = {h, v};
    ExecuteEvents::Execute<IMoveHandler>(sel, [&](IMoveHandler& m) { m.OnMove(data); });
  }
  // OnMove may have changed the selection or destroyed the object, so submit goes to whatever is
  // selected now.
  sel = selected_.get();
  if (sel && submit) {
    BaseEventData data;
    ExecuteEvents::Execute<ISubmitHandler>(sel, [&](ISubmitHandler& s) { s.OnSubmit(data); });
  }
  sel = selected_.get();
  if (sel && cancel) {
    BaseEventData data;
    ExecuteEvents::Execute<ICancelHandler>(sel, [&](ICancelHandler& c) { c.OnCancel(data); });
  }
}

void EventSystem::ReleaseAll() {
  if (processing_) {
    // A handler switched us off mid-way; the pointers we are walking must stay until the end.
    releasePending_ = true;
    return;
  }
  for (auto& entry : pointers_) {
    auto& data = entry.second;  // not a structured binding: clang 14 cannot capture one in a lambda
    if (data.pointerDrag && data.dragging)
      ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    // Null as the new object exits everything this pointer still hovers.
    HandleEnterExit(data, nullptr);
  }
  pointers_.clear();
  hovered_.clear();
}

}  // namespace platform
