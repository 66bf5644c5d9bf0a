// A new save played by the scripted thumb until the first airport has opened buildings, quit, and
// started again on the same data folder with the play-through's remote settings: the start after
// the time away opens the welcome-back popup, which the thumb answers by collecting the income
// waiting and closing it, without travelling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/game/AirportZone.h"
#include "airport/game/InGameController.h"
#include "app/airport/App.h"
#include "characters/offline/PassiveRevenueController.h"
#include "characters/tickets/AutoSaveManager.h"
#include "economy/records/AirportDataRecorder.h"
#include "tests/support/autoplay/ServedAutoplay.h"
#include "ui/navigation/GameContentTypes.h"
#include "ui/navigation/Nav.h"
#include "ui/navigation/PopupManager.h"

namespace airport_app {
namespace {

constexpr std::int64_t kRestartGameId = 7;
constexpr double kFirstRunSeconds = 1800;  // the buildings wanted come within minutes
constexpr int kOpenedBeforeQuit = 3;
constexpr double kSecondRunSeconds = 600;
constexpr double kPlayOnAfterClose = 30;  // the thumb plays on a little after the popup

TEST(RestartPlayThroughTest, AStartAfterTimeAwayOpensTheWelcomeBackPopupAndTheThumbCollectsIt) {
  test::ServedAutoplay run;
  ASSERT_TRUE(run.Start(kRestartGameId, kFirstRunSeconds));
  AppOptions& o = run.options;
  RunHooks& hooks = run.hooks;

  // First run: a new game, no popup; quit once some buildings are open.
  bool popupInFirstRun = false;
  hooks.stop = [&] {
    const airport::PopupManager* popups = airport::Nav::Popup();
    if (popups != nullptr && popups->ActiveContentType() == airport::GameContentTypes::WelcomeBackPopUp)
      popupInFirstRun = true;
    return airport::BuildingControllerBase::ActivatedBuildingCount >= kOpenedBeforeQuit &&
           airport::InGameController::Instance() != nullptr && !airport::InGameController::Instance()->IsChangingZone();
  };
  ASSERT_EQ(RunApp(o, hooks), 0) << run.err.str();
  EXPECT_FALSE(popupInFirstRun) << "a new game was never left";
  ASSERT_NE(run.out.str().find("stopped"), std::string::npos) << "the first airport opened its buildings";

  // Second run on the same folder and server.
  const std::string first(airport::AirportDataRecorder::_airportMap[0].id);
  bool shown = false;
  bool closed = false;
  bool travelled = false;
  std::int64_t balanceAtOpen = 0;
  std::int64_t balanceAtClose = 0;
  std::int32_t amount = 0;
  double closedAt = -1;
  o.seconds = kSecondRunSeconds;
  run.out.str("");
  hooks.stop = [&] {
    const airport::InGameController* game = airport::InGameController::Instance();
    const airport::PopupManager* popups = airport::Nav::Popup();
    if (game == nullptr || popups == nullptr) return false;
    if (game->IsChangingZone() || game->CurrentZone != airport::AirportZone::Zone1) travelled = true;
    const bool active = popups->ActiveContentType() == airport::GameContentTypes::WelcomeBackPopUp;
    if (active && !shown) {
      shown = true;
      balanceAtOpen = airport::AutoSaveManager::CollectedTicketAmount();
      amount = airport::PassiveRevenueController::AirportRow(first).amount;
    }
    if (shown && !active && !closed) {
      closed = true;
      balanceAtClose = airport::AutoSaveManager::CollectedTicketAmount();
      closedAt = game->GetWorld().Time().time;
    }
    return closed && game->GetWorld().Time().time - closedAt >= kPlayOnAfterClose;
  };
  ASSERT_EQ(RunApp(o, hooks), 0) << run.err.str();
  const std::string text = run.out.str();
  const std::string tail = text.substr(text.size() - std::min<std::size_t>(text.size(), 3000));
  ASSERT_TRUE(shown) << "the start after the quit opened the welcome-back popup\n" << tail;
  ASSERT_TRUE(closed) << "the thumb closed it\n" << tail;
  EXPECT_GT(amount, 0);
  EXPECT_GE(balanceAtClose - balanceAtOpen, amount) << "the first airport's income was collected";
  EXPECT_FALSE(travelled) << "the thumb never presses Go";
}

}  // namespace
}  // namespace airport_app
