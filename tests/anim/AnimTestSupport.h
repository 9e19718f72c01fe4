#pragma once
// Helpers shared by the animation tests: a deterministic runtime, controllers from inline
// JSON, and small components that record what the animator does to them.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimTypes.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorBehaviours.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"

namespace animtest {

using namespace platform;

/// 1/8 s frames: every time in these tests is exact in binary floating point.
inline constexpr float kFrame = 0.125f;

inline std::shared_ptr<const AnimatorController> Controller(const std::string& json,
                                                            const std::string& name = "Test") {
  auto doc = nlohmann::json::parse(json);
  return AnimatorController::Parse(doc, name, name + ".json");
}

/// Receives animation events and counts them.
class EventProbe : public Component {
  KB_COMPONENT(EventProbe, Component)
 public:
  static void Describe(TypeBuilder<EventProbe>& t) {
    t.Method("Hit", &EventProbe::Hit).Method("Count", &EventProbe::Count);
  }
  void Hit() { hits.push_back(Time::frameCount()); }
  void Count(int n) { total += n; }
  std::vector<int> hits;  // frame number of every Hit call
  int total = 0;
};

/// Has the same "Hit" method: events are broadcast to every component that has it.
class SecondProbe : public Component {
  KB_COMPONENT(SecondProbe, Component)
 public:
  static void Describe(TypeBuilder<SecondProbe>& t) { t.Method("Hit", &SecondProbe::Hit); }
  void Hit() { ++hits; }
  int hits = 0;
};

/// Fields for clips to drive through the content field readers and writers.
class FieldProbe : public Component {
  KB_COMPONENT(FieldProbe, Component)
 public:
  static void Describe(TypeBuilder<FieldProbe>& t) {
    t.Field("alpha", &FieldProbe::alpha)
        .Field("tint", &FieldProbe::tint)
        .Field("offset", &FieldProbe::offset)
        .Field("visible", &FieldProbe::visible)
        .Field("label", &FieldProbe::label);
  }
  float alpha = 1.0f;
  Color tint{0.2f, 0.4f, 0.6f, 1.0f};
  Vector2 offset{5.0f, 6.0f};
  bool visible = false;
  std::string label = "text";
};

/// A field with a setter registered as a fast accessor (see AnimatedFields).
class SetterProbe : public Component {
  KB_COMPONENT(SetterProbe, Component)
 public:
  static void Describe(TypeBuilder<SetterProbe>& t) { t.Field("size", &SetterProbe::size_); }
  Vector2 size() const { return size_; }
  void SetSize(const Vector2& s) {
    size_ = s;
    ++setterCalls;
  }
  int setterCalls = 0;

 private:
  Vector2 size_{10.0f, 20.0f};
};

/// One recorded behaviour call: "enter:State@0.25".
struct Call {
  std::string what;
  std::string state;
  float normalizedTime;
};

/// Appends its calls to the log it is given (shared by all instances of one test).
class RecordingBehaviour : public StateMachineBehaviour {
 public:
  static std::vector<Call>*& Sink() {
    static std::vector<Call>* log = nullptr;
    return log;
  }
  void Configure(const nlohmann::json& settings) override {
    if (settings.contains("tag")) tag = settings["tag"].get<std::string>();
  }
  void OnStateEnter(Animator&, const AnimatorStateInfo& s) override { Add("enter", s); }
  void OnStateUpdate(Animator&, const AnimatorStateInfo& s) override { Add("update", s); }
  void OnStateExit(Animator&, const AnimatorStateInfo& s) override { Add("exit", s); }
  std::string tag;

 private:
  void Add(const char* what, const AnimatorStateInfo& s) {
    if (Sink()) Sink()->push_back({what, s.name, s.normalizedTime});
  }
};

/// A runtime with 1/8 s frames, an empty scene and the behaviour log hooked up.
class AnimFixture : public ::testing::Test {
 protected:
  AnimFixture() : runtime(RuntimeOptions{.fixedFrameTime = kFrame}) {
    RegisterAnimTypes();
    TypeOf<EventProbe>();
    TypeOf<SecondProbe>();
    TypeOf<FieldProbe>();
    TypeOf<SetterProbe>();
    AnimatorBehaviours::Register<RecordingBehaviour>("Recording");
    runtime.CreateEmptyScene("AnimTest");
    RecordingBehaviour::Sink() = &calls;
  }
  ~AnimFixture() override { RecordingBehaviour::Sink() = nullptr; }

  Animator& MakeAnimator(const std::string& controllerJson, const std::string& objectName = "Actor") {
    GameObject& go = runtime.CreateGameObject(objectName);
    auto* a = go.AddComponent<Animator>();
    a->SetController(Controller(controllerJson));
    EXPECT_TRUE(a->isInitialized());
    return *a;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.RunFrame();
  }
  std::string StateOf(Animator& a) { return a.GetCurrentStateInfo().name; }

  Runtime runtime;
  std::vector<Call> calls;
};

}  // namespace animtest
