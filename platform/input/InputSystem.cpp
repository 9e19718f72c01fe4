/*
 * Gathers raw input events in one queue and turns them into the state that holds for a frame.
 * BeginFrame first ages last frame's state, then lets SDL, the script and the frame feed add their
 * events, applies the queue, and last updates the input map and the gesture recognisers, which
 * thus see the finished state. Apply may refuse an event whose target has already changed this
 * frame; that event then holds back the queue until the next frame, which keeps the order.
 * Injected custom buttons skip the queue and go straight to the mapping.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/GestureRecognizer.h"
#include "platform/input/InputMapping.h"
#include "platform/input/InputScript.h"
#include "platform/input/SdlInputSource.h"

namespace platform {

// mapping_ is the first data member declared, so InputMapping is constructed while the queue,
// touches and key state of this object do not exist yet.
InputSystem::InputSystem(bool useSdl) : mapping_(std::make_unique<InputMapping>(*this)) {
  if (useSdl) {
    sdl_ = std::make_unique<SdlInputSource>(*this);
    // If SDL input did not start, the source is dropped and the system goes on with injected input
    // alone; usesSdl() then answers false.
    if (!sdl_->ok()) sdl_.reset();
  }
  if (!mapping_->LoadResource()) Log::Warning("InputSystem: running without an input map");
}

InputSystem::~InputSystem() { Shutdown(); }

// Also run by the destructor, so it has to bear being called twice: clearing an empty list and
// resetting a null pointer do nothing.
void InputSystem::Shutdown() {
  ClearGestures();
  sdl_.reset();
}

bool InputSystem::usesSdl() const { return sdl_ != nullptr; }

const Touch* InputSystem::FindTouch(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

// The pointers are borrowed from joysticks_ and dangle once that controller is removed, so do not
// keep them across frames.
std::vector<const Joystick*> InputSystem::joysticks() const {
  std::vector<const Joystick*> out;
  for (const auto& j : joysticks_) out.push_back(j.get());
  return out;
}

const Joystick* InputSystem::GetJoystick(int id) const {
  for (const auto& j : joysticks_)
    if (j->id() == id) return j.get();
  return nullptr;
}

Joystick* InputSystem::FindJoystick(int id) {
  for (const auto& j : joysticks_)
    if (j->id() == id) return j.get();
  return nullptr;
}

void InputSystem::AddGesture(std::shared_ptr<GestureRecognizer> gesture) {
  // Null and already registered recognisers are ignored, so each one is updated once per frame.
  if (!gesture || std::find(gestures_.begin(), gestures_.end(), gesture) != gestures_.end()) return;
  // The answer is no as soon as a different registered recogniser is running that g may not run
  // with. The lambda captures this, so it must be taken off again before the recogniser leaves the
  // list.
  gesture->mayBegin = [this](const GestureRecognizer& g) {
    for (const auto& other : gestures_)
      if (other.get() != &g && other->isRunning() && !g.CanRunWith(*other)) return false;
    return true;
  };
  gestures_.push_back(std::move(gesture));
}

void InputSystem::ClearGestures() {
  // Recognisers are shared and can outlive this system; a callback left on them would use a
  // dangling this.
  for (auto& g : gestures_) g->mayBegin = nullptr;
  gestures_.clear();
}

void InputSystem::RemoveGesture(const GestureRecognizer* gesture) {
  for (auto& g : gestures_)
    if (g.get() == gesture) g->mayBegin = nullptr;
  std::erase_if(gestures_, [&](const auto& g) { return g.get() == gesture; });
}

// ---- frame

void InputSystem::StartFrameState() {
  // The old state is copied before new events are applied, because the down and up queries compare
  // the two: a key set now and clear in previousKeys_ went down this frame.
  previousKeys_ = keys_;
  keysChanged_.reset();
  previousMouse_ = mouse_;
  scroll_ = {};
  text_.clear();
  for (auto& j : joysticks_) j->BeginFrame();
  // Fingers that lifted last frame are gone; the rest stand still until an event moves them.
  for (size_t i = touches_.size(); i-- > 0;) {
    // A lifted finger stays in the list for the rest of its frame so that its Ended or Cancelled
    // phase can be read. Going backwards keeps the indexes still to visit valid after an erase,
    // and touchChangeTime_ must lose the same index because the two lists run in parallel.
    if (!touches_[i].isDown()) {
      touches_.erase(touches_.begin() + static_cast<long>(i));
      touchChangeTime_.erase(touchChangeTime_.begin() + static_cast<long>(i));
      continue;
    }
    touches_[i].phase = TouchPhase::Stationary;
    touches_[i].deltaPosition = {};
  }
  changedFingers_.clear();
}

void InputSystem::BeginFrame() {
  float now = Time::realtimeSinceStartup();
  StartFrameState();
  if (sdl_) sdl_->Pump();
  // Cleared before the script and the feed run, so a custom button they inject is reported to the
  // observer with this frame's number.
  mappingUpdated_ = false;
  // Fed before ApplyQueue, so commands due now take effect in this same frame.
  if (script_) script_->Feed(*this, Time::frameCount());
  if (feed_) feed_(*this, Time::frameCount());
  ApplyQueue(now);
  for (size_t i = 0; i < touches_.size(); ++i) {
    Touch& t = touches_[i];
    // StartFrameState set the kept fingers to Stationary, so another phase means a change this
    // frame. deltaTime spans the time since the finger's previous change: last changed at 2.00 s,
    // still, then moved at 2.05 s gives 0.05. A finger that just began gets 0.
    if (t.phase != TouchPhase::Stationary) {
      t.deltaTime = now - touchChangeTime_[i];
      touchChangeTime_[i] = now;
    }
  }
  now_ = now;
  mapping_->Update();
  mappingUpdated_ = true;
  // Copy: a callback may add or remove gestures.
  std::vector<std::shared_ptr<GestureRecognizer>> gestures = gestures_;
  // The copied pointers keep a recogniser alive through this loop; one removed by an earlier
  // callback still gets this frame's update.
  for (auto& g : gestures) g->Update(touches_, now);
}

void InputSystem::ApplyQueue(float now) {
  while (!queue_.empty()) {
    // With a key's down and up queued together, the down is applied and popped in this frame; the
    // up is refused, stays at the front and is applied in the next.
    if (!Apply(queue_.front(), now)) break;  // the rest waits for the next frame
    if (observer_) observer_(Time::frameCount(), queue_.front());
    queue_.pop_front();
  }
}

// Also used for the finger that the left mouse button simulates. False means that nothing was
// changed and the same event should be tried again next frame.
bool InputSystem::ApplyTouch(RawEvent::Kind kind, int fingerId, Vector2 position, float now) {
  auto changed = [&] {
    return std::find(changedFingers_.begin(), changedFingers_.end(), fingerId) !=
           changedFingers_.end();
  };
  auto it = std::find_if(touches_.begin(), touches_.end(),
                         [&](const Touch& t) { return t.fingerId == fingerId; });
  switch (kind) {
    case RawEvent::Kind::TouchBegin: {
      if (it != touches_.end()) {
        if (it->isDown()) {
          Log::Warning("InputSystem: finger " + std::to_string(fingerId) +
                       " began twice; treated as a move");
          return ApplyTouch(RawEvent::Kind::TouchMove, fingerId, position, now);
        }
        return false;  // ended this frame: the new touch starts next frame
      }
      Touch t;
      t.fingerId = fingerId;
      t.phase = TouchPhase::Began;
      t.position = t.startPosition = position;
      // Measured from the end of the last tap to this begin. After a single tap that ended at 2.0
      // s, a touch at 2.3 s and 20 pixels away is within both limits (0.5 s, 40 pixels), so
      // tapCount is 2. The initial lastTapTime_ lies so far back that the first touch counts as 1.
      bool multi = now - lastTapTime_ <= MULTI_TAP_TIME &&
                   Vector2::Distance(position, lastTapPosition_) <= MULTI_TAP_DISTANCE;
      t.tapCount = multi ? lastTapCount_ + 1 : 1;
      touches_.push_back(t);
      touchChangeTime_.push_back(now);
      changedFingers_.push_back(fingerId);
      return true;
    }
    case RawEvent::Kind::TouchMove:
      if (it == touches_.end() || !it->isDown()) return true;  // a stray move: nothing to move
      // Adds up over the frame: moves from x 10 to 13 and then to 18 give a delta of 8.
      it->deltaPosition += position - it->position;
      // Only a Stationary finger turns into Moved, so a finger that began this frame keeps Began
      // even if it moves at once.
      if (position != it->position && it->phase == TouchPhase::Stationary)
        it->phase = TouchPhase::Moved;
      it->position = position;
      return true;
    case RawEvent::Kind::TouchEnd:
    case RawEvent::Kind::TouchCancel:
      if (it == touches_.end() || !it->isDown()) return true;
      if (changed()) return false;  // began this frame: it ends next frame so the start is seen
      it->deltaPosition += position - it->position;
      it->position = position;
      it->phase = kind == RawEvent::Kind::TouchEnd ? TouchPhase::Ended : TouchPhase::Cancelled;
      changedFingers_.push_back(fingerId);
      // A cancelled touch is not remembered as a tap, so it cannot start or extend a multi-tap.
      if (kind == RawEvent::Kind::TouchEnd) {
        lastTapTime_ = now;
        lastTapPosition_ = position;
        lastTapCount_ = it->tapCount;
      }
      return true;
    default:
      return true;
  }
}

// True also covers events without effect, such as an unknown controller or a repeated state: they
// are dropped, since refusing them would block the queue. ApplyQueue still reports them to the
// observer.
bool InputSystem::Apply(const RawEvent& e, float now) {
  using K = RawEvent::Kind;
  switch (e.kind) {
    case K::TouchBegin:
    case K::TouchMove:
    case K::TouchEnd:
    case K::TouchCancel:
      return ApplyTouch(e.kind, e.a, e.v, now);
    case K::Key: {
      Key k = static_cast<Key>(e.a);
      // Repeated downs of a held key end here and so cause no second edge.
      if (!Valid(k) || keys_[Index(k)] == e.down) return true;
      if (keysChanged_[Index(k)]) return false;
      keys_[Index(k)] = e.down;
      keysChanged_[Index(k)] = true;
      if (e.down) {
        // keys_ already includes this event, so Alt counts when its own down came earlier in the
        // queue.
        bool alt = keys_[Index(Key::LeftAlt)] || keys_[Index(Key::RightAlt)];
        if (k == Key::F11 || (alt && (k == Key::Return || k == Key::KeypadEnter)))
          Screen::SetFullScreen(!Screen::fullScreen());
      }
      return true;
    }
    case K::Text:
      text_ += e.text;
      return true;
    case K::MouseMove:
      mousePresent_ = true;
      mousePosition_ = e.v;
      // While the left button owns finger 0, mouse moves drag that finger along.
      if (mouseFinger_) ApplyTouch(K::TouchMove, 0, e.v, now);
      return true;
    case K::MouseButton: {
      if (e.a < 0 || e.a >= kMouseButtonCount) return true;
      size_t b = static_cast<size_t>(e.a);
      mousePresent_ = true;
      if (mouse_[b] == e.down) return true;
      // No separate flag is needed: after one change the button differs from previousMouse_, and a
      // second change is refused until StartFrameState makes them equal again.
      if (mouse_[b] != previousMouse_[b]) return false;  // changed already this frame
      // Finger 0 follows the left button (the finger it started ends with it even if a touch
      // screen turned up meanwhile). If the finger cannot change yet, neither can the button.
      if (b == 0 && (e.down ? mouseSimulatesTouch() && !FindTouch(0) : mouseFinger_)) {
        // Returning before mouse_ is written leaves button and finger unchanged together, so the
        // whole event is retried next frame.
        if (!ApplyTouch(e.down ? K::TouchBegin : K::TouchEnd, 0, mousePosition_, now)) return false;
        mouseFinger_ = e.down;
      }
      mouse_[b] = e.down;
      return true;
    }
    case K::MouseScroll:
      scroll_ += e.v;
      return true;
    case K::PadAdded:
      if (FindJoystick(e.a)) return true;
      joysticks_.push_back(std::make_unique<Joystick>(e.a, e.text));
      Log::Info("InputSystem: controller connected: " + e.text);
      // Told after the joystick is in the list, so the mapping can already look it up by id.
      mapping_->OnJoystickConnected(e.a);
      return true;
    case K::PadRemoved: {
      auto it = std::find_if(joysticks_.begin(), joysticks_.end(),
                             [&](const auto& j) { return j->id() == e.a; });
      if (it == joysticks_.end()) return true;
      // The name has to be read before the erase, which destroys the Joystick.
      Log::Info("InputSystem: controller disconnected: " + (*it)->name());
      joysticks_.erase(it);
      mapping_->OnJoystickDisconnected(e.a);
      return true;
    }
    case K::PadButton: {
      Joystick* j = FindJoystick(e.a);
      if (!j) return true;
      GamepadButton gb = static_cast<GamepadButton>(e.b);
      if (j->GetButton(gb) == e.down) return true;
      if (j->ButtonChangedThisFrame(gb)) return false;
      j->SetButton(gb, e.down);
      return true;
    }
    case K::PadAxis:
      // Axis values do not wait for the next frame; several in one frame are passed on in order.
      if (Joystick* j = FindJoystick(e.a)) j->SetAxis(static_cast<GamepadAxis>(e.b), e.v.x);
      return true;
    case K::CustomButton:
      (void)mapping_->SetCustomButton(e.a, e.down, e.b);
      return true;
  }
  return true;
}

// ---- injection

Vector2 InputSystem::PendingTouchPosition(int fingerId) const {
  // Where the finger will be once the queued events are applied.
  for (auto it = queue_.rbegin(); it != queue_.rend(); ++it)
    if (it->a == fingerId &&
        (it->kind == RawEvent::Kind::TouchBegin || it->kind == RawEvent::Kind::TouchMove))
      return it->v;
  // Reached when no begin or move of this finger is queued: it rests where this frame has it. The
  // search above runs from the newest event, so after a queued begin at (10, 20) and a move to
  // (30, 20) the answer is (30, 20).
  const Touch* t = FindTouch(fingerId);
  return t ? t->position : Vector2{};
}

void InputSystem::EnsureController(int id) {
  bool known = GetJoystick(id) != nullptr;
  // The queue is searched too, because a connection still waiting there is not in joysticks_ yet;
  // without this, two button presses in one frame would connect the controller twice.
  for (const auto& e : queue_) known = known || (e.kind == RawEvent::Kind::PadAdded && e.a == id);
  if (!known) InjectControllerConnected(id);
}

void InputSystem::InjectTouchBegin(int fingerId, Vector2 position) {
  touchInjected_ = true;
  Queue({RawEvent::Kind::TouchBegin, fingerId, 0, false, position, {}, false});
}
void InputSystem::InjectTouchMove(int fingerId, Vector2 position) {
  Queue({RawEvent::Kind::TouchMove, fingerId, 0, false, position, {}, false});
}
void InputSystem::InjectTouchEnd(int fingerId, Vector2 position) {
  Queue({RawEvent::Kind::TouchEnd, fingerId, 0, false, position, {}, false});
}
void InputSystem::InjectTouchEnd(int fingerId) {
  InjectTouchEnd(fingerId, PendingTouchPosition(fingerId));
}
void InputSystem::InjectTouchCancel(int fingerId) {
  Queue(
      {RawEvent::Kind::TouchCancel, fingerId, 0, false, PendingTouchPosition(fingerId), {}, false});
}
void InputSystem::InjectTap(int fingerId, Vector2 position) {
  InjectTouchBegin(fingerId, position);
  // Both events are queued at once; ApplyTouch holds the end back for a frame because the finger
  // has just begun.
  InjectTouchEnd(fingerId, position);
}
void InputSystem::InjectKey(Key key, bool down) {
  if (!Valid(key)) {
    Log::Warning("InputSystem: injected key " + std::to_string(static_cast<int>(key)) +
                 " is not a key; ignored");
    return;
  }
  Queue({RawEvent::Kind::Key, static_cast<int>(key), 0, down, {}, {}, false});
}
void InputSystem::InjectText(const std::string& utf8) {
  Queue({RawEvent::Kind::Text, 0, 0, false, {}, utf8, false});
}
void InputSystem::InjectMouseMove(Vector2 position) {
  Queue({RawEvent::Kind::MouseMove, 0, 0, false, position, {}, false});
}
void InputSystem::InjectMouseButton(int button, bool down) {
  // The number is not checked here; Apply ignores buttons outside 0 to kMouseButtonCount - 1.
  Queue({RawEvent::Kind::MouseButton, button, 0, down, {}, {}, false});
}
void InputSystem::InjectMouseScroll(Vector2 clicks) {
  Queue({RawEvent::Kind::MouseScroll, 0, 0, false, clicks, {}, false});
}
void InputSystem::InjectControllerConnected(int id, const std::string& name) {
  Queue({RawEvent::Kind::PadAdded, id, 0, false, {}, name, false});
}
void InputSystem::InjectControllerDisconnected(int id) {
  Queue({RawEvent::Kind::PadRemoved, id, 0, false, {}, {}, false});
}
void InputSystem::InjectControllerButton(int id, GamepadButton button, bool down) {
  if (static_cast<int>(button) < 0 || static_cast<int>(button) >= kGamepadButtonCount) {
    Log::Warning("InputSystem: injected gamepad button is out of range; ignored");
    return;
  }
  EnsureController(id);
  Queue({RawEvent::Kind::PadButton, id, static_cast<int>(button), down, {}, {}, false});
}
void InputSystem::InjectControllerAxis(int id, GamepadAxis axis, float value) {
  // Must come before the Queue call, so that a connection event stands ahead of the axis event
  // that needs it.
  EnsureController(id);
  Queue({RawEvent::Kind::PadAxis,
         id,
         static_cast<int>(axis),
         false,
         {std::clamp(value, -1.0f, 1.0f), 0.0f},
         {},
         false});
}
// Commands whose frame has already passed all run at the next feed, because frame numbers count
// from the start of the run and not from this call. A null pointer stops the script.
void InputSystem::PlayScript(std::unique_ptr<InputScript> script) { script_ = std::move(script); }

void InputSystem::InjectCustomButton(int index, bool pressed, int controllerId) {
  if (observer_) {
    // Read by the next input map update: this frame's when it has not run yet.
    const int frame = Time::frameCount() + (mappingUpdated_ ? 1 : 0);
    observer_(frame, {RawEvent::Kind::CustomButton, index, controllerId, pressed, {}, {}, false});
  }
  (void)mapping_->SetCustomButton(index, pressed, controllerId);
}

void InputSystem::InjectRaw(const RawEvent& event) {
  RawEvent e = event;
  // A recorded event may still carry the SDL mark, and Queue would drop it while device input is
  // muted, as it can be during a replay.
  e.fromSdl = false;
  if (e.kind == RawEvent::Kind::CustomButton) {
    (void)mapping_->SetCustomButton(e.a, e.down, e.b);
    return;
  }
  if (e.kind == RawEvent::Kind::TouchBegin) touchInjected_ = true;
  Queue(std::move(e));
}

}  // namespace platform
