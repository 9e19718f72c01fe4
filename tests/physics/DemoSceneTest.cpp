// The demo scene runs the same way every time.
#include "PhysicsFixture.h"
#include "platform/core/Log.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsDemoReporter.h"

namespace physics_test {
namespace {

struct DemoRun {
  std::vector<std::string> report;
  Vector3 ballStart, ballEnd;
  float seeSawAngle = 0;
  int logged = 0;
};

DemoRun RunDemo() {
  DemoRun out;
  // Declared outside the inner block, so it is still capturing when Shutdown makes the reporter
  // log.
  LogCapture capture;
  {
    RuntimeOptions o;
    o.fixedFrameTime = kDt;
    Runtime rt(o);
    RegisterPhysicsTypes();
    EXPECT_TRUE(rt.LoadScene("PhysicsDemo"));
    GameObject* ball = rt.Find("Ball");
    GameObject* seeSaw = rt.Find("SeeSaw");
    EXPECT_TRUE(ball && seeSaw);
    // EXPECT_TRUE records a failure but carries on, and ASSERT cannot be used in a function that
    // returns a value, so this keeps null pointers from being used below.
    if (!ball || !seeSaw) return out;
    out.ballStart = ball->transform().position();
    for (int i = 0; i < 300; ++i) rt.RunFrame();
    out.ballEnd = ball->transform().position();
    out.seeSawAngle = seeSaw->GetComponent<HingeJoint>()->angle();
    // Taken while the runtime is still up, as are the positions and the angle.
    out.report = PhysicsDemoReporter::Report();
    rt.Shutdown();  // the reporter logs here
  }
  out.logged = capture.Count("PhysicsDemo: ", LogLevel::Info);
  return out;
}

TEST(PhysicsDemoScene, BallRollsDownAndSeeSawTiltsTheSameWayEveryRun) {
  DemoRun a = RunDemo();
  EXPECT_LT(a.ballEnd.y, a.ballStart.y - 3.0f);
  EXPECT_GT(a.ballEnd.x, a.ballStart.x + 5.0f);
  EXPECT_GT(std::fabs(a.seeSawAngle), 5.0f);
  EXPECT_EQ(a.report.size(), 3u);  // ball, see-saw, weight
  EXPECT_EQ(a.logged, 3);          // printed once, on quit
  // The second run shares the process with the first, so state left over from it would show up as
  // a difference in the report text.
  DemoRun b = RunDemo();
  EXPECT_EQ(a.report, b.report);
}

}  // namespace
}  // namespace physics_test
