/*
 * Drains SDL's event queue and translates it into the InputSystem's own raw events, with positions
 * in screen pixels from the bottom left. The constructor starts the SDL subsystems, Pump does the
 * translation, and the destructor closes what is still open. Input goes through
 * InputSystem::Queue, while quit, pause and window size changes act at once on Application,
 * Runtime and Screen. Impl keeps the state that must last between pumps: the open controllers and
 * the mapping from SDL's finger ids to small slot numbers.
 */
#include "platform/input/SdlInputSource.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"

namespace platform {
namespace {

// The same mask goes to SDL_InitSubSystem and SDL_QuitSubSystem, because SDL counts the users of
// each subsystem and the two calls must balance.
constexpr Uint32 kSubsystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;

// Maps SDL's physical key positions to Key; keys without a counterpart give Key::None, which Pump
// drops. The range checks rely on both enums listing these runs in the same order, so reordering
// letters, digits, function keys or keypad digits in KB_INPUT_KEYS would break them. For example,
// SDL_SCANCODE_C is 2 past SDL_SCANCODE_A, and Key::A + 2 is Key::C.
Key KeyOfScancode(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
  // SDL puts 0 after 9, while Key has Digit0 before Digit1, so this run covers 1 to 9 and zero is
  // handled in the switch. The keypad digits follow the same pattern.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Digit1) + (sc - SDL_SCANCODE_1));
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
    return static_cast<Key>(static_cast<int>(Key::Keypad1) + (sc - SDL_SCANCODE_KP_1));
  switch (sc) {
    case SDL_SCANCODE_0:
      return Key::Digit0;
    case SDL_SCANCODE_KP_0:
      return Key::Keypad0;
    case SDL_SCANCODE_RETURN:
      return Key::Return;
    case SDL_SCANCODE_ESCAPE:
      return Key::Escape;
    case SDL_SCANCODE_AC_BACK:
      return Key::Escape;  // the platform's back key
    case SDL_SCANCODE_BACKSPACE:
      return Key::Backspace;
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_LEFT:
      return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT:
      return Key::RightArrow;
    case SDL_SCANCODE_UP:
      return Key::UpArrow;
    case SDL_SCANCODE_DOWN:
      return Key::DownArrow;
    case SDL_SCANCODE_LSHIFT:
      return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
      return Key::LeftControl;
    case SDL_SCANCODE_RCTRL:
      return Key::RightControl;
    case SDL_SCANCODE_LALT:
      return Key::LeftAlt;
    case SDL_SCANCODE_RALT:
      return Key::RightAlt;
    case SDL_SCANCODE_INSERT:
      return Key::Insert;
    case SDL_SCANCODE_DELETE:
      return Key::Delete;
    case SDL_SCANCODE_HOME:
      return Key::Home;
    case SDL_SCANCODE_END:
      return Key::End;
    case SDL_SCANCODE_PAGEUP:
      return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN:
      return Key::PageDown;
    case SDL_SCANCODE_MINUS:
      return Key::Minus;
    case SDL_SCANCODE_EQUALS:
      return Key::Equals;
    case SDL_SCANCODE_LEFTBRACKET:
      return Key::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET:
      return Key::RightBracket;
    case SDL_SCANCODE_BACKSLASH:
      return Key::Backslash;
    case SDL_SCANCODE_SEMICOLON:
      return Key::Semicolon;
    case SDL_SCANCODE_APOSTROPHE:
      return Key::Quote;
    case SDL_SCANCODE_COMMA:
      return Key::Comma;
    case SDL_SCANCODE_PERIOD:
      return Key::Period;
    case SDL_SCANCODE_SLASH:
      return Key::Slash;
    case SDL_SCANCODE_GRAVE:
      return Key::BackQuote;
    case SDL_SCANCODE_KP_ENTER:
      return Key::KeypadEnter;
    case SDL_SCANCODE_KP_PLUS:
      return Key::KeypadPlus;
    case SDL_SCANCODE_KP_MINUS:
      return Key::KeypadMinus;
    case SDL_SCANCODE_KP_MULTIPLY:
      return Key::KeypadMultiply;
    case SDL_SCANCODE_KP_DIVIDE:
      return Key::KeypadDivide;
    case SDL_SCANCODE_KP_PERIOD:
      return Key::KeypadPeriod;
    default:
      return Key::None;
  }
}

// SDL numbers the buttons left 1, middle 2, right 3, then the side buttons; ours are left 0,
// right 1, middle 2, side 3 and 4.
int MouseButtonOf(Uint8 sdlButton) {
  // Any further button gives -1, and Pump then ignores the event.
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    case SDL_BUTTON_X1:
      return 3;
    case SDL_BUTTON_X2:
      return 4;
    default:
      return -1;
  }
}

}  // namespace

