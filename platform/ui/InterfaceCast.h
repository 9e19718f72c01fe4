#pragma once
// dynamic_cast from a component to one of the UI interfaces (ILayoutElement, the event
// handlers, ...), memoised per component type. A cross-cast costs a type-name walk on every
// call; the layout pass and the event system make thousands per frame. The answer (and the
// pointer adjustment) depends only on the component's type record, so it is looked up once per
// type. This relies on every component class declaring KB_COMPONENT, as content needs anyway.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace platform {

template <class I>
I* InterfaceCast(Component* c) {
  if (!c) return nullptr;
  struct Entry {
    const TypeInfo* type;
    std::ptrdiff_t offset;  // kNone when the type does not implement I
  };
  static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
  // A handful of component types ever meet one interface: a flat list beats hashing.
  static std::vector<Entry> known;
  const TypeInfo* type = &c->Type();
  for (const Entry& e : known)
    if (e.type == type)
      return e.offset == kNone ? nullptr : reinterpret_cast<I*>(reinterpret_cast<char*>(c) + e.offset);
  I* p = dynamic_cast<I*>(c);
  known.push_back({type, p ? reinterpret_cast<char*>(p) - reinterpret_cast<char*>(c) : kNone});
  return p;
}

}  // namespace platform
