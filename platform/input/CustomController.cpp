#include "platform/input/CustomController.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform {
namespace {
// Far beyond any screen's button numbers; guards against a runaway index growing the vectors.
constexpr int kMaxButtons = 1024;
}  // namespace

void CustomController::Resize(int count) {
  size_t n = static_cast<size_t>(std::clamp(count, 0, kMaxButtons));
  if (n <= current_.size()) return;
  screen_.resize(n, false);
  screenChanged_.resize(n, false);
  bound_.resize(n, false);
  current_.resize(n, false);
  previous_.resize(n, false);
}

void CustomController::SetButton(int index, bool pressed) {
  if (index < 0 || index >= kMaxButtons) {
    Log::Warning("CustomController: button " + std::to_string(index) + " of controller " +
                 std::to_string(id_) + " is out of range; ignored");
    return;
  }
  Resize(index + 1);
  pending_.emplace_back(index, pressed);
}

void CustomController::ReleaseAll() {
  for (size_t i = 0; i < screen_.size(); ++i)
    if (screen_[i]) pending_.emplace_back(static_cast<int>(i), false);
}

bool CustomController::GetAnyButtonDown() const {
  for (size_t i = 0; i < current_.size(); ++i)
    if (current_[i] && !previous_[i]) return true;
  return false;
}

void CustomController::BeginFrame() {
  previous_ = current_;
  std::fill(screenChanged_.begin(), screenChanged_.end(), false);
  std::fill(bound_.begin(), bound_.end(), false);
  // Apply in order; a second change of a button already changed in this frame waits (with all
  // that follows it) for the next frame, so a press and its release both get their edge.
  while (!pending_.empty()) {
    auto [index, pressed] = pending_.front();
    size_t i = static_cast<size_t>(index);
    if (screen_[i] == pressed) {
      pending_.pop_front();  // no change (a repeated press): nothing to report
      continue;
    }
    if (screenChanged_[i]) break;
    screen_[i] = pressed;
    screenChanged_[i] = true;
    pending_.pop_front();
  }
}

void CustomController::SetBoundPressed(int index) {
  if (index < 0 || index >= kMaxButtons) return;
  Resize(index + 1);
  bound_[static_cast<size_t>(index)] = true;
}

void CustomController::Resolve() {
  for (size_t i = 0; i < current_.size(); ++i) current_[i] = screen_[i] || bound_[i];
}

}  // namespace platform
