// Curves on child transforms and on component fields.
#include "AnimTestSupport.h"

#include "platform/anim/AnimatedFields.h"
#include "platform/core/Log.h"

namespace animtest {
namespace {

using AnimationBindings = AnimFixture;

// Paths are relative to the animator's object, and the empty path is that object itself. A hermite
// key lists time, value, incoming slope and outgoing slope, so the scale leaves 1 with slope 4 and
// arrives at 2 flat.
const char* kRig = R"({"states": [{"name": "Pose", "clip": {"length": 1, "curves": [
    {"path": "Arm/Hand", "property": "localPosition.x", "keys": [[0, 0], [1, 2]]},
    {"path": "Arm", "property": "localRotation.z", "keys": [[0, 0], [1, 90]]},
    {"path": "Arm", "property": "localScale.y", "interpolation": "hermite",
     "keys": [[0, 1, 0, 4], [1, 2, 0, 0]]},
    {"path": "", "property": "localEulerAngles.y", "interpolation": "constant",
     "keys": [[0, 0], [0.5, 180]]}
  ]}}]})";

// Expected values for one start time. Rotations are in degrees, and since the clip lasts 1 s,
// normalized time equals seconds.
struct PoseSample {
  float normalizedTime;
  float handX, armZ, armScaleY, rootY;
};
// Hermite scale: 1 + (h10 * 4 + h01 * 1) at s: s = 0.25 -> 1.71875, s = 0.5 -> 2.0.
const PoseSample kPoseSamples[] = {
    {0.0f, 0.0f, 0.0f, 1.0f, 0.0f},
    {0.25f, 0.5f, 22.5f, 1.71875f, 0.0f},
    {0.5f, 1.0f, 45.0f, 2.0f, 180.0f},
    {1.0f, 2.0f, 90.0f, 2.0f, 180.0f},
    {3.0f, 2.0f, 90.0f, 2.0f, 180.0f},  // a non-looping clip holds its last pose
};

TEST_F(AnimationBindings, CurvesOnChildTransformsGiveTheKeyedValues) {
  Animator& a = MakeAnimator(kRig);
  // The children are created after the controller is set but before the first Play. Their names
  // must match the path segments "Arm" and "Hand", and a child added after binding would not be
  // picked up without Rebind.
  Transform& arm = runtime.CreateGameObject("Arm", &a.transform()).transform();
  Transform& hand = runtime.CreateGameObject("Hand", &arm).transform();
  hand.SetLocalPosition({9, 7, 5});  // y and z are not animated and keep their values
  for (const auto& s : kPoseSamples) {
    // Play applies the pose at once, so the values can be checked without running a frame.
    a.Play("Pose", s.normalizedTime);
    EXPECT_NEAR(hand.localPosition().x, s.handX, 1e-5f) << "t=" << s.normalizedTime;
    EXPECT_FLOAT_EQ(hand.localPosition().y, 7.0f);
    EXPECT_FLOAT_EQ(hand.localPosition().z, 5.0f);
    // Angles are read back from a rotation, which costs some precision, hence a wider tolerance
    // than for positions.
    EXPECT_NEAR(arm.localEulerAngles().z, s.armZ, 1e-3f) << "t=" << s.normalizedTime;
    EXPECT_NEAR(arm.localScale().y, s.armScaleY, 1e-5f) << "t=" << s.normalizedTime;
    EXPECT_FLOAT_EQ(arm.localScale().x, 1.0f);
    EXPECT_NEAR(a.transform().localEulerAngles().y, s.rootY, 1e-3f) << "t=" << s.normalizedTime;
  }
  // Through the frame loop: two 1/8 s frames from the start.
  a.Play("Pose", 0.0f);
  // 2 * 0.125 s = 0.25 s, so the frame loop must reach the same pose as the second sample.
  Frames(2);
  EXPECT_NEAR(hand.localPosition().x, 0.5f, 1e-5f);
  EXPECT_NEAR(arm.localEulerAngles().z, 22.5f, 1e-3f);
}

TEST_F(AnimationBindings, LoopingClipWrapsItsSampleTime) {
  Animator& a = MakeAnimator(R"({"states": [{"name": "Spin", "loop": true, "clip": {"length": 0.5,
      "curves": [{"property": "localPosition.x", "keys": [[0, 0], [0.5, 10]]}]}}]})");
  Frames(5);  // 0.625 s: 1.25 passes
  // The reported time keeps counting passes and is not wrapped. Its fraction picks the sample:
  // 0.25 of the 0.5 s clip is 0.125 s, and 10 * 0.25 = 2.5.
  EXPECT_FLOAT_EQ(a.GetCurrentStateInfo().normalizedTime, 1.25f);
  EXPECT_NEAR(a.transform().localPosition().x, 2.5f, 1e-5f);
}

