#pragma once
// A snapshot of an animator's current state, handed to state behaviours and returned by
// Animator::GetCurrentStateInfo. It is a copy: keeping it does not follow later changes.
#include <string>
#include <string_view>

namespace platform {

struct AnimatorStateInfo {
  std::string name;     // "" when the animator has no controller
  int nameHash = 0;     // Animator::StringToHash(name)
  /// Time in the state divided by its length. It keeps growing past 1: for a looping state the
  /// whole part counts the loops done; for a non-looping state the clip holds its last pose.
  float normalizedTime = 0.0f;
  float length = 0.0f;  // seconds of one pass at speed 1 (1 for a state without a clip)
  float speed = 1.0f;   // the state's own speed (the animator's speed multiplies it)
  bool loop = false;

  bool IsName(std::string_view stateName) const { return name == stateName; }
};

}  // namespace platform
