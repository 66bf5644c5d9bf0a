// Random ranges, GUID texts, dates and rotations.
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/core/Guid.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"

namespace engine::test {
namespace {

// Checks value types by sampling and by fixed examples: random ranges, generated GUID texts, date
// conversion and rotations. The random tests draw many values from generators with fixed seeds, so
// a run is repeatable and a failure points to a change in the generator or its mapping to a range.
TEST(Random, IntRangeIsHalfOpenAndEmptyRangeGivesMin) {
  Random r(7);
  struct Case {
    int a, b, lo, hi;
  };
  // The upper bound is left out, so 5..10 yields 5 to 9. An empty range (3..3) or a reversed one
  // (4..2) gives the first argument.
  for (const Case c :
       {Case{0, 1, 0, 0}, Case{5, 10, 5, 9}, Case{-180, 180, -180, 179}, Case{3, 3, 3, 3}, Case{4, 2, 4, 4}}) {
    std::set<int> seen;
    // The widest case has 360 values, about 5.6 draws each. Both ends must turn up, so fewer draws
    // or another seed could fail without any fault in Range.
    for (int i = 0; i < 2000; ++i) seen.insert(r.Range(c.a, c.b));
    EXPECT_EQ(*seen.begin(), c.lo) << c.a << ".." << c.b;
    EXPECT_EQ(*seen.rbegin(), c.hi) << c.a << ".." << c.b;
  }
}

TEST(Random, FloatRangeIncludesBothEnds) {
  Random r(11);
  // Starts at the opposite ends, so the first draw replaces both.
  float lo = 1, hi = 0;
  for (int i = 0; i < 200000; ++i) {
    const float v = r.Value();
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  // With 200000 even draws about 20 fall within 1e-4 of each end, enough to show that the range is
  // filled.
  EXPECT_LT(lo, 1e-4f);
  EXPECT_GT(hi, 1.0f - 1e-4f);
  EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
  for (int i = 0; i < 1000; ++i) {
    const float v = r.Range(30.0f, 50.0f);
    EXPECT_TRUE(v >= 30.0f && v <= 50.0f);
  }
}

TEST(Random, SameSeedSameStream) {
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(Guid, LowerCaseVersion4TextAndSeparateStream) {
  GuidGenerator g(1);
  // 8-4-4-4-12 lower-case hex, version nibble 4, variant 8..b.
  auto form = [](const std::string& s) {
    if (s.size() != 36) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
      const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
      // One comparison catches both a missing dash and a dash in the wrong place.
      if (dash != (s[i] == '-')) return false;
      if (!dash && !((s[i] >= '0' && s[i] <= '9') || (s[i] >= 'a' && s[i] <= 'f'))) return false;
    }
    // Index 14 opens the third group and holds the version; index 19 opens the fourth and holds
    // the variant.
    return s[14] == '4' && std::string_view("89ab").find(s[19]) != std::string_view::npos;
  };
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    const std::string s = g.NewGuid();
    EXPECT_TRUE(form(s)) << s;
    seen.insert(s);
  }
  // The set drops duplicates, so a smaller size would mean a repeated GUID.
  EXPECT_EQ(seen.size(), 1000u);
}

TEST(DateTime, TicksFieldsAndTexts) {
  EXPECT_EQ(DateTime::FromUnixMilliseconds(0), DateTime::kUnixEpochTicks);
  // A leap day with a milliseconds part, dereferenced directly because the date is valid; the same
  // day in 2023 yields no value below.
  const Ticks t = *DateTime::FromFields({2024, 2, 29, 23, 59, 58, 123});
  const DateTime::Fields f = DateTime::ToFields(t);
  EXPECT_EQ(f.year, 2024);
  EXPECT_EQ(f.month, 2);
  EXPECT_EQ(f.day, 29);
  EXPECT_EQ(f.hour, 23);
  EXPECT_EQ(f.millisecond, 123);
  EXPECT_FALSE(DateTime::FromFields({2023, 2, 29}).has_value());
  EXPECT_EQ(DateTime::FormatGeneral(t), "02/29/2024 23:59:58");
  // The general text stops at whole seconds, so parsing it back loses the 123 milliseconds.
  EXPECT_EQ(DateTime::ParseGeneral("02/29/2024 23:59:58"), t - 123 * DateTime::kTicksPerMillisecond);
  EXPECT_EQ(DateTime::FormatLongDate(t), "29 February 2024");
  EXPECT_EQ(DateTime::ParseLongDate("7 March 2026"), DateTime::FromFields({2026, 3, 7}));
  EXPECT_FALSE(DateTime::ParseLongDate("7 Mars 2026").has_value());
  EXPECT_FALSE(DateTime::ParseGeneral("garbage").has_value());
  EXPECT_EQ(DateTime::ToFields(DateTime::kMaxTicks).year, 9999);
  // Tick 0 lies in year 1, not at the Unix epoch.
  EXPECT_EQ(DateTime::ToFields(0).year, 1);
}

TEST(Quaternion, EulerRoundTripAndRotation) {
  // Angles come back within 0 to 360: 350 and 270 must not return as -10 and -90, though they
  // describe the same rotation.
  for (Vector3 e : {Vector3{10, 20, 30}, Vector3{0, 270, 0}, Vector3{350, 0, 45}}) {
    const Vector3 back = Quaternion::Euler(e).EulerAngles();
    EXPECT_NEAR(back.x, e.x, 1e-3);
    EXPECT_NEAR(back.y, e.y, 1e-3);
    EXPECT_NEAR(back.z, e.z, 1e-3);
  }
  // A quarter turn about y carries Forward to +x, which fixes the sign of the rotation;
  // LookRotation has to agree with it.
  const Vector3 v = Quaternion::Euler(0, 90, 0) * Vector3::Forward();
  EXPECT_NEAR(v.x, 1, 1e-5);
  EXPECT_NEAR(v.z, 0, 1e-5);
  const Quaternion look = Quaternion::LookRotation(Vector3{1, 0, 0});
  EXPECT_NEAR((look * Vector3::Forward()).x, 1, 1e-5);
}

}  // namespace
}  // namespace engine::test