struct SdlInputSource::Impl {
  // Open controllers by SDL instance id, which stays with a device while it is connected. Each
  // handle is closed once, either on removal or in the destructor.
  std::map<SDL_JoystickID, SDL_GameController*> controllers;
  std::vector<SDL_FingerID> fingers;  // index = our finger id; 0 = free slot
  // Runs parallel to fingers and decides whether a slot is taken; a released slot keeps its old
  // SDL id, so the id alone proves nothing.
  std::vector<bool> fingerUsed;

  /// Our small id for SDL's finger; a new finger takes the lowest id that is free here and not
  /// held by another touch of the system (the mouse's finger 0).
  int FingerSlot(const InputSystem& s, SDL_FingerID id, bool create) {
    for (size_t i = 0; i < fingers.size(); ++i)
      if (fingerUsed[i] && fingers[i] == id) return static_cast<int>(i);
    if (!create) return -1;
    // A slot can be free here while the system still knows a touch with that number, so both are
    // checked before it is reused.
    for (size_t i = 0; i < fingers.size(); ++i)
      if (!fingerUsed[i] && !s.FindTouch(static_cast<int>(i))) {
        fingers[i] = id;
        fingerUsed[i] = true;
        return static_cast<int>(i);
      }
    // Pads the list with free slots past numbers the system holds. With an empty list and the
    // mouse holding touch 0, slot 0 becomes a placeholder and the new finger gets 1; slot 0 can be
    // taken later, once that touch is gone.
    while (s.FindTouch(static_cast<int>(fingers.size()))) {
      fingers.push_back(0);
      fingerUsed.push_back(false);
    }
    fingers.push_back(id);
    fingerUsed.push_back(true);
    return static_cast<int>(fingers.size() - 1);
  }
};

SdlInputSource::SdlInputSource(InputSystem& system)
    : system_(system), impl_(std::make_unique<Impl>()) {
  // On failure ok_ stays unset, which turns Pump and the destructor into no-ops, so a subsystem
  // that was not started is not quit either.
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    Log::Error(std::string("InputSystem: SDL input could not start: ") + SDL_GetError());
    return;
  }
  ok_ = true;
  // Controllers present at start arrive as "device added" events in the first pump.
}

SdlInputSource::~SdlInputSource() {
  if (!ok_) return;
  // If someone shut SDL down before us, SDL has closed the controllers already.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0)
    for (auto& [id, gc] : impl_->controllers) SDL_GameControllerClose(gc);
  impl_->controllers.clear();
  SDL_QuitSubSystem(kSubsystems);
}

