// The popup wait list and the one open panel: order of showing, closing, and the notices each raises.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/SimWorld.h"
#include "ui/navigation/Nav.h"

namespace airport {
namespace {

struct Navigation : ::testing::Test {
  engine::test::SimWorld sim;
  PopupManager* popups = nullptr;
  PanelManager* panels = nullptr;
  std::vector<std::string> notices;
  engine::ScopedConnection c;
  void SetUp() override {
    engine::GameObject& ui = sim->CreateGameObject("UI");
    popups = &ui.AddComponent<PopupManager>();
    panels = &ui.AddComponent<PanelManager>();
    c = ContentManagerBase::ActiveContentTypeChanged.Add(engine::World::CurrentOwner(),
                                                         [this](const std::string& id) { notices.push_back(id); });
  }
};

TEST_F(Navigation, PopupsShowOneAtATimeStackedFirstQueuedLast) {
  EXPECT_EQ(Nav::Popup(), popups);
  popups->Register("A", NavigationType::Queue);
  popups->Register("B", NavigationType::Queue);
  popups->Register("C", NavigationType::Stack);
  EXPECT_EQ(popups->ActiveContentType(), "A") << "shown at once: none was active";
  ASSERT_EQ(popups->Waiting().size(), 2u);
  EXPECT_EQ(popups->Waiting()[0]->ContentType, "C") << "a stacked popup waits at the front";

  popups->Close("B");
  EXPECT_EQ(popups->ActiveContentType(), "A") << "another id does not close the active popup";
  std::vector<std::string> closed;
  engine::ScopedConnection onClosed =
      popups->Closed.Add([&](const std::string& id) { closed.push_back(id + (popups->ActiveParams() ? "+" : "-")); });
  popups->CloseNow();
  popups->Close("C");
  popups->CloseNow();
  popups->CloseNow();
  EXPECT_EQ(closed, (std::vector<std::string>{"A-", "C-", "B-"})) << "listeners see the manager empty";
  EXPECT_EQ(notices, (std::vector<std::string>{"A", "C", "B"}));
  EXPECT_EQ(popups->ActiveParams(), nullptr);
}

TEST_F(Navigation, ChangingToTheOpenPanelDoesNothingAndAChangeClosesTheOldOne) {
  EXPECT_EQ(Nav::Panel(), panels);
  bool closedWell = false;
  auto first = std::make_shared<PanelParams>("InGamePanel");
  first->CloseCallback = [&](bool success) { closedWell = success; };
  panels->ChangePanel(first);
  panels->ChangePanel("InGamePanel");
  EXPECT_EQ(notices, std::vector<std::string>{"InGamePanel"});
  panels->ChangePanel("GameOverPanel");
  EXPECT_TRUE(closedWell);
  EXPECT_EQ(panels->ActiveContentType(), "GameOverPanel");
  panels->Close();
  EXPECT_EQ(panels->ActiveParams(), nullptr);

  sim->Destroy(panels->GetGameObject());
  sim.Step();
  EXPECT_EQ(Nav::Panel(), nullptr) << "a destroyed manager is looked up again, and there is none";
}

}  // namespace
}  // namespace airport
