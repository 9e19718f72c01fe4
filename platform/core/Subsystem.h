#pragma once
// An engine module plugged into the frame loop (physics, input, rendering, audio). The Runtime
// owns its subsystems and calls them at fixed points of each frame:
//
//   BeginFrame()        poll input and window events
//   [per fixed step]    FixedUpdate hooks, then FixedStep(dt) (simulate, dispatch contacts)
//   Update hooks, due delayed calls and routines, LateUpdate hooks
//   Render()            draw
//   EndFrame()          after destruction of marked objects
//
// Subsystems are called in the order they were added, within each point.
namespace platform {

class Runtime;

class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual void BeginFrame() {}
  virtual void FixedStep(float /*dt*/) {}
  virtual void Render() {}
  virtual void EndFrame() {}
  /// Before the scenes are torn down on quit.
  virtual void Shutdown() {}
};

}  // namespace platform
