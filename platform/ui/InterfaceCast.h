#pragma once
// dynamic_cast from a component to one of the UI interfaces (ILayoutElement, the event
// handlers, ...), memoised per component type. A cross-cast costs a type-name walk on every
// call; the layout pass and the event system make thousands per frame. The answer (and the
// pointer adjustment) depends only on the component's type record, so it is looked up once per
// type. This relies on every component class declaring KB_COMPONENT, as content needs anyway.
// Main thread only.
#include <cstddef>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace platform {

template <class I>
I* InterfaceCast(Component* c) {
  if (!c) return nullptr;
  static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
  static std::unordered_map<const TypeInfo*, std::ptrdiff_t> offsets;
  const TypeInfo* type = &c->Type();
  auto it = offsets.find(type);
  if (it == offsets.end()) {
    I* p = dynamic_cast<I*>(c);
    std::ptrdiff_t off = p ? reinterpret_cast<char*>(p) - reinterpret_cast<char*>(c) : kNone;
    offsets.emplace(type, off);
    return p;
  }
  return it->second == kNone ? nullptr : reinterpret_cast<I*>(reinterpret_cast<char*>(c) + it->second);
}

}  // namespace platform
