// The content managers' shared notice of the content made active.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/SimWorld.h"
#include "ui/navigation/ContentManagerBase.h"

namespace airport {
namespace {

/// A manager that only makes contents active.
class TestManager final : public ContentManagerBase {
  ENGINE_COMPONENT(TestManager, "Tests.TestManager")

 public:
  TestManager() = default;
  TestManager(const TestManager&) = default;
  // Raises the notice with the bare id; no definition or view stands behind it, so the ids used in
  // these tests need not be defined.
  void Open(const std::string& contentType) { RaiseActiveContentTypeChanged(contentType); }
};

class ContentManagerBaseTest : public ::testing::Test {
 protected:
  // The event is static and outlives each test's world. Clearing it on both sides keeps out
  // handlers from earlier tests and leaves none behind that refer to this test's locals.
  ContentManagerBaseTest() { ContentManagerBase::ResetStatics(); }
  ~ContentManagerBaseTest() override { ContentManagerBase::ResetStatics(); }
  engine::test::SimWorld sim;
};

TEST_F(ContentManagerBaseTest, EveryManagerRaisesTheOneNoticeOncePerOpenedContent) {
  auto& popups = sim->CreateGameObject("Popups").AddComponent<TestManager>();
  auto& panels = sim->CreateGameObject("Panels").AddComponent<TestManager>();
  std::vector<std::string> first;
  std::vector<std::string> second;
  engine::ScopedConnection a = ContentManagerBase::ActiveContentTypeChanged.Add(
      engine::World::CurrentOwner(), [&](const std::string& t) { first.push_back(t); });
  // Relies on handlers running in the order they were added: it reads the entry the first handler
  // has just pushed. The other way round, the first raise would call back() on an empty vector.
  engine::ScopedConnection b = ContentManagerBase::ActiveContentTypeChanged.Add(
      engine::World::CurrentOwner(), [&](const std::string& t) { second.push_back(t + " after " + first.back()); });
  panels.Open("InGamePanel");
  popups.Open("UpgradePopUp");
  EXPECT_EQ(first, (std::vector<std::string>{"InGamePanel", "UpgradePopUp"}));
  EXPECT_EQ(second, (std::vector<std::string>{"InGamePanel after InGamePanel", "UpgradePopUp after UpgradePopUp"}));
}

TEST_F(ContentManagerBaseTest, ANewRunStartsWithoutTheLastRunsSubscribers) {
  int heard = 0;
  ContentManagerBase::ActiveContentTypeChanged.Add(engine::World::CurrentOwner(), [&](const std::string&) { ++heard; });
  // Stands for the start of a new run: the handler added before it must not hear the notice that a
  // manager created afterwards raises.
  ContentManagerBase::ResetStatics();
  sim->CreateGameObject("Overlays").AddComponent<TestManager>().Open("LoadingOverlay");
  EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace airport
