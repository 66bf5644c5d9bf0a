// The frame-data cache: current values for every reader's frame handler, the physics step on each step.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/startup/GeneralEngineDataUtility.h"
#include "tests/support/SimWorld.h"

namespace airport {
namespace {

using Data = GeneralEngineDataUtility;

// A reader made before the cache: it still sees the current frame's values in its Update.
class DataReader final : public engine::Component {
  ENGINE_COMPONENT(DataReader, "Tests.Startup.Reader")

 public:
  // Update adds one entry to both lists, so index 0 is the reader's first frame and equal indices
  // belong to the same frame.
  std::vector<float> deltas;
  std::vector<float> times;
  void Update() override {
    deltas.push_back(Data::DeltaTime);
    times.push_back(Data::CTime);
  }
};

TEST(GeneralEngineDataUtilityTest, CreationCopiesEveryValueAndEachFrameRefreshesThem) {
  engine::test::SimWorld sim;
  // Three frames pass before the cache exists, so a FrameCount of 3 can only come from the copy
  // made at creation.
  sim.RunFrames(3);
  sim->CreateGameObject("Data").AddComponent<Data>();
  EXPECT_FLOAT_EQ(Data::FrameCount, 3.0f);
  EXPECT_FLOAT_EQ(Data::CTime, static_cast<float>(sim->Time().time));
  EXPECT_FLOAT_EQ(Data::FixedDeltaTime, 0.02f);
  sim.Step(0.05);
  EXPECT_FLOAT_EQ(Data::DeltaTime, 0.05f);
  EXPECT_FLOAT_EQ(Data::FrameCount, 4.0f);
  EXPECT_FLOAT_EQ(Data::CTime, static_cast<float>(sim->Time().time));
}

TEST(GeneralEngineDataUtilityTest, ReadersSeeTheCurrentFrameAndZeroWhileTimeStands) {
  engine::test::SimWorld sim;
  // The reader is created before the cache, so it gets current values only if the cache refreshes
  // ahead of the older component's Update.
  DataReader& reader = sim->CreateGameObject("DataReader").AddComponent<DataReader>();
  sim->CreateGameObject("Data").AddComponent<Data>();
  sim.Step(0.01);  // both start
  sim.Step(0.03);
  sim.SetTimeScale(0.5f);
  // The cached delta is scaled: 0.04 s at half speed gives the 0.02 expected in deltas[2].
  sim.Step(0.04);
  sim.SetTimeScale(0);
  sim.Step(0.04);
  // Four steps give four entries, so Update also runs on the frame whose time scale is 0.
  ASSERT_EQ(reader.deltas.size(), 4u);
  EXPECT_FLOAT_EQ(reader.deltas[1], 0.03f);
  EXPECT_FLOAT_EQ(reader.deltas[2], 0.02f);
  EXPECT_FLOAT_EQ(reader.deltas[3], 0.0f);
  EXPECT_FLOAT_EQ(reader.times[3], reader.times[2]) << "scaled time stands still";
}

TEST(GeneralEngineDataUtilityTest, PhysicsStepLengthIsTakenInEachStep) {
  engine::test::SimWorld sim;
  sim->CreateGameObject("Data").AddComponent<Data>();
  sim.Step(0.03);
  sim->SetFixedDeltaTime(0.01f);
  // A frame of 0.03 s spans several physics steps of 0.01 s, so the new length has a step in which
  // to be taken.
  sim.Step(0.03);
  EXPECT_FLOAT_EQ(Data::FixedDeltaTime, 0.01f);
}

}  // namespace
}  // namespace airport
