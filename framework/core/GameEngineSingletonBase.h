#pragma once
// The part of GameEngineSingleton<T> that does not depend on T: the log lines and the object
// steps of the instance look-up. Recorded as an abstract component type so content tools can
// tell singleton services apart; never placed on objects itself.
#include <cstddef>

#include "framework/core/Platform.h"

namespace kickabout {

class GameEngineSingletonBase : public Component {
 public:
  using Super = Component;
  static constexpr const char* kTypeName = "GameEngineSingletonBase";

 protected:
  GameEngineSingletonBase() = default;

  /// Whether a runtime is running; logs an error naming the type when there is none.
  static bool HasRuntime(const char* typeName);
  /// Whether the current runtime is shutting down. A `quitting` flag left over from an earlier
  /// runtime (tests create several per process) does not apply to a fresh one.
  static bool RuntimeIsQuitting();
  static void LogRequestWhileTerminating(const char* typeName);
  static void LogDuplicates(std::size_t count, const char* typeName);
  /// The object that will carry the service when no instance is in the scenes: an active object
  /// named `typeName`, else one named `typeName` + "(Clone)", else the template `templateName`
  /// (nullptr: the class has no template) instantiated at the origin, else a new empty object
  /// named `typeName`. A missing or broken template is reported and then ignored.
  static GameObject& FindOrCreateObject(const char* typeName, const char* templateName);
  /// Keeps the service's object (its root, since only roots can move) across scene changes.
  static void KeepAcrossScenes(Component& instance);
};

}  // namespace kickabout
