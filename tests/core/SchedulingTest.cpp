// Delayed calls by name and routines.
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

using namespace platform;
using coretest::Recorder;

namespace {

// Its routines log the frame number at which they go on, so a test can tell exactly how long each
// kind of wait took.
class Waiter : public Component {
  KB_COMPONENT(Waiter, Component)

 public:
  std::vector<std::string> log;
  bool flag = false;
  std::shared_ptr<AsyncOperation> op;

  // Goes through the kinds of wait one after another. As a member coroutine it uses this after
  // each resume, so the component must outlive the routine.
  Routine Steps() {
    log.push_back("start@" + std::to_string(Time::frameCount()));
    co_await NextFrame{};
    log.push_back("frame@" + std::to_string(Time::frameCount()));
    co_await WaitSeconds{0.1f};
    log.push_back("seconds@" + std::to_string(Time::frameCount()));
    co_await WaitUntil{[this] { return flag; }};
    log.push_back("until@" + std::to_string(Time::frameCount()));
    // Starts the child as a routine of its own and waits for its end; the parent goes on one frame
    // after the child's last step.
    co_await StartRoutine(Child());
    log.push_back("child-done@" + std::to_string(Time::frameCount()));
  }
  Routine Child() {
    co_await NextFrame{};
    log.push_back("child@" + std::to_string(Time::frameCount()));
  }
  // Has no end of its own, so it stops only from outside. It logs before it waits, so starting it
  // already gives one tick.
  Routine Forever() {
    for (;;) {
      log.push_back("tick");
      co_await NextFrame{};
    }
  }
};

class SchedulingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Recorder::Journal().clear();
    rt.CreateEmptyScene("Test");
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.RunFrame();
  }
  // Frames of 0.025 s make 0.1 s equal to four frames, and the frame counts in the tests follow
  // from that.
  Runtime rt{RuntimeOptions{.fixedFrameTime = 0.025f}};
};

TEST_F(SchedulingTest, InvokeRepeatAndCancel) {
  auto* r = rt.CreateGameObject("A").AddComponent<Recorder>();
  r->Invoke("Ping", 0.1f);  // due at t = 0.1: frame 4
  Frames(3);
  EXPECT_EQ(r->calls, 0);
  Frames(1);
  EXPECT_EQ(r->calls, 1);
  EXPECT_FALSE(r->IsInvoking("Ping"));

  // The second number is the delay to the first call, the third the gap between calls. Both are
  // two frames, so eight frames give four calls, and with the earlier one the count is 5.
  r->InvokeRepeating("Ping", 0.05f, 0.05f);
  EXPECT_TRUE(r->IsInvoking());
  Frames(8);  // 0.2 s: four calls
  EXPECT_EQ(r->calls, 5);
  r->CancelInvoke("Ping");
  Frames(8);
  EXPECT_EQ(r->calls, 5);
}

TEST_F(SchedulingTest, InvokeOfUnknownMethodWarnsAndDoesNothing) {
  LogCapture log;
  auto* r = rt.CreateGameObject("A").AddComponent<Recorder>();
  // The name is looked up when Invoke is called, so the warning comes without a frame and nothing
  // is queued.
  r->Invoke("Nope", 0.0f);
  EXPECT_TRUE(log.Contains("no method 'Nope'", LogLevel::Warning));
  EXPECT_FALSE(r->IsInvoking());
}

TEST_F(SchedulingTest, DueCallWaitsWhileObjectInactive) {
  auto& go = rt.CreateGameObject("A");
  auto* r = go.AddComponent<Recorder>();
  // Due at once, but a call runs only in a frame and while the object is active. Deactivation
  // holds it back without dropping it, so it runs in the first frame after the object returns.
  r->Invoke("Ping", 0.0f);
  go.SetActive(false);
  Frames(3);
  EXPECT_EQ(r->calls, 0);
  go.SetActive(true);
  Frames(1);
  EXPECT_EQ(r->calls, 1);
}

TEST_F(SchedulingTest, RoutineWaitsInOrder) {
  auto* w = rt.CreateGameObject("W").AddComponent<Waiter>();
  rt.RunFrame();  // frame 1
  w->StartRoutine(w->Steps());
  // StartRoutine runs the body up to its first wait before it returns, so the first entry is there
  // without another frame.
  EXPECT_EQ(w->log, (std::vector<std::string>{"start@1"}));
  Frames(1);  // frame 2: next frame
  EXPECT_EQ(w->log.back(), "frame@2");
  Frames(4);  // t = 0.15 at frame 6 > 0.05 + 0.1
  EXPECT_EQ(w->log.back(), "seconds@6");
  // The flag is still false in frames 7 and 8, so the condition is tested and the log stays at
  // three entries.
  Frames(2);
  EXPECT_EQ(w->log.size(), 3u);
  w->flag = true;
  Frames(1);
  EXPECT_EQ(w->log.back(), "until@9");
  // The child was started in frame 9 and waits one frame, so it logs in frame 10, and the parent
  // follows in frame 11.
  Frames(1);
  EXPECT_EQ(w->log.back(), "child@10");
  Frames(1);
  EXPECT_EQ(w->log.back(), "child-done@11");
}

TEST_F(SchedulingTest, RoutinesEndWithDeactivationAndStop) {
  auto& go = rt.CreateGameObject("W");
  auto* w = go.AddComponent<Waiter>();
  auto h = w->StartRoutine(w->Forever());
  Frames(2);
  // One tick from the start itself and one from each of the two frames.
  EXPECT_EQ(w->log.size(), 3u);
  go.SetActive(false);
  // Activating the object again does not bring its routines back, so the count stays at 3 and the
  // handle reports an ended routine.
  go.SetActive(true);
  Frames(2);
  EXPECT_EQ(w->log.size(), 3u);
  EXPECT_FALSE(h.isRunning());
  auto h2 = w->StartRoutine(w->Forever());
  w->StopRoutine(h2);
  Frames(2);
  // The fourth tick came from starting the second routine; it was stopped before a frame could add
  // another.
  EXPECT_EQ(w->log.size(), 4u);
}

TEST_F(SchedulingTest, RoutineWaitsForAsyncOperation) {
  struct Flag : AsyncOperation {
    bool done = false;
    bool isDone() const override { return done; }
  };
  auto op = std::make_shared<Flag>();
  auto* w = rt.CreateGameObject("W").AddComponent<Waiter>();
  // A static function with parameters is used because a coroutine copies its parameters into its
  // own frame. The captures of a lambda would stay in the lambda object and could be gone by the
  // time the routine resumes.
  struct Local {
    static Routine Wait(std::shared_ptr<Flag> f, Waiter* self) {
      co_await f;
      self->log.push_back("op");
    }
  };
  w->StartRoutine(Local::Wait(op, w));
  // The wait asks the operation again as frames pass, so the routine rests for as long as isDone
  // is false and goes on in the next frame after it turns true.
  Frames(3);
  EXPECT_TRUE(w->log.empty());
  op->done = true;
  Frames(1);
  EXPECT_EQ(w->log, (std::vector<std::string>{"op"}));
}

}  // namespace
