/*
 * Carries the component calls that need the owning object or the runtime. Questions about the
 * object go to `gameObject_`, while delayed calls and routines are handed to the current Runtime.
 * SendMessage instead calls the method itself, after a lookup in the type record.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/TypeInfo.h"

namespace platform {

Component::~Component() = default;

// These three need an attached component: `gameObject_` is null until GameObject sets it, so a
// component's constructor must not call them.
Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is stored first so that the runtime sees the new state. Before attachment only the
  // flag changes.
  if (gameObject_ && Runtime::HasCurrent()) Runtime::Current().RefreshComponent(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

// `hookBits_` starts at 7, all three bits set; a first Update that reaches the base version takes
// it from 7 to 5.
void Component::FixedUpdate() { hookBits_ &= ~kHookFixedUpdate; }
void Component::Update() { hookBits_ &= ~kHookUpdate; }
void Component::LateUpdate() { hookBits_ &= ~kHookLateUpdate; }

void Component::Invoke(std::string_view method, float delaySeconds) {
  Runtime::Current().AddInvoke(*this, method, delaySeconds, 0.0f);
}
void Component::InvokeRepeating(std::string_view method, float delaySeconds, float intervalSeconds) {
  if (intervalSeconds <= 0.0f) {
    Log::Warning(std::string(Type().name()) + ": InvokeRepeating of '" + std::string(method) +
                 "' needs an interval above 0; called once instead");
    // 0 is the interval Invoke passes for a single call.
    intervalSeconds = 0.0f;
  }
  Runtime::Current().AddInvoke(*this, method, delaySeconds, intervalSeconds);
}
void Component::CancelInvoke() { Runtime::Current().CancelInvokes(*this, ""); }
void Component::CancelInvoke(std::string_view method) { Runtime::Current().CancelInvokes(*this, method); }
bool Component::IsInvoking() const { return Runtime::Current().HasInvoke(*this, ""); }
bool Component::IsInvoking(std::string_view method) const {
  return Runtime::Current().HasInvoke(*this, method);
}

// Runs the method before returning, without checking that the component is enabled or awake.
bool Component::SendMessage(std::string_view method) {
  const MethodInfo* m = Type().FindMethod(method);
  if (!m) {
    Log::Warning(Type().name() + ": no method '" + std::string(method) + "'");
    return false;
  }
  m->call(*this, MethodArg{});
  return true;
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return Runtime::Current().StartRoutine(*this, std::move(routine));
}
void Component::StopRoutine(const RoutineHandle& handle) { Runtime::Current().StopRoutine(handle); }
void Component::StopAllRoutines() { Runtime::Current().StopRoutines(*this); }

}  // namespace platform
