// Every content id the main scene defines opens its working screen on the first airport: the
// navigation makes the defined view active, the view is a screen class of its own (not the bare
// popup, overlay or panel a placeholder would be) unless its layout alone is the screen, and it
// closes again, leaving the manager empty. Screens that are opened only with their own parameters
// (a zone's upgrade popups, the level end) or behind a switch that is off refuse plain parameters
// without a trace: nothing stays open.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "tests/airport/game/GameRun.h"
#include "ui/navigation/ContentBase.h"
#include "ui/navigation/Nav.h"
#include "ui/navigation/OverlayManager.h"
#include "ui/navigation/OverlayView.h"
#include "ui/navigation/PanelManager.h"
#include "ui/navigation/PanelView.h"
#include "ui/navigation/PopupManager.h"
#include "ui/navigation/PopupView.h"

namespace airport {
namespace {

// The screens whose layout in content is the whole screen: the store popup holds the daily free
// ticket button; the main menu panel only the back key reaches.
const std::set<std::string> kLayoutOnly{"StorePopup", "MainMenuPanel"};
// Opened by the game only with parameters of their own, or only with their switch on.
const std::set<std::string> kOwnParameters{"RestaurantUpgradePopUp", "StoreUpgradePopUp", "GameOverPanel",
                                           "WelcomeBackPopUp"};

std::vector<std::string> DefinedIds(const ContentManagerBase& manager) {
  std::vector<std::string> ids;
  for (const std::string& id : manager.Definitions().Keys()) ids.push_back(id);
  return ids;
}

class ContentIdRun {
 public:
  ContentIdRun() {
    run.GiveSavedConsent();
    run.Boot();
    EXPECT_TRUE(run.RunUntilLevelInPlay());
    run.RunFor(1);
  }

  /// Opens `id` through `open`, checks the view and closes it again; failures name the id.
  template <class Base, class Open>
  void Check(ContentManagerBase& manager, const std::string& id, Open open) {
    SCOPED_TRACE(id);
    ContentBase* defined = manager.FindDefinition(id);
    ASSERT_NE(defined, nullptr);
    if (!kLayoutOnly.contains(id)) {
      EXPECT_NE(typeid(*defined), typeid(Base)) << "the view of " << id << " is a bare placeholder";
    }
    manager.Close();
    run.RunFor(1);
    open();
    run.RunFor(1);
    ContentBase* shown = manager.ActiveView();
    if (!kOwnParameters.contains(id)) {
      EXPECT_EQ(shown, defined) << id << " did not open its own view";
      if (shown != nullptr) {
        EXPECT_TRUE(shown->GetGameObject().ActiveInHierarchy()) << id;
      }
    }
    manager.Close();
    run.RunFor(2);
    EXPECT_EQ(manager.ActiveView(), nullptr) << id << " did not close";
  }

  test::TempFolder install;
  test::LevelRun run{install};
};

TEST(EveryContentIdOpensTest, EachPopupOverlayAndPanelIdOpensItsOwnScreenAndClosesAgain) {
  ContentIdRun r;
  PopupManager* popups = Nav::Popup();
  OverlayManager* overlays = Nav::Overlay();
  PanelManager* panels = Nav::Panel();
  ASSERT_NE(popups, nullptr);
  ASSERT_NE(overlays, nullptr);
  ASSERT_NE(panels, nullptr);
  EXPECT_FALSE(DefinedIds(*popups).empty());
  for (const std::string& id : DefinedIds(*popups))
    r.Check<PopupView>(*popups, id, [&] { popups->Open(id, NavigationType::Stack); });
  for (const std::string& id : DefinedIds(*overlays)) r.Check<OverlayView>(*overlays, id, [&] { overlays->Open(id); });
  for (const std::string& id : DefinedIds(*panels)) r.Check<PanelView>(*panels, id, [&] { panels->Open(id); });
}

}  // namespace
}  // namespace airport
