// Value mappings, the fixed random sequence, text helpers and typed look-ups.
#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "util/GameEngineDictionaryExtensions.h"
#include "util/GameEngineFixedRandom.h"
#include "util/GameEngineMath.h"
#include "util/GameEngineMisc.h"

using namespace kickabout;
using platform::Rect;
using platform::Vector2;

namespace {

// The mapping is linear: 5 is halfway through 0..10, so it lands at 100 + 0.5 * 100 = 150. An
// input of 20 goes on to 300 unless the clamped version stops it at 200.
TEST(GameEngineMathTest, ValueMappings) {
  EXPECT_FLOAT_EQ(GameEngineMath::ScaleValueWithSource(5, 0, 10, 100, 200), 150);
  EXPECT_FLOAT_EQ(GameEngineMath::ScaleValueWithSource(20, 0, 10, 100, 200), 300);  // not clamped
  EXPECT_FLOAT_EQ(GameEngineMath::ScaleValueWithSourceClamped(20, 0, 10, 100, 200), 200);
  // Inverted: sourceMin gives the first output argument.
  EXPECT_FLOAT_EQ(GameEngineMath::ScaleValueInvertedWithSource(0, 0, 10, 1, 0), 1);
  EXPECT_FLOAT_EQ(GameEngineMath::ScaleValueInvertedWithSource(10, 0, 10, 1, 0), 0);
  EXPECT_FLOAT_EQ(GameEngineMath::ScaleValueInvertedWithSourceClamped(-5, 0, 10, 1, 0), 1);
}

TEST(GameEngineMathTest, AnglesAndRects) {
  // Directly the two are 340 degrees apart, but the result is the short way across ±180.
  EXPECT_FLOAT_EQ(GameEngineMath::GetAngleDifferenceBetweenDAngles(-170, 170), 20);
  EXPECT_FLOAT_EQ(GameEngineMath::GetAngleDifferenceBetweenDAngles(10, 30), 20);
  // ToAngleD counts from +x, so straight up is 90. The deprecated functions use other zero
  // directions, and their results cannot be mixed with this one.
  EXPECT_NEAR(GameEngineMath::ToAngleD({0, 1}), 90, 1e-4);
  EXPECT_NEAR(GameEngineMath::DeprecatedToAngleD({1, 0}), 90, 1e-4);  // from +y, clockwise
  EXPECT_NEAR(GameEngineMath::DeprecatedAngle({0, 0}, {0, 1}), 180, 1e-4);
  // With the top at 10 and a height of 2 the rectangle covers y from 8 to 10. A point at 11 is
  // outside until the margin of 1 reaches it, edge included.
  Rect topLeft{0, 10, 4, 2};  // y is the top edge
  EXPECT_TRUE(GameEngineMath::DoesLeftTopRectContainPoint(topLeft, {2, 9}));
  EXPECT_FALSE(GameEngineMath::DoesLeftTopRectContainPoint(topLeft, {2, 11}));
  EXPECT_TRUE(GameEngineMath::DoesLeftTopRectContainPoint(topLeft, {2, 11}, 1.0f));
  Rect r{0, 0, 4, 2};
  EXPECT_FLOAT_EQ(GameEngineMath::DistancePointToRectangle({1, 1}, r), 0);
  EXPECT_FLOAT_EQ(GameEngineMath::DistancePointToRectangle({6, 1}, r), 2);
  EXPECT_FLOAT_EQ(GameEngineMath::DistancePointToRectangle({7, 6}, r), 5);  // corner (4,2): 3-4-5
  // The two points end at x = -9, far left of the circle, and still count as a hit: they define an
  // endless line, which passes 0.5 from the centre. At y = 7 the distance is 2, more than the
  // radius.
  EXPECT_TRUE(GameEngineMath::LineIntersectsCircle({0, 5, 0}, 1, {-10, 5.5f, 0}, {-9, 5.5f, 0}));
  EXPECT_FALSE(GameEngineMath::LineIntersectsCircle({0, 5, 0}, 1, {-10, 7, 0}, {-9, 7, 0}));
}

// The numbers are exact, so any change to the generator's arithmetic shows up here. Code that
// replays a seed needs the same values every time.
TEST(GameEngineFixedRandomTest, DocumentedSequence) {
  GameEngineFixedRandom r;
  r.Seed(1);
  EXPECT_EQ(r.Random(), 41);
  EXPECT_EQ(r.Random(), 18467);
  EXPECT_EQ(r.Random(), 6334);
  GameEngineFixedRandom a, b;
  a.Seed(7);
  b.Seed(7);
  // A range of one value still uses up a draw. Skipping it would shift every later number for
  // callers sharing the seed.
  EXPECT_EQ(a.Random(5, 5), 5);
  b.Random();
  EXPECT_EQ(a.holdrand, b.holdrand);  // the degenerate range still advances
  for (int i = 0; i < 500; ++i) {
    int v = a.Random(1, 6);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 6);
    float f = a.Random(0.0f, 1.0f);
    // Float results come in steps of 1/10000, so multiplying by 10000 gives a whole number apart
    // from float rounding.
    ASSERT_NEAR(f * 10000.0f, std::round(f * 10000.0f), 1e-2);
  }
  EXPECT_FLOAT_EQ(a.Random(0.5f, 0.5f), 0.5f);
}

