// Clip events: each passes exactly once per pass of the playhead, however frames fall.
#include "AnimTestSupport.h"

#include "platform/core/Log.h"

namespace animtest {
namespace {

using AnimationEvents = AnimFixture;

// A frame covers the time after its start up to and including its end, and the first frame of a
// pass also takes in time 0. An event at 0.3 s falls in frame 3, from 0.25 to 0.375 s, and in a
// loop returns every 8 frames: 3, 11, 19, 27.
struct EventCase {
  const char* label;
  bool loop;
  float speed;
  float eventTime;  // seconds in a 1 s clip
  // The loop-boundary cases stop at 31 because frame 32 ends at 4.0 s and would add another hit.
  int frames;
  std::vector<int> expectedFrames;  // frames in which Hit ran
};

// Frame n moves the state from (n - 1) / 8 to n / 8 (times the state's speed).
const EventCase kEventCases[] = {
    {"straddled by a frame", false, 1, 0.3f, 12, {3}},
    {"exactly at a frame's end", false, 1, 0.25f, 12, {2}},
    {"at the start", false, 1, 0.0f, 12, {1}},
    {"at the end of a clip that then holds", false, 1, 1.0f, 16, {8}},
    {"looping: once per loop", true, 1, 0.3f, 32, {3, 11, 19, 27}},
    {"looping: at the start of each loop", true, 1, 0.0f, 31, {1, 8, 16, 24}},
    {"looping: the end is the next start", true, 1, 1.0f, 31, {1, 8, 16, 24}},
    {"state speed 2", false, 2, 0.3f, 8, {2}},
};

// Builds a controller with the single state "S". The events text is inserted as it is, so it must
// be a complete JSON array.
std::string ClipJson(bool loop, float speed, const std::string& events) {
  return std::string(R"({"states": [{"name": "S", "loop": )") + (loop ? "true" : "false") +
         R"(, "speed": )" + std::to_string(speed) + R"(, "clip": {"length": 1, "events": )" +
         events + "}}]}";
}

TEST_F(AnimationEvents, FireOncePerPass) {
  for (const auto& c : kEventCases) {
    const std::string events = R"([{"time": )" + std::to_string(c.eventTime) + R"(, "function": "Hit"}])";
    Animator& a = MakeAnimator(ClipJson(c.loop, c.speed, events), c.label);
    // Added after the animator is set up but before its first frame, early enough to catch an
    // event at time 0.
    auto* probe = a.gameObject().AddComponent<EventProbe>();
    // All cases share one runtime whose frame count keeps growing, so hits are counted from here.
    const int start = Time::frameCount();
    Frames(c.frames);
    std::vector<int> relative;
    for (int f : probe->hits) relative.push_back(f - start);
    EXPECT_EQ(relative, c.expectedFrames) << c.label;
    // Removes the finished actor so that it does not run on under the next case. Its hits have
    // been copied by now.
    runtime.Destroy(&a.gameObject());
  }
}

TEST_F(AnimationEvents, OneLongStepOverSeveralLoopsFiresEachPass) {
  Animator& a = MakeAnimator(ClipJson(true, 1, R"([{"time": 0.3, "function": "Count", "int": 1}])"));
  auto* probe = a.gameObject().AddComponent<EventProbe>();
  // One direct step of two and a half loops, without frames. Count adds its argument of 1, so the
  // total is the number of passes.
  a.Advance(2.5f);  // passes 0.3, 1.3 and 2.3
  EXPECT_EQ(probe->total, 3);
  // A step of zero covers no time and must not fire anything again.
  a.Advance(0.0f);
  EXPECT_EQ(probe->total, 3);
}

TEST_F(AnimationEvents, ReenteringAStateStartsAFreshPassWithoutDoubleFiring) {
  Animator& a = MakeAnimator(R"({
    "parameters": [{"name": "Again", "type": "trigger"}],
    "states": [{"name": "S", "clip": {"length": 1, "events": [
      {"time": 0, "function": "Hit"}, {"time": 0.5, "function": "Hit"}]}}],
    "transitions": [{"from": "AnyState", "to": "S", "canTransitionToSelf": true,
                     "conditions": [{"parameter": "Again"}]}]})");
  auto* probe = a.gameObject().AddComponent<EventProbe>();
  const int start = Time::frameCount();
  Frames(2);
  a.SetTrigger("Again");
  Frames(6);  // re-entered at the end of frame 3; its new pass starts in frame 4
  std::vector<int> relative;
  for (int f : probe->hits) relative.push_back(f - start);
  // Frame 1 fires the event at 0. The first pass is cut off at 0.375 s, before its second event.
  // The new pass fires its start in frame 4 and reaches 0.5 s in frame 7.
  EXPECT_EQ(relative, (std::vector<int>{1, 4, 7}));
}

TEST_F(AnimationEvents, EventAtTheEndFiresBeforeTheExitTimeTransitionLeaves) {
  Animator& a = MakeAnimator(R"({
    "states": [{"name": "Kick", "clip": {"length": 0.5, "events": [{"time": 0.5, "function": "Hit"}]}},
               {"name": "Done"}],
    "transitions": [{"from": "Kick", "to": "Done", "hasExitTime": true, "exitTime": 1}]})");
  auto* probe = a.gameObject().AddComponent<EventProbe>();
  // The event and the exit time both fall at 0.5 s, the end of frame 4. The other four frames
  // would expose a second firing.
  Frames(8);
  EXPECT_EQ(probe->hits.size(), 1u);
  EXPECT_EQ(a.GetCurrentStateInfo().name, "Done");
}

TEST_F(AnimationEvents, BroadcastToEveryComponentWithTheMethod) {
  Animator& a = MakeAnimator(ClipJson(false, 1, R"([
      {"time": 0.1, "function": "Hit"}, {"time": 0.2, "function": "Count", "int": 3},
      {"time": 0.3, "function": "Missing"}])"));
  auto* first = a.gameObject().AddComponent<EventProbe>();
  auto* second = a.gameObject().AddComponent<SecondProbe>();
  a.gameObject().AddComponent<FieldProbe>();  // has neither method: left alone
  GameObject& child = runtime.CreateGameObject("Child", &a.transform());
  auto* childProbe = child.AddComponent<EventProbe>();  // events go to the animator's object only
  LogCapture log;
  // Four frames reach 0.5 s, past all three events.
  Frames(4);
  EXPECT_EQ(first->hits.size(), 1u);
  EXPECT_EQ(second->hits, 1);
  EXPECT_EQ(first->total, 3);
  EXPECT_TRUE(childProbe->hits.empty());
  EXPECT_EQ(log.Count("event \"Missing\"", LogLevel::Warning), 1);

  // Starts a second pass from time 0: Hit runs again, while the unknown function stays silent.
  a.Play("S", 0.0f);
  Frames(4);
  EXPECT_EQ(first->hits.size(), 2u);
  EXPECT_EQ(log.Count("event \"Missing\"", LogLevel::Warning), 1) << "warned once per animator";
}

}  // namespace
}  // namespace animtest