TEST_F(AnimationBindings, CurvesOnComponentFields) {
  Animator& a = MakeAnimator(R"({"states": [{"name": "Fade", "clip": {"length": 1, "curves": [
      {"type": "FieldProbe", "property": "alpha", "keys": [[0, 0], [1, 1]]},
      {"type": "FieldProbe", "property": "tint.a", "keys": [[0, 1], [1, 0]]},
      {"type": "FieldProbe", "property": "tint.g", "keys": [[0, 0], [1, 1]]},
      {"path": "Panel", "type": "FieldProbe", "property": "offset.y", "keys": [[0, 0], [1, -40]]},
      {"type": "FieldProbe", "property": "visible", "interpolation": "constant",
       "keys": [[0, 0], [0.5, 1]]}
    ]}}]})");
  auto* own = a.gameObject().AddComponent<FieldProbe>();
  // A second probe on the child shows that curves with and without a path do not reach each
  // other's object.
  auto* panel = runtime.CreateGameObject("Panel", &a.transform()).AddComponent<FieldProbe>();

  a.Play("Fade", 0.25f);
  EXPECT_NEAR(own->alpha, 0.25f, 1e-6f);
  EXPECT_NEAR(own->tint.a, 0.75f, 1e-6f);
  EXPECT_NEAR(own->tint.g, 0.25f, 1e-6f);
  EXPECT_FLOAT_EQ(own->tint.r, 0.2f) << "channels without a curve keep their value";
  EXPECT_FLOAT_EQ(own->tint.b, 0.6f);
  // A constant curve holds its first key, 0, until 0.5 s, and zero reads as false.
  EXPECT_FALSE(own->visible);
  EXPECT_NEAR(panel->offset.y, -10.0f, 1e-5f);
  EXPECT_FLOAT_EQ(panel->offset.x, 5.0f);
  EXPECT_FLOAT_EQ(panel->alpha, 1.0f) << "the curve without a path drives the animator's object";
  EXPECT_FLOAT_EQ(own->offset.y, 6.0f);

  // 0.25 s plus three frames of 0.125 s is 0.625 s. That is past the step at 0.5 s, so visible
  // turns true, and offset.y is -40 * 0.625 = -25.
  Frames(3);  // 0.625
  EXPECT_NEAR(own->alpha, 0.625f, 1e-6f);
  EXPECT_TRUE(own->visible);
  EXPECT_NEAR(panel->offset.y, -25.0f, 1e-5f);
}

TEST_F(AnimationBindings, RegisteredAccessorRunsTheSetter) {
  // Registered before the clip is first played, so that the curve goes through SetSize and the
  // calls can be counted.
  AnimatedFields::Register<SetterProbe>("size", &SetterProbe::size, &SetterProbe::SetSize);
  Animator& a = MakeAnimator(R"({"states": [{"name": "Grow", "clip": {"length": 1, "curves": [
      {"type": "SetterProbe", "property": "size.x", "keys": [[0, 100], [1, 200]]}]}}]})");
  auto* probe = a.gameObject().AddComponent<SetterProbe>();
  a.Play("Grow", 0.5f);
  EXPECT_EQ(probe->setterCalls, 1);
  EXPECT_FLOAT_EQ(probe->size().x, 150.0f);
  // The curve covers x alone while the setter takes the whole vector, so the current y has to be
  // passed back with the new x.
  EXPECT_FLOAT_EQ(probe->size().y, 20.0f);
  Frames(8);  // four frames to the end of the clip, then it holds its last pose
  EXPECT_FLOAT_EQ(probe->size().x, 200.0f);
  // One call from Play and one for each of the frames at 0.625, 0.75, 0.875 and 1.0 s make 5. The
  // other four frames add none.
  EXPECT_EQ(probe->setterCalls, 5) << "a held pose is not written again";
}

TEST_F(AnimationBindings, HeldPoseLeavesTransformsUntouched) {
  Animator& a = MakeAnimator(R"({"states": [{"name": "Tilt", "clip": {"length": 0.25, "curves": [
      {"property": "localPosition.x", "keys": [[0, 0], [0.25, 1]]},
      {"property": "localRotation.z", "keys": [[0, 0], [0.25, -30]]},
      {"property": "localScale.y", "keys": [[0, 1], [0.25, 2]]}]}}]})");
  // The 0.25 s clip ends with the second frame, so by the third the pose is already held when the
  // version is taken.
  Frames(3);
  const uint64_t version = a.transform().version();
  Frames(3);
  EXPECT_EQ(a.transform().version(), version);
  // DeltaAngle makes the comparison independent of whether the angle reads back as -30 or 330.
  EXPECT_NEAR(Mathf::DeltaAngle(0.0f, a.transform().localEulerAngles().z), -30.0f, 1e-3f);
  // Skipping writes for a held pose must not mean letting go of it: a change from outside is
  // overwritten in the next frame.
  a.transform().SetLocalPosition({5, 0, 0});  // the state still owns what it animates
  Frames(1);
  EXPECT_FLOAT_EQ(a.transform().localPosition().x, 1.0f);
}

