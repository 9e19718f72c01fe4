#pragma once
// Routines: C++20 coroutines that wait across frames. Write a member returning Routine and
// start it with Component::StartRoutine:
//
//   Routine Blink() {
//     for (int i = 0; i < 3; ++i) { Toggle(); co_await WaitSeconds{0.5f}; }
//     co_await NextFrame{};
//     co_await WaitUntil{[this] { return ready; }};
//     co_await someAsyncOperation;            // std::shared_ptr<AsyncOperation>
//     co_await StartRoutine(Other());         // waits for the other routine to finish
//   }
//
// A routine runs on the main thread in the frame's call stage. Do not capture references to
// locals of the caller: the routine outlives the call that started it.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace platform {

/// Work that finishes over several frames (a background scene load, a download).
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  /// 0..1.
  virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
  virtual bool isDone() const = 0;
};

struct NextFrame {};
struct WaitSeconds {
  float seconds;  // scaled game time
};
struct WaitRealSeconds {
  float seconds;  // unscaled real time
};
struct WaitUntil {
  std::function<bool()> condition;
};

/// What a suspended routine waits for; checked by the scheduler every frame.
struct RoutineWait {
  enum Kind { kNone, kFrame, kScaledTime, kRealTime, kCondition, kOperation, kChild } kind = kNone;
  double until = 0.0;  // for the two time kinds
  std::function<bool()> condition;
  std::shared_ptr<AsyncOperation> operation;
  std::shared_ptr<struct RoutineState> child;
};

/// Shared between the coroutine frame, the scheduler and handles.
struct RoutineState {
  std::coroutine_handle<> handle;
  RoutineWait wait;
  bool done = false;
  bool stopped = false;
  ~RoutineState();
};

class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool isRunning() const { return state_ && !state_->done && !state_->stopped; }
  bool isValid() const { return state_ != nullptr; }
  const std::shared_ptr<RoutineState>& state() const { return state_; }
  bool operator==(const RoutineHandle& o) const { return state_ == o.state_; }

 private:
  std::shared_ptr<RoutineState> state_;
};

double RoutineNowScaled();
double RoutineNowReal();

class Routine {
 public:
  struct promise_type {
    std::weak_ptr<RoutineState> state;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      if (auto s = state.lock()) s->done = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    struct Awaiter {
      RoutineWait wait;
      promise_type* promise;
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) {
        if (auto s = promise->state.lock()) s->wait = std::move(wait);
      }
      void await_resume() const noexcept {}
    };
    Awaiter await_transform(NextFrame) { return {{RoutineWait::kFrame}, this}; }
    Awaiter await_transform(WaitSeconds w) {
      RoutineWait rw{RoutineWait::kScaledTime};
      rw.until = RoutineNowScaled() + w.seconds;
      return {std::move(rw), this};
    }
    Awaiter await_transform(WaitRealSeconds w) {
      RoutineWait rw{RoutineWait::kRealTime};
      rw.until = RoutineNowReal() + w.seconds;
      return {std::move(rw), this};
    }
    Awaiter await_transform(WaitUntil w) {
      RoutineWait rw{RoutineWait::kCondition};
      rw.condition = std::move(w.condition);
      return {std::move(rw), this};
    }
    template <class Op>
    Awaiter await_transform(std::shared_ptr<Op> op) {
      RoutineWait rw{RoutineWait::kOperation};
      rw.operation = std::move(op);
      return {std::move(rw), this};
    }
    Awaiter await_transform(RoutineHandle child) {
      RoutineWait rw{RoutineWait::kChild};
      rw.child = child.state();
      return {std::move(rw), this};
    }
  };

  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  /// Hands the coroutine over to a scheduler-owned state; the Routine is empty afterwards.
  std::shared_ptr<RoutineState> Release();

 private:
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace platform
