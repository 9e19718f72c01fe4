// Maths the game leans on: rotations, matrices, angle and damping helpers.
#include <gtest/gtest.h>

#include "platform/math/Math.h"

using namespace platform;

namespace {

// Compares by component with an absolute tolerance, since results that pass through sines and
// square roots rarely match exactly.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// The round trip is judged by the angle between the two rotations and not by the Euler numbers,
// because different triples can describe the same rotation.
TEST(QuaternionTest, EulerRoundTripAndRotation) {
  for (Vector3 e : {Vector3{0, 0, 45}, Vector3{30, 0, 0}, Vector3{0, 200, 0}, Vector3{10, 20, 30},
                    Vector3{350, 80, 5}}) {
    Quaternion q = Quaternion::Euler(e);
    Quaternion back = Quaternion::Euler(q.EulerAngles());
    EXPECT_LT(Quaternion::Angle(q, back), 0.01f) << e.x << "," << e.y << "," << e.z;
  }
  // z rotation is the play plane's counter-clockwise angle.
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
  ExpectNear(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right());
  // z first, then x, then y.
  Quaternion q = Quaternion::Euler(90, 90, 0);
  // The order matters here: turning about x first takes forward to (0, -1, 0), which the turn
  // about y leaves alone. The other way round the result would be (1, 0, 0).
  ExpectNear(q * Vector3::forward(), Quaternion::AngleAxis(90, Vector3::up()) * (Quaternion::AngleAxis(90, Vector3::right()) * Vector3::forward()));
}

TEST(QuaternionTest, LookRotationSlerpAndFromTo) {
  Quaternion look = Quaternion::LookRotation({1, 0, 0});
  ExpectNear(look * Vector3::forward(), {1, 0, 0});
  ExpectNear(look * Vector3::up(), {0, 1, 0});
  Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 0, 90);
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.5f)), 45.0f, 0.01f);
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 2.0f)), 90.0f, 0.01f);  // clamped
  ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {0, 0, 1}) * Vector3{1, 0, 0}, {0, 0, 1});
  // Opposite directions have a zero cross product and so give no rotation axis; the function must
  // still pick one and make a half turn.
  ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {-1, 0, 0}) * Vector3{1, 0, 0}, {-1, 0, 0});
}

TEST(MatrixTest, TrsInverseAndProjections) {
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
  Matrix4x4 id = m * m.Inverse();
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(id(r, c), r == c ? 1.0f : 0.0f, 1e-5f);
  ExpectNear(m.MultiplyPoint3x4({0, 0, 0}), {1, 2, 3});
  // A scale of 0 on x makes the determinant 0. Inverse answers with the zero matrix and does not
  // divide by it.
  EXPECT_EQ(Matrix4x4::Scale({0, 1, 1}).Inverse(), Matrix4x4::zero());  // singular

  Matrix4x4 p = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000);
  // The view looks along negative z: the near plane maps to depth -1 and the far plane to +1.
  EXPECT_NEAR(p.MultiplyPoint({0, 0, -0.3f}).z, -1.0f, 1e-4f);
  EXPECT_NEAR(p.MultiplyPoint({0, 0, -1000}).z, 1.0f, 1e-3f);
  Matrix4x4 o = Matrix4x4::Ortho(-10, 10, -5, 5, 0.1f, 100);
  ExpectNear(o.MultiplyPoint({10, 5, -0.1f}), {1, 1, -1});
}

TEST(MathfTest, AngleAndDampingHelpers) {
  struct Case {
    float a, b, delta;
  };
  // The result is the shortest signed turn: 350 to 10 gives -340, plus 360 is 20. An exact half
  // turn comes out as +180, and whole turns drop out, so 720 to 45 is 45.
  for (Case c : {Case{350, 10, 20}, Case{10, 350, -20}, Case{0, 180, 180}, Case{-90, 90, 180}, Case{720, 45, 45}})
    EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.delta, 1e-4f) << c.a << "->" << c.b;
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  // A full step would reach 12, so the result stops at the target.
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
  // An empty range from 2 to 2 gives 0 where a plain division would be by zero.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 5), 0);
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  float v = 0, x = 0;
  // v is the velocity that SmoothDamp keeps between calls, so it has to be the same variable
  // throughout. 200 steps of 0.02 s make 4 s, long against the smoothing time of 0.3 s.
  for (int i = 0; i < 200; ++i) x = Mathf::SmoothDamp(x, 10, v, 0.3f, 0.02f);
  EXPECT_NEAR(x, 10, 1e-2f);
  for (int i = 0; i < 50; ++i) EXPECT_LE(Mathf::SmoothDamp(x, 10, v, 0.3f, 0.02f), 10.0f);  // no overshoot
  EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, 1}), 90, 1e-4f);
  // 135 degrees lies in the second quadrant, where the quotient y/x alone would give -45, so the
  // signs of both components must count.
  EXPECT_NEAR(Vector2::FromAngle(135).AngleDegrees(), 135, 1e-4f);
}

}  // namespace