TEST_F(AnimationBindings, PitchBeyondNinetyDegreesKeepsItsAxis) {
  // Only x is animated, past 90 degrees: reading the angles back from the rotation would fold
  // x to 180 - x and turn y and z half round, sending the limb elsewhere on the next frame.
  Animator& a = MakeAnimator(R"({"states": [{"name": "Raise", "clip": {"length": 1, "curves": [
      {"property": "localRotation.x", "keys": [[0, 0], [1, 150]]}]}}]})");
  // The clip takes 8 frames at 18.75 degrees each and passes 90 in the fifth, at 93.75. The
  // remaining 32 frames check the held pose.
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    const float x = std::min(1.0f, a.GetCurrentStateInfo().normalizedTime) * 150.0f;
    // Directions are compared because Euler angles are not unique: (150, 0, 0) and (30, 180, 180)
    // are the same rotation.
    const Vector3 expected = Quaternion::Euler(x, 0, 0) * Vector3::forward();
    const Vector3 actual = a.transform().localRotation() * Vector3::forward();
    ASSERT_LT((expected - actual).Magnitude(), 1e-3f) << "at x = " << x;
  }
}

TEST_F(AnimationBindings, UnusableCurvesWarnAndTheRestStillPlays) {
  // Capturing starts before the animator exists, so warnings count whether they come from loading
  // or from binding.
  LogCapture log;
  Animator& a = MakeAnimator(R"({"states": [{"name": "Mixed", "clip": {"length": 1, "curves": [
      {"path": "Nobody", "property": "localPosition.x", "keys": [[0, 1]]},
      {"type": "NoSuchType", "property": "alpha", "keys": [[0, 1]]},
      {"type": "EventProbe", "property": "alpha", "keys": [[0, 1]]},
      {"type": "FieldProbe", "property": "label", "keys": [[0, 1]]},
      {"type": "FieldProbe", "property": "alpha.x", "keys": [[0, 1]]},
      {"type": "FieldProbe", "property": "offset", "keys": [[0, 1]]},
      {"type": "FieldProbe", "property": "missing", "keys": [[0, 1]]},
      {"property": "localPosition.y", "keys": [[0, 0], [1, 4]]}
    ]}}]})");
  // FieldProbe is present and EventProbe is not, which separates a known type missing from the
  // object from a type name nobody registered.
  a.gameObject().AddComponent<FieldProbe>();
  a.Play("Mixed", 0.5f);
  Frames(3);
  // Play starts at 0.5 s and three frames lead to 0.875 s, so the one usable curve gives 4 * 0.875
  // = 3.5.
  EXPECT_FLOAT_EQ(a.transform().localPosition().y, 3.5f);
  // One fragment for each unusable curve, in the clip's order. A count of 1 after Play and three
  // frames means the warning is not repeated per frame.
  for (const char* fragment : {"no child \"Nobody\"", "no component type \"NoSuchType\"",
                               "has no EventProbe", "is a string", "leave out the suffix",
                               "name one with a suffix", "has no field \"missing\""})
    EXPECT_EQ(log.Count(fragment, LogLevel::Warning), 1) << fragment;
}

TEST_F(AnimationBindings, DestroyedTargetsAreSkippedAndRebindFindsNewChildren) {
  Animator& a = MakeAnimator(R"({"states": [{"name": "Wave", "loop": true, "clip": {"length": 1,
      "curves": [{"path": "Hand", "property": "localPosition.x", "keys": [[0, 0], [1, 8]]}]}}]})");
  GameObject& first = runtime.CreateGameObject("Hand", &a.transform());
  Frames(1);
  EXPECT_FLOAT_EQ(first.transform().localPosition().x, 1.0f);
  runtime.DestroyImmediate(&first);
  Frames(1);  // the track's target is gone: nothing is written, nothing breaks
  GameObject& second = runtime.CreateGameObject("Hand", &a.transform());
  Frames(1);
  EXPECT_FLOAT_EQ(second.transform().localPosition().x, 0.0f) << "bindings are kept until Rebind";
  a.Rebind();
  Frames(1);
  // The value is 8 * 0.125 = 1, one frame into the clip, so Rebind also restarts the state. Had
  // time run on, the fourth frame would give 4.
  EXPECT_FLOAT_EQ(second.transform().localPosition().x, 1.0f);
}

}  // namespace
}  // namespace animtest
