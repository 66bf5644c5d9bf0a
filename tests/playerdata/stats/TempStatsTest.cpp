// The in-memory stats store: typed access without any loading or saving.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "playerdata/stats/TempStats.h"

namespace airport {
namespace {

// Runs the static in-memory store over a dictionary the test owns: calls find a stat by its key
// and work on that same object, so clamping, the dirty flag and type checks behave as on the stat
// itself.
TEST(TempStats, ReadsAndWritesTheGivenStatsAndFailsLikeTheSavedStore) {
  StatDictionary stats;
  stats.Add("Count", std::make_shared<IntStat>(2, 10));
  stats.Add("On", std::make_shared<BoolStat>(false));
  TempStats::Initialize(stats);
  // 50 is above the upper bound and is kept as 10.
  TempStats::Set<std::int32_t>("Count", 50);
  EXPECT_EQ(TempStats::Get<std::int32_t>("Count"), 10);
  EXPECT_TRUE(stats.At("Count").IsDirty());
  EXPECT_EQ(TempStats::GetMin<std::int32_t>("Count"), 2);
  EXPECT_THROW((void)TempStats::GetMax<bool>("On"), InvalidCastError);
  EXPECT_THROW((void)TempStats::GetMax<float>("Count"), InvalidCastError);
  EXPECT_THROW((void)TempStats::Get<float>("Count"), InvalidCastError);
  EXPECT_THROW(TempStats::Set("Missing", true), StatKeyNotFoundError);
  TempStats::Reset();
  // After Reset even a key that was there before fails.
  EXPECT_ANY_THROW((void)TempStats::Get<bool>("On"));
}

}  // namespace
}  // namespace airport
