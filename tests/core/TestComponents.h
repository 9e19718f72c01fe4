#pragma once
// Small components that record what the runtime does to them.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Math.h"

namespace coretest {

/// Every hook appends "<name>.<Hook>" to one shared journal.
class Recorder : public platform::Component {
  KB_COMPONENT(Recorder, platform::Component)

 public:
  static std::vector<std::string>& Journal();
  std::string label = "r";
  int calls = 0;
  float speed = 1.0f;
  platform::Vector3 offset;
  platform::Ref<Recorder> buddy;
  platform::Ref<platform::GameObject> target;
  std::vector<int> numbers;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationQuit() override { Note("Quit"); }
  void Ping() {
    ++calls;
    Note("Ping");
  }
  void Note(const char* what) { Journal().push_back(label + "." + what); }

  static void Describe(platform::TypeBuilder<Recorder>& t);
};

/// Overrides nothing per frame: must never be called for frame hooks.
class Idle : public platform::Component {
  KB_COMPONENT(Idle, platform::Component)
};

}  // namespace coretest
