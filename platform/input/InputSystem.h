#pragma once
// The input subsystem: reads SDL's events (or, headless, only injected input) at the start of
// every frame and keeps this frame's state of the touches, the mouse, the keyboard and the game
// controllers; then updates the input map (actions, custom controllers) and the registered
// gesture recognisers. Game code reads it through the static facade Input (Input.h) and the
// mapping layer through InputMapping::Current().
//
// Injection (tests, scripted play): the Inject* calls queue events exactly as SDL's would be
// queued; they take effect at the start of the next frame and go through the same edge logic
// as real input. Events are applied in order, but a second change of the same finger, key or
// button within one frame waits for the next frame (with everything queued after it), so a
// press and release sent together still give one down edge and one up edge.
//
// SDL's window events go to the core facades: quit or window close → Application::Quit(),
// resize → Screen::SetSize (drawable pixels), F11 or Alt+Enter → Screen::SetFullScreen(toggle).
// Main thread only.
#include <array>
#include <bitset>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/input/GamepadAxis.h"
#include "platform/input/GamepadButton.h"
#include "platform/input/Joystick.h"
#include "platform/input/Key.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"

namespace platform {

class InputMapping;
class GestureRecognizer;
class SdlInputSource;
class InputScript;

class InputSystem : public Subsystem {
 public:
  /// Left, right, middle, and two side buttons.
  static constexpr int kMouseButtonCount = 5;
  /// Two taps closer than this (seconds, pixels) count as a multi-tap (Touch::tapCount).
  static constexpr float MULTI_TAP_TIME = 0.5f;
  static constexpr float MULTI_TAP_DISTANCE = 40.0f;

  /// With `useSdl`, SDL's game-controller and event subsystems are initialised here and SDL's
  /// events are read every frame; without it (headless) only injected input exists. The input
  /// map is read from content (InputMapping::kDefaultResource); a missing or broken file is
  /// logged and leaves an empty map.
  explicit InputSystem(bool useSdl);
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  void BeginFrame() override;
  void Shutdown() override;

  bool usesSdl() const;
  InputMapping& mapping() { return *mapping_; }
  const InputMapping& mapping() const { return *mapping_; }

  // ---- touches (this frame)
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  /// nullptr when no such finger is in this frame's list.
  const Touch* FindTouch(int fingerId) const;
  /// A touch screen was found, or touches were injected.
  bool touchSupported() const { return touchDevice_ || touchInjected_; }
  /// The left mouse button acts as finger 0 unless a touch screen is present. Tests may force it.
  bool mouseSimulatesTouch() const {
    return forceMouseTouch_ >= 0 ? forceMouseTouch_ == 1 : !touchDevice_;
  }
  void SetMouseSimulatesTouch(bool on) { forceMouseTouch_ = on ? 1 : 0; }

  // ---- keyboard
  bool GetKey(Key k) const { return Valid(k) && keys_[Index(k)]; }
  bool GetKeyDown(Key k) const { return Valid(k) && keys_[Index(k)] && !previousKeys_[Index(k)]; }
  bool GetKeyUp(Key k) const { return Valid(k) && !keys_[Index(k)] && previousKeys_[Index(k)]; }
  bool anyKey() const { return keys_.any(); }
  bool anyKeyDown() const { return (keys_ & ~previousKeys_).any(); }
  /// Text typed this frame (UTF-8).
  const std::string& inputString() const { return text_; }

  // ---- mouse
  bool GetMouseButton(int b) const {
    return b >= 0 && b < kMouseButtonCount && mouse_[static_cast<size_t>(b)];
  }
  bool GetMouseButtonDown(int b) const {
    return GetMouseButton(b) && !previousMouse_[static_cast<size_t>(b)];
  }
  bool GetMouseButtonUp(int b) const {
    return b >= 0 && b < kMouseButtonCount && !mouse_[static_cast<size_t>(b)] &&
           previousMouse_[static_cast<size_t>(b)];
  }
  /// Pixels, origin bottom left.
  Vector2 mousePosition() const { return mousePosition_; }
  /// Wheel clicks this frame; y positive away from the user.
  Vector2 mouseScrollDelta() const { return scroll_; }
  bool mousePresent() const { return mousePresent_; }

  // ---- game controllers
  std::vector<const Joystick*> joysticks() const;
  const Joystick* GetJoystick(int id) const;

  // ---- gestures: registered recognisers are fed this frame's touches after the input map, in
  // the order added; their callbacks run inside BeginFrame. While one runs, another may begin
  // only when the two allow it (GestureRecognizer::allowSimultaneousWithAll / AllowSimultaneous).
  void AddGesture(std::shared_ptr<GestureRecognizer> gesture);
  void RemoveGesture(const GestureRecognizer* gesture);
  void ClearGestures();

