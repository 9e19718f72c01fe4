/*
 * Turns a call stored as names and a typed argument into a real method call, searching the
 * target's components each time the call is made.
 */
#include "platform/ui/UiCall.h"

#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeInfo.h"

namespace platform {

void UiCall::Describe(RecordBuilder<UiCall>& r) {
  r.Field("target", &UiCall::target)
      .Field("component", &UiCall::component)
      .Field("method", &UiCall::method)
      .Field("argumentType", &UiCall::argumentType)
      .Field("intArgument", &UiCall::intArgument)
      .Field("floatArgument", &UiCall::floatArgument)
      .Field("stringArgument", &UiCall::stringArgument);
}

bool UiCall::Invoke() const {
  GameObject* go = target.get();
  if (!go) {
    Log::Warning("UiCall: target of \"" + method + "\" is missing");
    return false;
  }
  for (auto& c : go->components()) {
    const TypeInfo& type = c->Type();
    // An exact name match skips the registry lookup. Otherwise a component of a derived type is
    // accepted too; a name the registry does not know matches nothing more.
    if (!component.empty() && type.name() != component) {
      const TypeInfo* want = TypeRegistry::Global().Find(component);
      if (!want || !type.IsA(*want)) continue;
    }
    const MethodInfo* m = type.FindMethod(method);
    if (!m) continue;
    // Stays default-constructed when argumentType is none of the three names.
    MethodArg arg;
    if (argumentType == "int")
      arg = intArgument;
    else if (argumentType == "float")
      arg = floatArgument;
    else if (argumentType == "string")
      arg = stringArgument;
    m->call(*c, arg);
    // Returning at once means the loop does not touch the component list again after the called
    // method has run.
    return true;
  }
  Log::Warning("UiCall: no method \"" + method + "\"" + (component.empty() ? "" : " on " + component) +
               " on object \"" + go->name() + "\"");
  return false;
}

}  // namespace platform
