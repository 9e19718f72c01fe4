#pragma once
// Internal to platform_input: turns SDL's events into the InputSystem's queued events and
// window events into calls on the core facades. Holds the opened game controllers.
#include <cstdint>
#include <map>
#include <memory>

namespace platform {

class InputSystem;

class SdlInputSource {
 public:
  /// Initialises SDL's game-controller and event subsystems; ok() is false when that failed.
  explicit SdlInputSource(InputSystem& system);
  ~SdlInputSource();
  SdlInputSource(const SdlInputSource&) = delete;
  SdlInputSource& operator=(const SdlInputSource&) = delete;

  bool ok() const { return ok_; }
  /// Reads every pending SDL event; called at the start of each frame.
  void Pump();

 private:
  struct Impl;
  InputSystem& system_;
  std::unique_ptr<Impl> impl_;
  bool ok_ = false;
};

}  // namespace platform
