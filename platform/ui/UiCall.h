#pragma once
// A method call written in content, made by a UI event (a button's click, a toggle's change):
//   {"target": "@menu", "component": "MenuManager", "method": "ShowMenu", "argument": "Main"}
// `component` is a type name (empty = the first component of the target that has the method);
// `method` is a method registered with TypeBuilder::Method; `argument` is optional and may be
// an int, a float or a string. A missing target or method is logged and skipped.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace platform {

template <class S>
class RecordBuilder;

struct UiCall {
  Ref<GameObject> target;
  std::string component;
  std::string method;
  std::string argumentType;  // "", "int", "float" or "string"
  int intArgument = 0;
  float floatArgument = 0;
  std::string stringArgument;

  /// Makes the call; false (and a warning) when it cannot be made.
  bool Invoke() const;
  static void Describe(RecordBuilder<UiCall>& r);
};

}  // namespace platform
