// Stat kinds: clamping, change detection, the dirty flag and its event, type checks.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "playerdata/stats/ValueStats.h"

namespace airport {
namespace {

// Drives each kind of stat through Set and watches its value, its dirty flag and its Changed event
// together. Set clamps the new value into the bounds where the kind has them and compares the
// result with the present value; only a difference is stored, marks the stat dirty, raises Changed
// and makes Set return true. Typed access is checked against the stat's declared type, and a
// mismatch throws before anything changes.
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr float kFloatMax = std::numeric_limits<float>::max();

/// Counts the Changed events of one stat.
struct ChangeCounter {
  // The handler holds this, so a counter must stay where it was built; the tests keep it as a
  // local declared after its stat.
  explicit ChangeCounter(BaseStat& stat) {
    connection = stat.Changed.Add([this] { ++count; });
  }
  int count = 0;
  // Declared after count and therefore destroyed first, so the handler is disconnected while count
  // still exists.
  engine::ScopedConnection connection;
};

struct IntCase {
  const char* name;
  std::int32_t min, start, set;
  // The expected result of Set, which also decides the dirty flag and whether the event comes once
  // or not at all.
  bool changed;
  std::int32_t after;
};

class IntStatSet : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntStatSet, ClampsAndReportsChange) {
  const IntCase& c = GetParam();
  // The start value given here neither marks the stat dirty nor counts as a change.
  IntStat stat(c.min, kIntMax, c.start);
  ChangeCounter changes(stat);
  EXPECT_EQ(stat.Set<std::int32_t>(c.set), c.changed);
  EXPECT_EQ(stat.Current(), c.after);
  EXPECT_EQ(stat.IsDirty(), c.changed);
  EXPECT_EQ(changes.count, c.changed ? 1 : 0);
}

// Clamping comes before the comparison: with bound 0 and value 0, -5 becomes 0 and nothing
// changes; with bound 1 and value 5, -100 becomes 1, which is a change.
INSTANTIATE_TEST_SUITE_P(Cases, IntStatSet,
                         ::testing::Values(IntCase{"BelowBoundAtBoundIsNoChange", 0, 0, -5, false, 0},
                                           IntCase{"LevelZeroStaysOne", 1, 1, 0, false, 1},
                                           IntCase{"PlainChange", 0, 0, 7, true, 7},
                                           IntCase{"ClampedToLowerBound", 1, 5, -100, true, 1},
                                           IntCase{"SameValue", 0, 7, 7, false, 7},
                                           IntCase{"NegativeLowerBound", -1, -1, -1, false, -1},
                                           IntCase{"UpperBound", 0, 0, kIntMax, true, kIntMax}),
                         [](const ::testing::TestParamInfo<IntCase>& p) { return std::string(p.param.name); });

TEST(IntStat, StartsAtLowerBoundAndKeepsAnOutOfBoundValueUntilSet) {
  EXPECT_EQ(IntStat(-1, kIntMax).Current(), -1);
  // The constructor takes 0 as it is, although the lower bound is 1; only Set clamps.
  IntStat loaded(1, kIntMax, 0);  // as loaded from a store holding 0
  EXPECT_EQ(loaded.Current(), 0);
  EXPECT_TRUE(loaded.Set<std::int32_t>(0));  // clamps to 1, which differs from 0
  EXPECT_EQ(loaded.Current(), 1);
  EXPECT_TRUE(loaded.IsDirty());
}

TEST(IntStat, SecondEqualSetWhileDirtyRaisesNothing) {
  IntStat stat(0, kIntMax);
  ASSERT_TRUE(stat.Set<std::int32_t>(3));
  // Connected after the first Set, so the event of the real change is not counted.
  ChangeCounter changes(stat);
  EXPECT_FALSE(stat.Set<std::int32_t>(3));
  EXPECT_EQ(changes.count, 0);
  EXPECT_TRUE(stat.IsDirty());
}

// Changed follows the write of true, not a switch from false to true: two writes give two events.
// Writing false gives none, so a flag can be cleared without waking the listeners.
TEST(BaseStat, EveryWriteOfTrueToTheFlagRaisesChanged) {
  BoolStat stat(false);
  ChangeCounter changes(stat);
  stat.SetIsDirty(true);
  stat.SetIsDirty(true);
  EXPECT_EQ(changes.count, 2);
  stat.SetIsDirty(false);
  EXPECT_EQ(changes.count, 2);
  EXPECT_FALSE(stat.IsDirty());
}

TEST(BaseStat, ChangedSeesTheNewValue) {
  IntStat stat(0, kIntMax);
  // The stat cannot hold -1, as its lower bound is 0, so a handler that did not run would be
  // noticed.
  std::int32_t seen = -1;
  // Runs inside Set once the value is stored, so a listener reading the stat gets 9 and not the
  // earlier 0.
  auto c = stat.Changed.Add([&] { seen = stat.Current(); });
  (void)stat.Set<std::int32_t>(9);
  EXPECT_EQ(seen, 9);
  c.Disconnect();
}

TEST(FloatStat, OnlyAnIdenticalValueIsNoChange) {
  FloatStat stat(0, kFloatMax, 1.5f);
  EXPECT_FALSE(stat.Set(1.5f));
  // The very next float above 1.5 already counts as a change; the comparison has no tolerance.
  EXPECT_TRUE(stat.Set(std::nextafter(1.5f, 2.0f)));
  EXPECT_TRUE(stat.Set(-2.0f));
  EXPECT_EQ(stat.Current(), 0.0f);
  EXPECT_FALSE(stat.Set(-0.0f));  // the same number
}

TEST(FloatStat, InfinityClampsAndNaNIsRefused) {
  FloatStat stat(0, kFloatMax, 2.0f);
  EXPECT_TRUE(stat.Set(std::numeric_limits<float>::infinity()));
  EXPECT_EQ(stat.Current(), kFloatMax);
  // Cleared so that the refused NaN below can be seen to leave the flag alone.
  stat.SetIsDirty(false);
  ChangeCounter changes(stat);
  // NaN is neither below nor above a bound and equals nothing, itself included, so clamping and
  // comparing alone would take it for a change.
  EXPECT_FALSE(stat.Set(std::numeric_limits<float>::quiet_NaN()));
  EXPECT_EQ(stat.Current(), kFloatMax);
  EXPECT_FALSE(stat.IsDirty());
  EXPECT_EQ(changes.count, 0);
}

TEST(LongStat, ClampsBothWays) {
  LongStat stat(10, 20);
  EXPECT_EQ(stat.Current(), 10);
  EXPECT_TRUE(stat.Set<std::int64_t>(1'000));
  EXPECT_EQ(stat.Current(), 20);
  // 25 clamps to 20, which is already the value.
  EXPECT_FALSE(stat.Set<std::int64_t>(25));
  EXPECT_TRUE(stat.Set<std::int64_t>(-4));
  EXPECT_EQ(stat.Current(), 10);
}

TEST(BoolStat, ChangesOnlyOnADifferentValue) {
  BoolStat stat(true);
  EXPECT_FALSE(stat.Set(true));
  EXPECT_FALSE(stat.IsDirty());
  EXPECT_TRUE(stat.Set(false));
  EXPECT_FALSE(stat.Get<bool>());
}

TEST(DateStat, DefaultsToTheSmallestDateAndDropsTheKind) {
  DateStat stat;
  EXPECT_EQ(stat.Current(), 0);
  EXPECT_EQ(stat.Max(), 3155378975999999999LL);
  const engine::Ticks local = 638'000'000'000'000'000LL;
  EXPECT_TRUE(stat.Set(Date{local, DateKind::Local}));
  const Date back = stat.Get<Date>();
  EXPECT_EQ(back.ticks, local);
  // The kind that was set is not kept with the ticks, so it reads back as Unspecified.
  EXPECT_EQ(back.kind, DateKind::Unspecified);
  EXPECT_FALSE(stat.Set(Date{local, DateKind::Utc}));  // same ticks, other kind: no change
}

TEST(DateStat, ClampsTicksIntoTheValidDates) {
  DateStat stat(5);
  EXPECT_TRUE(stat.Set(Date{-3}));
  EXPECT_EQ(stat.Current(), 0);
  EXPECT_TRUE(stat.Set(Date{std::numeric_limits<std::int64_t>::max()}));
  EXPECT_EQ(stat.Current(), stat.Max());
}

TEST(StringStat, ComparesCharacterForCharacterAndReconstructDoesNothing) {
  StringStat stat("a");
  EXPECT_FALSE(stat.Set(std::string("a")));
  EXPECT_TRUE(stat.Set(std::string("b")));
  EXPECT_TRUE(stat.Set(std::string("B")));
  // Cleared first, so that a Reconstruct with any effect would show in the value or in the flag.
  stat.SetIsDirty(false);
  stat.Reconstruct("zzz");
  EXPECT_EQ(stat.Current(), "B");
  EXPECT_FALSE(stat.IsDirty());
}

TEST(StatTypes, OnlyTheDeclaredTypePassesAndAWrongOneChangesNothing) {
  IntStat number(0, kIntMax, 4);
  ChangeCounter changes(number);
  EXPECT_THROW((void)number.Set(4.5f), InvalidCastError);
  // No conversion is tried, even for a 5 that would fit into the stat.
  EXPECT_THROW((void)number.Set<std::int64_t>(5), InvalidCastError);
  EXPECT_THROW((void)number.Get<float>(), InvalidCastError);
  EXPECT_EQ(number.Current(), 4);
  EXPECT_FALSE(number.IsDirty());
  EXPECT_EQ(changes.count, 0);

  BoolStat flag(true);
  EXPECT_THROW((void)flag.Get<std::int32_t>(), InvalidCastError);
  LongStat big(0, 10);
  EXPECT_THROW((void)big.Get<Date>(), InvalidCastError);  // a long is not a date
  DateStat date;
  // Nor is a date a long, although it is kept as ticks.
  EXPECT_THROW((void)date.Get<std::int64_t>(), InvalidCastError);
  StringStat text("x");
  EXPECT_THROW((void)text.Get<bool>(), InvalidCastError);
}

TEST(StatTypes, DeclaredTypesAreNamedForMessages) {
  EXPECT_EQ(IntStat(0, 1).GetStatType().name, "int");
  EXPECT_EQ(DateStat().GetStatType().name, "Date");
  EXPECT_EQ(std::string(CustomStatException(TypeOf<bool>()).what()), "Given Type: bool is NOT numerical");
}

}  // namespace
}  // namespace airport
