#pragma once
// The registry of state behaviour types, by the name controllers use. Register every type once
// at start-up, next to your RegisterXxxTypes():
//     AnimatorBehaviours::Register<MenuOpenBehaviour>("GameEngineMenuAnimationBehaviourOpen");
// Filled during start-up and read-only afterwards (main thread only).
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/anim/StateMachineBehaviour.h"

namespace platform {

class AnimatorBehaviours {
 public:
  using Factory = std::unique_ptr<StateMachineBehaviour> (*)();

  template <class T>
  static void Register(const std::string& name) {
    static_assert(std::is_base_of_v<StateMachineBehaviour, T>,
                  "state behaviours derive from StateMachineBehaviour");
    static_assert(std::is_default_constructible_v<T>, "state behaviours need a default constructor");
    Add(name, []() -> std::unique_ptr<StateMachineBehaviour> { return std::make_unique<T>(); });
  }
  /// Registering a name again replaces the earlier factory (with a warning).
  static void Add(const std::string& name, Factory factory);
  /// A new instance, or nullptr when nothing is registered under that name.
  static std::unique_ptr<StateMachineBehaviour> Create(std::string_view name);
  static bool IsRegistered(std::string_view name);
};

}  // namespace platform