  // ---- injection (see the top of this file); positions in pixels, origin bottom left
  void InjectTouchBegin(int fingerId, Vector2 position);
  void InjectTouchMove(int fingerId, Vector2 position);
  void InjectTouchEnd(int fingerId, Vector2 position);
  void InjectTouchEnd(int fingerId);
  void InjectTouchCancel(int fingerId);
  /// A whole tap: begin and end at one place (the end lands a frame later).
  void InjectTap(int fingerId, Vector2 position);
  void InjectKey(Key key, bool down);
  void InjectKeyDown(Key key) { InjectKey(key, true); }
  void InjectKeyUp(Key key) { InjectKey(key, false); }
  void InjectText(const std::string& utf8);
  void InjectMouseMove(Vector2 position);
  void InjectMouseButton(int button, bool down);
  void InjectMouseScroll(Vector2 clicks);
  /// A controller with this id appears ("Virtual Gamepad" unless named).
  void InjectControllerConnected(int id, const std::string& name = "Virtual Gamepad");
  void InjectControllerDisconnected(int id);
  /// Connects the controller first when no controller of that id is present.
  void InjectControllerButton(int id, GamepadButton button, bool down);
  void InjectControllerAxis(int id, GamepadAxis axis, float value);
  /// Presses or releases a numbered button of a custom controller (as an on-screen button does).
  void InjectCustomButton(int index, bool pressed, int controllerId = 0);
  /// Plays a script (InputScript.h): at the start of each frame, before the queue is applied,
  /// the commands due by Time::frameCount() are injected. Replaces any script playing.
  void PlayScript(std::unique_ptr<InputScript> script);
  /// The script playing, or nullptr.
  const InputScript* script() const { return script_.get(); }

  // ---- recording and replay
  /// One raw input event as the frame applies it (SDL's or injected).
  struct RawEvent {
    enum class Kind {
      TouchBegin,
      TouchMove,
      TouchEnd,
      TouchCancel,
      Key,
      Text,
      MouseMove,
      MouseButton,
      MouseScroll,
      PadAdded,
      PadRemoved,
      PadButton,
      PadAxis,
      CustomButton  // a: button number, b: custom controller id
    } kind;
    int a = 0;  // finger id, key, mouse button, controller id
    int b = 0;  // gamepad button / axis
    bool down = false;
    Vector2 v;  // position, scroll, axis value in v.x
    std::string text;
    bool fromSdl = false;
  };
  /// Called with the frame number (Time::frameCount()) of every raw event as it takes effect, in
  /// order: touches, mouse, keys, text and controllers from the queue, and injected custom
  /// buttons with the frame whose input update reads them. For recording; nullptr removes it.
  using EventObserver = std::function<void(int frame, const RawEvent& event)>;
  void SetEventObserver(EventObserver observer) { observer_ = std::move(observer); }
  /// Called at the start of every frame, where a script is fed (before the queue is applied and
  /// custom buttons are read), with Time::frameCount(). A replay injects the frame's events here
  /// through InjectRaw. nullptr removes it.
  using FrameFeed = std::function<void(InputSystem& input, int frame)>;
  void SetFrameFeed(FrameFeed feed) { feed_ = std::move(feed); }
  /// Injects a recorded event: queued like the Inject* calls, a custom button set at once.
  void InjectRaw(const RawEvent& event);
  /// While on, the devices' own events (SDL) are dropped, window events excepted, so that a
  /// replay in a window is not disturbed by the mouse.
  void SetDeviceInputMuted(bool muted) { deviceMuted_ = muted; }

 private:
  friend class SdlInputSource;
  static bool Valid(Key k) { return static_cast<int>(k) > 0 && static_cast<int>(k) < kKeyCount; }
  static size_t Index(Key k) { return static_cast<size_t>(k); }
  void Queue(RawEvent e) {
    if (e.fromSdl && deviceMuted_) return;
    queue_.push_back(std::move(e));
  }
  void StartFrameState();
  void ApplyQueue(float now);
  /// False when the event must wait for the next frame.
  bool Apply(const RawEvent& e, float now);
  bool ApplyTouch(RawEvent::Kind kind, int fingerId, Vector2 position, float now);
  Joystick* FindJoystick(int id);
  Vector2 PendingTouchPosition(int fingerId) const;
  void EnsureController(int id);

  std::unique_ptr<InputMapping> mapping_;
  std::unique_ptr<SdlInputSource> sdl_;
  std::unique_ptr<InputScript> script_;
  std::deque<RawEvent> queue_;

  std::vector<Touch> touches_;
  std::vector<int> changedFingers_;  // began/ended this frame
  std::vector<float> touchChangeTime_;
  bool touchDevice_ = false, touchInjected_ = false;
  int forceMouseTouch_ = -1;
  float lastTapTime_ = -1e9f;
  Vector2 lastTapPosition_;
  int lastTapCount_ = 0;

  std::bitset<kKeyCount> keys_, previousKeys_, keysChanged_;
  std::string text_;
  std::array<bool, kMouseButtonCount> mouse_{}, previousMouse_{};
  Vector2 mousePosition_, scroll_;
  bool mousePresent_ = false;
  bool mouseFinger_ = false;  // finger 0 is the left mouse button's

  std::vector<std::unique_ptr<Joystick>> joysticks_;
  std::vector<std::shared_ptr<GestureRecognizer>> gestures_;
  float now_ = 0.0f;
  EventObserver observer_;
  FrameFeed feed_;
  bool deviceMuted_ = false;
  bool mappingUpdated_ = true;  // this frame's input map update ran (custom buttons wait for the next)
};

}  // namespace platform