// Entries are compared without regard to case or surrounding spaces, and only as a whole, so "Gam"
// does not match "Game". An empty list matches nothing, not even an empty name.
TEST(GameEngineMiscTest, CommaListsAndNames) {
  EXPECT_TRUE(GameEngineMisc::CommaSeparatedStringMatches("Menu, Game", "game"));
  EXPECT_FALSE(GameEngineMisc::CommaSeparatedStringMatches("", ""));
  EXPECT_FALSE(GameEngineMisc::CommaSeparatedStringMatches("Menu,Game", "Gam"));
  EXPECT_EQ(GameEngineMisc::AddStringList("", "a"), "a");
  EXPECT_EQ(GameEngineMisc::AddStringList("a", "b"), "a,b");
  // A closing bracket at the very end leaves no text after it, and the name comes out empty.
  EXPECT_EQ(GameEngineMisc::MakeClanNeutralName("[ABC] Kicker [X]"), "");
  EXPECT_EQ(GameEngineMisc::MakeClanNeutralName("[ABC]  Kicker "), "Kicker");
  EXPECT_EQ(GameEngineMisc::Vector2FromString("1.5,-2"), Vector2(1.5f, -2));
}

// Parts are compared as numbers, so 1.10 is above 1.9 where a text comparison would say the
// opposite. Missing parts count as zero, which makes 1.2 equal to 1.2.0.0.
TEST(GameEngineMiscTest, VersionComparison) {
  struct Case {
    const char *a, *b;
    int cmp;
  };
  for (Case c : {Case{"1.2.3", "1.2.3", 0}, Case{"1.10", "1.9", 1}, Case{"1.2", "1.2.0.0", 0},
                 Case{"2.0", "10.0", -1}, Case{"1.2.3.4", "1.2.3.5", -1}})
    EXPECT_EQ(GameEngineMisc::CompareVersions(c.a, c.b), c.cmp) << c.a << " vs " << c.b;
  EXPECT_TRUE(GameEngineMisc::IsVersionGreaterOrEqual("1.10.0", "1.9"));
  EXPECT_TRUE(GameEngineMisc::IsVersionLowerOrEqual("1.9", "1.10.0"));
}

TEST(GameEngineMiscTest, TimeTexts) {
  // Minutes round up: 61 seconds have begun a second minute.
  EXPECT_EQ(GameEngineMisc::GetMins(61), "2 min");
  EXPECT_EQ(GameEngineMisc::SecondsToReadableString(2 * 86400 + 3 * 3600 + 4 * 60 + 5), "2 Days, 03:04:05");
  EXPECT_EQ(GameEngineMisc::SecondsToReadableString(90), "00:01:30");
  EXPECT_EQ(GameEngineMisc::SecondsToReadableString(86400 + 10), "1 Day, 00:00:10");
  EXPECT_EQ(GameEngineMisc::SecondsToReadableDayHoursString(2 * 86400 + 5 * 3600), "2d, 5h");
  // With no hours left, the separator still stays at the end of the text.
  EXPECT_EQ(GameEngineMisc::SecondsToReadableDayHoursString(2 * 86400), "2d, ");
  EXPECT_EQ(GameEngineMisc::SecondsToReadableDayHoursString(30), "1h");
  struct Case {
    double s;
    const char* text;
  };
  // At most two units are shown. The smaller one is rounded down, except that a remainder too
  // short for one whole unit shows as 1: an hour and 30 seconds gives "1 hour, 1 min", and an hour
  // and 90 seconds gives the same. An exact multiple shows one unit, and zero or less reads "now".
  const double D = 86400, H = 3600, M = 60;
  for (Case c : {Case{D, "1 day"}, Case{D + H, "1 day, 1 hour"}, Case{D + 5, "1 day, 1 hour"},
                 Case{D + 3 * H, "1 day, 3 hours"}, Case{2 * D + 3 * H + 5, "2 days, 3 hours"},
                 Case{2 * D, "2 days"}, Case{2 * D + 30, "2 days, 1 hour"}, Case{H, "1 hour"},
                 Case{H + 30, "1 hour, 1 min"}, Case{H + M + 30, "1 hour, 1 min"}, Case{H + 5 * M, "1 hour, 5 mins"},
                 Case{3 * H + 4 * M, "3 hours, 4 mins"}, Case{3 * H, "3 hours"}, Case{3 * H + 10, "3 hours, 1 min"},
                 Case{M, "1 min"}, Case{M + 1, "1 min, 1 sec"}, Case{M + 7, "1 min, 7 secs"},
                 Case{5 * M + 7, "5 mins, 7 secs"}, Case{5 * M, "5 mins"}, Case{5 * M + 1, "5 mins, 1 sec"},
                 Case{9, "9 secs"}, Case{1, "1 sec"}, Case{0, "now"}, Case{-5, "now"}})
    EXPECT_EQ(GameEngineMisc::SecondsToRemainingTimeString(c.s), c.text) << c.s;
}