// Handles every event waiting in SDL's queue, in order. It does nothing if start-up failed or the
// event subsystem has been shut down since.
void SdlInputSource::Pump() {
  using K = InputSystem::RawEvent::Kind;
  if (!ok_ || SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
  InputSystem& s = system_;
  s.touchDevice_ = SDL_GetNumTouchDevices() > 0;

  // Window coordinates (points) to screen pixels, origin bottom left.
  auto toScreen = [](Uint32 windowId, float x, float y) {
    // The scale stays 1 if the window is unknown or reports an empty size, which also avoids
    // dividing by zero. On a high-density display with an 800x600 window of 1600x1200 pixels, both
    // factors are 2, so point (100, 50) becomes (200, 1100) for a screen height of 1200.
    float sx = 1.0f, sy = 1.0f;
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
      int ww = 0, wh = 0, pw = 0, ph = 0;
      SDL_GetWindowSize(w, &ww, &wh);
      SDL_GetWindowSizeInPixels(w, &pw, &ph);
      if (ww > 0 && wh > 0 && pw > 0 && ph > 0) {
        sx = static_cast<float>(pw) / static_cast<float>(ww);
        sy = static_cast<float>(ph) / static_cast<float>(wh);
      }
    }
    return Vector2{x * sx, static_cast<float>(Screen::height()) - y * sy};
  };
  // The meaning of a and b depends on the kind: a is the key, mouse button, finger slot or
  // controller id, and b is used for the controller's button or axis number.
  auto event = [](K kind, int a, int b, bool down, Vector2 v) {
    InputSystem::RawEvent e{kind};
    e.a = a;
    e.b = b;
    e.down = down;
    e.v = v;
    e.fromSdl = true;
    return e;
  };

  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
        Application::Quit();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        // Asking isPaused first means that a background or minimise event arriving while the game
        // is already paused is not reported again; the resume cases mirror this.
        if (Runtime::HasCurrent() && !Runtime::Current().isPaused()) Runtime::Current().NotifyPause(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        if (Runtime::HasCurrent() && Runtime::Current().isPaused()) Runtime::Current().NotifyPause(false);
        break;
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            Application::Quit();
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Applied at once rather than queued, so positions converted later in this same pump
            // already use the new height. Zero sizes are ignored.
            if (SDL_Window* w = SDL_GetWindowFromID(ev.window.windowID)) {
              int pw = 0, ph = 0;
              SDL_GetWindowSizeInPixels(w, &pw, &ph);
              if (pw > 0 && ph > 0) Screen::SetSize(pw, ph);
            }
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            // A minimised window is the desktop's "sent to the background": the game pauses
            // (saves happen on pause) until it is shown again.
            if (Runtime::HasCurrent() && !Runtime::Current().isPaused()) Runtime::Current().NotifyPause(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
            if (Runtime::HasCurrent() && Runtime::Current().isPaused()) Runtime::Current().NotifyPause(false);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            // Keys and buttons released while another window had the focus never reach us:
            // release everything now rather than leave it stuck down.
            for (int k = 1; k < kKeyCount; ++k)
              if (s.keys_[static_cast<size_t>(k)]) s.Queue(event(K::Key, k, 0, false, {}));
            for (int b = 0; b < InputSystem::kMouseButtonCount; ++b)
              if (s.mouse_[static_cast<size_t>(b)]) s.Queue(event(K::MouseButton, b, 0, false, {}));
            // Finger 0 is left out while it stands for the mouse, whose buttons are released just
            // above.
            for (const Touch& t : s.touches_)
              if (t.isDown() && !(t.fingerId == 0 && s.mouseFinger_))
                s.Queue(event(K::TouchCancel, t.fingerId, 0, false, t.position));
            // With the slots freed, further motion or lift events of a finger still on the glass
            // find no slot and are dropped until it touches down anew.
            std::fill(impl_->fingerUsed.begin(), impl_->fingerUsed.end(), false);
            break;
          default:
            break;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // SDL sends repeated key-down events while a key is held; only the real press and release
        // are passed on.
        if (ev.key.repeat) break;
        Key k = KeyOfScancode(ev.key.keysym.scancode);
        if (k != Key::None)
          s.Queue(event(K::Key, static_cast<int>(k), 0, ev.type == SDL_KEYDOWN, {}));
        break;
      }
      case SDL_TEXTINPUT: {
        InputSystem::RawEvent e = event(K::Text, 0, 0, false, {});
        e.text = ev.text.text;
        s.Queue(std::move(e));
        break;
      }
      case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID)
          break;  // SDL's copy of a touch: we have the finger
        s.Queue(event(K::MouseMove, 0, 0, false,
                      toScreen(ev.motion.windowID, static_cast<float>(ev.motion.x),
                               static_cast<float>(ev.motion.y))));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (ev.button.which == SDL_TOUCH_MOUSEID) break;
        int b = MouseButtonOf(ev.button.button);
        if (b < 0) break;
        // The press happens where the button event says, even if no motion event came first.
        s.Queue(event(K::MouseMove, 0, 0, false,
                      toScreen(ev.button.windowID, static_cast<float>(ev.button.x),
                               static_cast<float>(ev.button.y))));
        s.Queue(event(K::MouseButton, b, 0, ev.type == SDL_MOUSEBUTTONDOWN, {}));
        break;
      }
      case SDL_MOUSEWHEEL: {
        if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
        // With reversed scrolling SDL reports the wheel values negated and marks them as flipped;
        // multiplying by -1 restores the normal sign, so a flipped 1.5 becomes -1.5.
        float flip = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        s.Queue(event(K::MouseScroll, 0, 0, false,
                      {ev.wheel.preciseX * flip, ev.wheel.preciseY * flip}));
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID)
          break;  // SDL's copy of the mouse: we have the mouse
        // A finger event proves there is a touch device, even if the count at the start of this
        // pump was zero.
        s.touchDevice_ = true;
        // SDL gives finger positions as fractions of the window from the top left. On a 1600x1200
        // screen, (0.25, 0.25) becomes (400, 900).
        Vector2 pos{ev.tfinger.x * static_cast<float>(Screen::width()),
                    (1.0f - ev.tfinger.y) * static_cast<float>(Screen::height())};
        // Only a touch-down may claim a slot; motion or lift of an unknown finger gives -1 and is
        // skipped.
        int slot = impl_->FingerSlot(s, ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
        if (slot < 0) break;
        K kind = ev.type == SDL_FINGERDOWN ? K::TouchBegin
                 : ev.type == SDL_FINGERUP ? K::TouchEnd
                                           : K::TouchMove;
        // The slot is freed here, before the system handles the queued TouchEnd; the FindTouch
        // check in FingerSlot keeps the number from being reused while the system still holds that
        // touch.
        if (ev.type == SDL_FINGERUP) impl_->fingerUsed[static_cast<size_t>(slot)] = false;
        s.Queue(event(kind, slot, 0, false, pos));
        break;
      }
      case SDL_CONTROLLERDEVICEADDED: {
        // For an added device, which is a device index that can shift as devices come and go, so
        // the lasting instance id is read from the opened controller. In the removal, button and
        // axis events, which is already the instance id.
        SDL_GameController* gc = SDL_GameControllerOpen(ev.cdevice.which);
        if (!gc) {
          Log::Warning(std::string("InputSystem: cannot open controller: ") + SDL_GetError());
          break;
        }
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
        // Opening a controller twice returns the same handle with a raised reference count, so
        // this close only undoes the extra open.
        if (impl_->controllers.count(id)) {
          SDL_GameControllerClose(gc);  // already open (SDL reports present devices once more)
          break;
        }
        impl_->controllers[id] = gc;
        const char* name = SDL_GameControllerName(gc);
        InputSystem::RawEvent e = event(K::PadAdded, static_cast<int>(id), 0, false, {});
        e.text = name ? name : "Game controller";
        s.Queue(std::move(e));
        break;
      }
      case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = impl_->controllers.find(ev.cdevice.which);
        // Devices that never opened are not in the map, so no PadRemoved is sent without an
        // earlier PadAdded.
        if (it == impl_->controllers.end()) break;
        SDL_GameControllerClose(it->second);
        impl_->controllers.erase(it);
        s.Queue(event(K::PadRemoved, ev.cdevice.which, 0, false, {}));
        break;
      }
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        // SDL's button number is passed on without a mapping table; numbers past the known buttons
        // are dropped.
        if (ev.cbutton.button < kGamepadButtonCount)
          s.Queue(event(K::PadButton, ev.cbutton.which, ev.cbutton.button,
                        ev.type == SDL_CONTROLLERBUTTONDOWN, {}));
        break;
      case SDL_CONTROLLERAXISMOTION: {
        if (ev.caxis.axis >= kGamepadAxisCount) break;
        // SDL's range is -32768 to 32767, so full negative deflection would come out slightly
        // below -1 without the clamp. The axis number is cast directly, so GamepadAxis has to keep
        // SDL's order.
        float v = std::clamp(static_cast<float>(ev.caxis.value) / 32767.0f, -1.0f, 1.0f);
        GamepadAxis a = static_cast<GamepadAxis>(ev.caxis.axis);
        if (a == GamepadAxis::LeftY || a == GamepadAxis::RightY) v = -v;  // SDL's down is positive
        if (a == GamepadAxis::LeftTrigger || a == GamepadAxis::RightTrigger) v = std::max(v, 0.0f);
        s.Queue(event(K::PadAxis, ev.caxis.which, ev.caxis.axis, false, {v, 0.0f}));
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace platform
