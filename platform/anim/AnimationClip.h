#pragma once
// A keyframed clip: float curves bound to properties below the animator's object, and events
// that call methods by name. Clips are immutable once parsed and shared between animators.
// The content format is described at the top of Animator.h.
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/core/TypeInfo.h"

namespace platform {

class AnimationClip {
 public:
  /// What one curve drives. `type` empty means the Transform of the object at `path`
  /// (field "localPosition", "localRotation" (Euler degrees) or "localScale").
  struct Binding {
    std::string path;   // child path from the animator's object, "" = the object itself
    std::string type;   // component type name, "" = Transform
    std::string field;  // field name of that type
    int channel = -1;   // 0..3 for x/y/z/w, r/g/b/a, x/y/width/height; -1 for a plain value
    AnimationCurve curve;
  };
  struct Event {
    float time = 0.0f;     // seconds from the clip's start
    std::string function;  // method name, called on every component of the animator's object
    MethodArg argument;
  };

  /// Parses a clip document; nullptr (with an error line naming `file`) when it is unusable.
  /// Single bad curves or events are reported and left out.
  [[nodiscard]] static std::shared_ptr<const AnimationClip> Parse(const nlohmann::json& doc,
                                                                  const std::string& name,
                                                                  const std::string& file);
  /// Loads "assets/anim/clips/<name>.json" from content.
  [[nodiscard]] static std::shared_ptr<const AnimationClip> Load(const std::string& name);

  const std::string& name() const { return name_; }
  /// Seconds; always > 0 (a clip without length or keys lasts one 60 Hz frame).
  float length() const { return length_; }
  /// The clip's own loop setting; a state may override it.
  bool loop() const { return loop_; }
  const std::vector<Binding>& bindings() const { return bindings_; }
  /// Sorted by time.
  const std::vector<Event>& events() const { return events_; }

  /// Shortest length a clip gets, so normalised time stays finite.
  static constexpr float MIN_LENGTH = 1.0f / 60.0f;

 private:
  std::string name_;
  float length_ = MIN_LENGTH;
  bool loop_ = false;
  std::vector<Binding> bindings_;
  std::vector<Event> events_;
};

}  // namespace platform
