// The frame-rate sampler: outlier filter, real-time sampling on the simulated clock, one sampling at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "foundation/routines/CoroutineController.h"
#include "services/quality/QorGmFpsSampler.h"
#include "tests/support/SimWorld.h"

namespace airport {
namespace {

float Identity(float v) { return v; }

struct FilterCase {
  std::vector<float> samples;
  std::vector<float> kept;
  float mean;
};

TEST(FpsSamplerFilterTest, KeepsValuesWithinOneDeviation) {
  const std::vector<FilterCase> cases = {
      {{60, 60, 60, 10}, {60, 60, 60}, 60},      // mean 47.5, deviation about 21.65: the 10 goes
      {{30, 30, 30, 30}, {30, 30, 30, 30}, 30},  // all equal: all kept
      {{42}, {42}, 42},                          // one sample is always kept
      {{20, 40}, {20, 40}, 30},                  // both exactly one deviation away: kept (inclusive)
      {{50, 52, 48, 5, 95}, {50, 52, 48}, 50},
  };
  for (const FilterCase& c : cases) {
    EXPECT_EQ(QorGmFpsSampler::SkipOutliers(c.samples, 1.0, Identity), c.kept);
    EXPECT_FLOAT_EQ(QorGmFpsSampler::FilteredMean(c.samples), c.mean);
  }
  EXPECT_NEAR(QorGmFpsSampler::StandardDeviation(std::vector<float>{60, 60, 60, 10}, Identity), 21.65, 0.01);
}

TEST(FpsSamplerFilterTest, NoSamplesGiveNothingAndNoDivision) {
  const std::vector<float> none;
  EXPECT_TRUE(QorGmFpsSampler::SkipOutliers(none, 1.0, Identity).empty());
  EXPECT_EQ(QorGmFpsSampler::StandardDeviation(none, Identity), 0.0);
  EXPECT_EQ(QorGmFpsSampler::FilteredMean(none), 0.0f);
}

TEST(FpsSamplerFilterTest, SelectorPicksTheValue) {
  struct Frame {
    int id;
    double fps;
  };
  const std::vector<Frame> frames = {{1, 59}, {2, 61}, {3, 12}, {4, 60}};
  const std::vector<Frame> kept = QorGmFpsSampler::SkipOutliers(frames, 1.0, [](const Frame& f) { return f.fps; });
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0].id, 1);
  EXPECT_EQ(kept[1].id, 2);
  EXPECT_EQ(kept[2].id, 4);
}

/// A world whose frames the sampler reads through the render system's frame-time source.
class FpsSamplerTest : public ::testing::Test {
 protected:
  FpsSamplerTest() {
    CoroutineController::Reset();
    engine::RenderSystem::Of(sim.world()).SetFrameTimeSource([this] { return 1.0 / fps; });
  }
  ~FpsSamplerTest() override { CoroutineController::Reset(); }

  engine::test::SimWorld sim;
  double fps = 30;
  QorGmFpsSampler sampler;
};

TEST_F(FpsSamplerTest, SamplesAtTheRateInRealTimeAndReportsTheMean) {
  std::optional<float> result;
  double reportedAt = -1;
  sim.SetTimeScale(0);  // real-time waits go on while the game stands still
  sampler.TakeSample(20, 10, [&](float average) {
    result = average;
    reportedAt = sim->Time().unscaledTime;
  });
  sim.RunFor(1.0);
  EXPECT_FALSE(result);
  EXPECT_NEAR(static_cast<double>(sampler.Snapshots().size()), 10, 1);
  ASSERT_TRUE(sim.RunUntil([&] { return result.has_value(); }, 3));
  EXPECT_FLOAT_EQ(*result, 30.0f);
  EXPECT_NEAR(reportedAt, 2.0, 0.1);  // 20 samples at 10 per second
}

TEST_F(FpsSamplerTest, AStallFrameIsDroppedAsAnOutlier) {
  std::optional<float> result;
  fps = 60;
  sampler.TakeSample(10, 10, [&](float average) { result = average; });
  // One sample lands on a frame that took a quarter of a second.
  ASSERT_TRUE(sim.RunUntil([&] { return sampler.Snapshots().size() == 5; }, 2));
  fps = 4;
  ASSERT_TRUE(sim.RunUntil([&] { return sampler.Snapshots().size() == 6; }, 1));
  fps = 60;
  ASSERT_TRUE(sim.RunUntil([&] { return result.has_value(); }, 2));
  EXPECT_FLOAT_EQ(*result, 60.0f);
}

TEST_F(FpsSamplerTest, ASecondSamplingWhileOneRunsIsRefusedAndEmptiesTheSamples) {
  std::vector<float> first;
  int secondCalls = 0;
  sampler.TakeSample(10, 10, [&](float average) { first.push_back(average); });
  ASSERT_TRUE(sim.RunUntil([&] { return sampler.Snapshots().size() == 4; }, 2));
  sampler.TakeSample(10, 10, [&](float) { ++secondCalls; });
  EXPECT_TRUE(sampler.Snapshots().empty());
  sim.RunFor(3);
  // The running sampling collects its own count again into the emptied list, then reports once.
  ASSERT_EQ(first.size(), 1u);
  EXPECT_FLOAT_EQ(first[0], 30.0f);
  EXPECT_EQ(secondCalls, 0);
  EXPECT_EQ(sampler.Snapshots().size(), 10u);
}

TEST_F(FpsSamplerTest, ZeroSamplesReportZeroWithoutMeasuring) {
  std::optional<float> result;
  sampler.TakeSample(0, 10, [&](float average) { result = average; });
  ASSERT_TRUE(sim.RunUntil([&] { return result.has_value(); }, 1));
  EXPECT_EQ(*result, 0.0f);
  EXPECT_TRUE(sampler.Snapshots().empty());
}

}  // namespace
}  // namespace airport
