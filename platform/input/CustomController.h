#pragma once
// A virtual controller with numbered buttons, pressed and released by on-screen buttons (or by
// keys and gamepad buttons bound to it in the input map). Custom controller 0 carries the
// buttons of the play screen and the menus.
//
// SetButton() may be called at any time (from UI handlers in the middle of a frame, from
// tests, from scripted play); the change takes effect at the start of the next frame, so every
// reader in a frame sees the same state. A press and a release sent before the same frame give
// one down edge in that frame and one up edge in the next: no press is ever lost.
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class CustomController {
 public:
  CustomController(int id, std::string name, int buttonCount) : id_(id), name_(std::move(name)) {
    Resize(buttonCount);
  }

  int id() const { return id_; }
  const std::string& name() const { return name_; }
  int buttonCount() const { return static_cast<int>(current_.size()); }

  /// Presses (true) or releases (false) a button from the screen. Buttons beyond the count
  /// grow the controller; negative numbers are refused with a warning.
  void SetButton(int index, bool pressed);

  /// Held this frame (on screen, or through a bound key or gamepad button).
  bool GetButton(int index) const { return In(index) && current_[static_cast<size_t>(index)]; }
  /// Went down this frame.
  bool GetButtonDown(int index) const {
    return In(index) && current_[static_cast<size_t>(index)] &&
           !previous_[static_cast<size_t>(index)];
  }
  /// Went up this frame.
  bool GetButtonUp(int index) const {
    return In(index) && !current_[static_cast<size_t>(index)] &&
           previous_[static_cast<size_t>(index)];
  }
  bool GetAnyButtonDown() const;

  /// Releases every on-screen press at the next frame (for example when the screen changes).
  void ReleaseAll();

  // ---- frame steps, called by the InputMapping
  /// Applies queued presses, at most one change per button per frame, and clears the bound
  /// state that the maps fill in next.
  void BeginFrame();
  /// A bound key or gamepad button holds the button down in this frame.
  void SetBoundPressed(int index);
  /// Works out this frame's state from the screen and the bound elements.
  void Resolve();

 private:
  bool In(int index) const { return index >= 0 && index < buttonCount(); }
  void Resize(int count);
  int id_;
  std::string name_;
  std::deque<std::pair<int, bool>> pending_;
  std::vector<bool> screen_;         // pressed by SetButton
  std::vector<bool> screenChanged_;  // changed in this frame's BeginFrame
  std::vector<bool> bound_;          // pressed by a bound element this frame
  std::vector<bool> current_, previous_;
};

}  // namespace platform
