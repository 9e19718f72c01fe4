#pragma once
// Enabled instances of one component type, in enable order. Components add themselves in
// OnEnable and remove themselves in OnDisable and in their destructor.
#include <algorithm>
#include <vector>

namespace platform::detail {

template <class T>
struct InstanceList {
  static std::vector<T*>& items() {
    static std::vector<T*> list;
    return list;
  }
  static void Add(T* t) {
    auto& v = items();
    if (std::find(v.begin(), v.end(), t) == v.end()) v.push_back(t);
  }
  static void Remove(T* t) {
    auto& v = items();
    v.erase(std::remove(v.begin(), v.end(), t), v.end());
  }
};

}  // namespace platform::detail