TEST(GameEngineMiscTest, ControlSchemeScrambleIsReversible) {
  for (int v : {0, 1, 7, 1234, -56, 99999}) {
    EXPECT_EQ(GameEngineMisc::ResetControlScheme(GameEngineMisc::ApplyControlScheme(v)), v);
    EXPECT_NE(GameEngineMisc::ApplyControlScheme(v), v);
  }
  // The float version drops the fraction on the way, so 42.7 comes back as 42.
  EXPECT_FLOAT_EQ(GameEngineMisc::ResetControlScheme(GameEngineMisc::ApplyControlScheme(42.7f)), 42.0f);
}

TEST(GameEngineMiscTest, DestroyChildObjectsCountsAndUnlinks) {
  platform::Runtime rt(platform::RuntimeOptions{.fixedFrameTime = 0.02f});
  rt.CreateEmptyScene("T");
  auto& parent = rt.CreateGameObject("P");
  for (const char* n : {"a", "keep", "b"}) rt.CreateGameObject(n, &parent.transform());
  int n = GameEngineMisc::DestroyChildObjects(parent.transform(), true, false,
                                              [](platform::Transform& t) { return t.name() != "keep"; });
  EXPECT_EQ(n, 2);
  // The children leave the parent at once, before any frame has run; the frame below then lets
  // their destruction finish before the look-ups by name.
  EXPECT_EQ(parent.transform().childCount(), 1);
  rt.RunFrame();
  EXPECT_EQ(rt.Find("a", true), nullptr);
  EXPECT_NE(rt.Find("P/keep"), nullptr);
}

TEST(GameEngineDictionaryExtensionsTest, TypedLookups) {
  ObjectDictionary d{{"i", 5}, {"s", std::string("12")}, {"f", 2.5f}, {"bad", std::string("x")}, {"b", true}};
  // Starts at -1 so that the 0 after the failed conversion of "x" is visibly written by the call
  // and not left over.
  int i = -1;
  EXPECT_TRUE(GameEngineDictionaryExtensions::TryGetValue(&d, "i", i));
  EXPECT_EQ(i, 5);
  EXPECT_TRUE(GameEngineDictionaryExtensions::TryGetValue(&d, "s", i));
  EXPECT_EQ(i, 12);
  EXPECT_FALSE(GameEngineDictionaryExtensions::TryGetValue(&d, "bad", i));
  EXPECT_EQ(i, 0);
  EXPECT_FALSE(GameEngineDictionaryExtensions::TryGetValue(&d, "missing", i));
  EXPECT_FALSE(GameEngineDictionaryExtensions::TryGetValue<int>(nullptr, "i", i));
  std::string s;
  // Values are converted to the type asked for: a float becomes text here, and below a bool
  // becomes 1.0.
  EXPECT_TRUE(GameEngineDictionaryExtensions::TryGetValue(&d, "f", s));
  EXPECT_EQ(s, "2.5");
  double x = 0;
  EXPECT_TRUE(GameEngineDictionaryExtensions::TryGetValue(&d, "b", x));
  EXPECT_EQ(x, 1.0);
}

}  // namespace
