// The scripted player in a flight of the first airport (the management game off): with the
// overlay's auto-pilot button shown it taps it through the event system once and lets the plane fly
// itself; without it, it steers with the joystick as before. Either way the plane lands back.
#include <gtest/gtest.h>

#include <string>

#include "airport/game/LevelBehaviour.h"
#include "app/autoplay/ScriptedPlayer.h"
#include "characters/input/InputController.h"
#include "engine/ui/Joystick.h"
#include "minigames/flight/FlightMode.h"
#include "minigames/flight/PlaneMotionBehaviour.h"
#include "minigames/switching/MiniGameController.h"
#include "playerdata/PlayerData.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "tests/airport/game/GameRun.h"
#include "ui/hud/AutoPilotButtonElement.h"
#include "ui/hud/InGamePanel.h"

namespace airport_app {
namespace {

struct FlightGoalCase {
  const char* name;
  const char* settings;
  // Expected over the flight:
  int engaged;       ///< auto-pilot engagements raised by the button
  bool autoAtOnce;   ///< the plane flies by itself within a second of the flight's start
  bool thumbSteers;  ///< the thumb dragged the joystick while the plane flew by hand
};

TEST(FlightGoalTest, TapsTheAutoPilotButtonWhenShownElseSteersAndLandsEitherWay) {
  const FlightGoalCase cases[] = {
      {"the auto-pilot switch on", R"({"managementMinigameEnabled":false,"autoPilotEnabled":true})", 1, true, false},
      {"the switch off: steered", R"({"managementMinigameEnabled":false})", 0, false, true},
  };
  for (const FlightGoalCase& c : cases) {
    SCOPED_TRACE(c.name);
    airport::test::TempFolder install;
    airport::test::LevelRun run(install);
    run.Start();
    airport::PlayerData::Instance().SetTutorialStep(20);
    ASSERT_TRUE(airport::GmPreferences::SetString(airport::QorGmRemoteSettings::_remoteSettingsKey, c.settings));
    airport::QorGm::RemoteSettings().InitializeOffline();
    ASSERT_TRUE(run.LoadFirstScene("Boot"));
    ASSERT_TRUE(run.RunUntilLevelInPlay(10));
    int engaged = 0;
    const engine::ScopedConnection counting = airport::AutoPilotButtonElement::AutoPilotEngaged.Add(
        run.world(), [&engaged](bool on) { engaged += on ? 1 : 0; });

    std::string trace;
    ScriptedPlayerDef def;
    def.onTrace = [&trace](const std::string& line) { trace += line + "\n"; };
    ScriptedPlayer player(run.world(), def);
    ASSERT_TRUE(run.sim().RunUntil([] { return airport::InGamePanel::Instance() != nullptr; }, 5));
    // Settle into the airport, then a full plane of the first gate takes off.
    for (const double until = run.Now() + 3; run.Now() < until; run.Step()) player.Tick();
    airport::MiniGameController* games = airport::MiniGameController::Instance();
    ASSERT_NE(games, nullptr);
    airport::LevelBehaviour::Instance()->SetPlanePaseengerQuota(9);
    games->SwitchMiniGame(airport::MiniGameType::Flight, "a1.gate.1");
    const airport::PlaneMotionBehaviour* plane = nullptr;
    double flying = -1;
    bool autoAtOnce = false;
    bool steered = false;
    bool returned = false;
    for (const double until = run.Now() + 150; run.Now() < until; run.Step()) {
      player.Tick();
      if (plane == nullptr) plane = run.world().FindObjectOfType<airport::PlaneMotionBehaviour>();
      const bool inFlight = games->currentMiniGameType == airport::MiniGameType::Flight && !games->IsSwitching();
      if (inFlight && flying < 0) flying = run.Now();
      if (inFlight && plane != nullptr) {
        if (run.Now() - flying < 1.0 && plane->FlightMode == airport::FlightMode::Auto) autoAtOnce = true;
        const airport::InputController* input = airport::InputController::Instance();
        const engine::Joystick* stick =
            input != nullptr ? input->GetGameObject().GetComponent<engine::Joystick>() : nullptr;
        if (run.Now() - flying > 1.0 && plane->FlightMode == airport::FlightMode::Manual && stick != nullptr &&
            stick->IsDragging())
          steered = true;
      }
      if (flying >= 0 && games->currentMiniGameType == airport::MiniGameType::AirPort && !games->IsSwitching()) {
        returned = true;
        break;
      }
    }
    ASSERT_GE(flying, 0) << "the flight began";
    EXPECT_TRUE(returned) << "landed back at the airport\n" << trace;
    EXPECT_EQ(engaged, c.engaged);
    EXPECT_EQ(autoAtOnce, c.autoAtOnce);
    EXPECT_EQ(trace.find("auto-pilot pressed") != std::string::npos, c.engaged > 0) << trace;
    EXPECT_EQ(steered, c.thumbSteers);
  }
}

}  // namespace
}  // namespace airport_app
