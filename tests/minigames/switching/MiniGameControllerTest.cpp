// Switching between the first airport and its mini-games behind the fade, on real time: the
// frozen and restored airport side, the swap a second later, the level gained on a return with
// every building open, an ignored second request, the gates restarted, the over-flight flag.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/buildings/GateController.h"
#include "characters/player/PlayerController.h"
#include "characters/player/PlayerMovementController.h"
#include "economy/records/BuildingInformation.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "foundation/time/TimeScaleArbiter.h"
#include "minigames/ragdoll/VehicleEnvironmentManager.h"
#include "minigames/switching/AirportMiniGame.h"
#include "minigames/switching/MiniGameController.h"
#include "minigames/switching/RagdollMiniGame.h"
#include "playerdata/PlayerData.h"
#include "progression/missions/QuestPropagation.h"
#include "progression/pacing/InterstitialManager.h"
#include "services/analytics/QorAnalyticsController.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "services/reports/QorGmPlayerProgress.h"
#include "tests/airport/game/GameRun.h"
#include "ui/feedback/CrossfadeBehaviour.h"
#include "ui/hud/HomeButtonElement.h"
#include "ui/hud/InGamePanel.h"
#include "ui/navigation/GameContentTypes.h"
#include "ui/navigation/Nav.h"

namespace airport {
namespace {

using engine::ScopedConnection;

/// What the switch raised, each with the real time since the request.
struct SwitchLog {
  // The flag tells whether the panel was switched on or off.
  std::vector<std::pair<double, bool>> ragdollPanel, flightPanel;
  std::vector<std::pair<double, MiniGameType>> completed;
  // Filled in the same callback as completed, so equal indexes belong to the same completion.
  std::vector<bool> coveredAtComplete;  ///< the screen fully covered when each completion was raised
  std::vector<double> flightStarted, airportStarted, driven, ending;
  // Holds "?" for a report whose parameter is missing or is not a string, so that such a report
  // fails the comparison and is not overlooked.
  std::vector<std::string> switched;  ///< "MiniGameType" of each "SwitchedMiniGame" report
};

/// The first airport in play at time scale 0, under the main scene's camera (orthographic, with a
/// brain).
/// The seating game is left through the home button as soon as it has started, so that each
/// switch into it is followed by the return.
class SwitchingRun {
 public:
  // A remote text given here is stored after the boot and before the level is in play, so the
  // level starts with those settings. Without one the stored settings are left as they are.
  explicit SwitchingRun(const std::string& remote = {}) : run(install) {
    run.Boot();
    if (!remote.empty()) {
      // The text has to be stored first, since the offline initialisation on the next line is what
      // brings it into use.
      EXPECT_TRUE(GmPreferences::SetString(QorGmRemoteSettings::_remoteSettingsKey, remote));
      QorGm::RemoteSettings().InitializeOffline();
    }
    EXPECT_TRUE(run.RunUntilLevelInPlay());
    // The tests use the panel's instance without a check, so the run waits until it exists.
    EXPECT_TRUE(run.sim().RunUntil([] { return InGamePanel::Instance() != nullptr; }, 5));
    run.sim().RunFor(1);
    camera = engine::Camera::Main(run.world());
    EXPECT_NE(camera, nullptr) << "the main scene's camera";
    EXPECT_TRUE(camera->IsOrthographic());
    brain = camera->GetGameObject().GetComponent<engine::CameraBrain>();
    EXPECT_NE(brain, nullptr);
    // Pins the blend the main scene starts with. The switch sets it to zero and has to bring back
    // this value, which the tests compare with the same constant.
    EXPECT_EQ(brain->DefaultBlend(), AirportBlend);
    controller = MiniGameController::Instance();
    player = PlayerController::Find();
    // The roots are told apart by the type of their mini-game and not by their position in the
    // list.
    for (const MiniGameData& data : controller->_miniGames) {
      if (data.miniGame.Get()->miniGameType == MiniGameType::Flight) flightRoot = data.MiniGameGo.Get();
      if (data.miniGame.Get()->miniGameType == MiniGameType::Ragdoll) seatingRoot = data.MiniGameGo.Get();
    }
    seating = seatingRoot->GetComponent<RagdollMiniGame>();
    // The completion names the game that was left. AirPort means the seating game has just
    // started, so the home button is raised at once; the return completes with Ragdoll and raises
    // nothing, which keeps this from looping. A flight raises no completion and is therefore not
    // left this way.
    leaveAtStart = MiniGameController::OnMiniGameComplete.Add(run.world().CurrentOwner(), [](MiniGameType from) {
      if (from == MiniGameType::AirPort) HomeButtonElement::OnHomeButtonClicked.Raise();
    });
    run.sim().Step();
    // Held only once the level is up. From here on scaled time stands still, so a wait in the
    // switch that depended on it would not end and the tests would fail.
    TimeScaleArbiter::Hold("test");
    run.sim().Step();
  }

  /// Subscribes `log` to every signal of the switch, timed from now.
  void Listen(SwitchLog& log) {
    // The zero point for the logged times and for RunTo, whose argument is counted from here and
    // not from the previous call. A test therefore calls Listen right before its request.
    start = Now();
    engine::World& w = run.world();
    // The helper is copied into each callback while the log is held by reference, so the log must
    // live as long as signals can be raised.
    const auto at = [this] { return Now() - start; };
    connections.push_back(MiniGameController::RagdollPanelEnabled.Add(
        w.CurrentOwner(), [&log, at](bool on) { log.ragdollPanel.emplace_back(at(), on); }));
    connections.push_back(MiniGameController::FlightPanelEnabled.Add(
        w.CurrentOwner(), [&log, at](bool on) { log.flightPanel.emplace_back(at(), on); }));
    connections.push_back(MiniGameController::OnMiniGameComplete.Add(w.CurrentOwner(), [&log, at](MiniGameType t) {
      log.completed.emplace_back(at(), t);
      // Sampled inside the callback, because the fade has moved on by the time a test looks at it.
      log.coveredAtComplete.push_back(FadeCovered());
    }));
    connections.push_back(
        MiniGameController::FlightGameStarted.Add(w.CurrentOwner(), [&log, at] { log.flightStarted.push_back(at()); }));
    connections.push_back(MiniGameController::AirportGameStarted.Add(
        w.CurrentOwner(), [&log, at] { log.airportStarted.push_back(at()); }));
    // Other stages are dropped, so only drives by plane are logged.
    connections.push_back(QuestPropagation::PassengerDrivenPropagation.Add([&log, at](MissionStageType stage) {
      if (stage == MissionStageType::AirPlaneMiniGame) log.driven.push_back(at());
    }));
    connections.push_back(RagdollMiniGame::RagdollMiniGameEndingPropagation.Add(
        w.CurrentOwner(), [&log, at] { log.ending.push_back(at()); }));
    connections.push_back(QorAnalyticsController::ReportSent.Add(
        w.CurrentOwner(), [&log](const std::string& name, std::optional<float>, const AnalyticsParameters& p) {
          // Every analytics report passes through this signal, and only the switch reports are
          // kept.
          if (name != "SwitchedMiniGame") return;
          const auto it = p.find("MiniGameType");
          log.switched.push_back(it != p.end() && it->second.is_string() ? it->second.get<std::string>() : "?");
        }));
  }

  [[nodiscard]] double Now() { return run.world().Time().unscaledTime; }
  /// Runs frames until `seconds` of real time have passed since Listen.
  void RunTo(double seconds) {
    while (Now() - start < seconds) run.sim().Step();
  }
  // Gates without a building record are passed over, and an unknown id gives null.
  [[nodiscard]] GateController* Gate(const std::string& id) {
    for (GateController* gate : run.world().FindObjectsOfType<GateController>(true))
      if (const BuildingInformation* info = gate->GetBuildingInformation(); info != nullptr && info->Id() == id)
        return gate;
    return nullptr;
  }
  // Shown holds from the request on, while covered is asserted only once the fade has closed. Near
  // the end the order turns round: the cover is lifted first, and the fade is gone some time
  // later.
  [[nodiscard]] static bool FadeShown() { return CrossfadeBehaviour::Instance()->IsShown(); }
  [[nodiscard]] static bool FadeCovered() { return CrossfadeBehaviour::Instance()->IsCovered(); }

  static constexpr float AirportBlend = 0.75f;

  // Must stay ahead of run, which is constructed from it and has to be destroyed before it.
  test::TempFolder install;
  test::LevelRun run;
  engine::Camera* camera = nullptr;
  engine::CameraBrain* brain = nullptr;
  MiniGameController* controller = nullptr;
  PlayerController* player = nullptr;
  engine::GameObject* flightRoot = nullptr;
  engine::GameObject* seatingRoot = nullptr;
  RagdollMiniGame* seating = nullptr;
  double start = 0;
  // Declared after run, so the subscriptions are destroyed before the world whose signals they
  // listen to.
  std::vector<ScopedConnection> connections;
  ScopedConnection leaveAtStart;
};

TEST(MiniGameControllerTest, TheSeatingGameInThePlaneSwitchesBehindTheFadeOnRealTime) {
  SwitchingRun s;
  // Guards the premise of the test: with scaled time at a standstill, whatever moves below moves
  // on real time.
  ASSERT_EQ(s.run.world().Time().timeScale, 0.0f);
  PopupManager* popups = Nav::Popup();
  // A popup is brought up first so that the request has something to close.
  popups->Register(GameContentTypes::SettingsPopup, NavigationType::Queue);
  ASSERT_TRUE(s.run.sim().RunUntil([&] { return popups->ActiveView() != nullptr; }, 2));
  PlayerMovementController* movement = s.player->GetPlayerMovementController();
  // Kept for comparison after the return. It must be above zero, or the freeze to zero below would
  // prove nothing.
  const float runSpeed = movement->Speed();
  ASSERT_GT(runSpeed, 0.0f);
  InterstitialManager* pacing = InterstitialManager::Instance();
  SwitchLog log;
  s.Listen(log);

  // The request: the airport side freezes at once.
  s.controller->SwitchMiniGame(MiniGameType::Ragdoll, VehicleEnvironment::Plane, "a1.gate.1");
  // No frame has run since the request, so the checks from here to the next RunTo cover what the
  // call does by itself.
  EXPECT_TRUE(SwitchingRun::FadeShown());
  EXPECT_EQ(movement->Speed(), 0.0f);
  EXPECT_TRUE(s.player->IsBusyForPet);
  EXPECT_FALSE(s.player->IsMovementEnabled());
  EXPECT_TRUE(pacing->IsPaused());
  EXPECT_EQ(popups->ActiveView(), nullptr) << "the popup closed at once";
  EXPECT_FALSE(InGamePanel::Instance()->ElementsShown());
  // With no blend time the change of camera at the swap is a cut.
  EXPECT_EQ(s.brain->DefaultBlend(), 0.0f);
  // The time is exactly 0.0 because the clock does not advance within a frame, so the signal came
  // from inside the call.
  EXPECT_EQ(log.flightStarted, std::vector<double>{0.0}) << "played in the plane";
  EXPECT_TRUE(log.flightPanel.empty());
  EXPECT_EQ(log.switched, std::vector<std::string>{"Ragdoll"});
  EXPECT_EQ(s.controller->currentMiniGameType, MiniGameType::AirPort);

  // Until the swap the airport is still the game shown.
  s.RunTo(0.95);
  // The checks at 0.95 s and 1.02 s enclose the swap at 1 s: the cover is closed before it, and
  // the root, the camera and the current type change together after it.
  EXPECT_TRUE(SwitchingRun::FadeCovered());
  EXPECT_FALSE(s.seatingRoot->ActiveSelf());
  EXPECT_TRUE(s.camera->IsOrthographic());
  s.RunTo(1.02);
  EXPECT_TRUE(s.seatingRoot->ActiveSelf());
  EXPECT_FALSE(s.camera->IsOrthographic());
  EXPECT_EQ(s.controller->currentMiniGameType, MiniGameType::Ragdoll);
  // The gate is remembered at the swap, as it is needed again when the return restarts it.
  EXPECT_EQ(s.run.world().FindObjectOfType<AirportMiniGame>()->LastUsedLandingGateId, "a1.gate.1");
  EXPECT_TRUE(log.ragdollPanel.empty());
  EXPECT_TRUE(log.driven.empty()) << "the game has not started yet";

  // 2 s: the panel, the fade's end and the game's start together. Left at once, its end asks for
  // the airport in the plane.
  s.RunTo(2.02);
  // One chain runs here within the same moment: the entry completes, leaveAtStart raises the home
  // button, the game ends and asks for the airport. That is why a switch is under way again
  // although the entry is over.
  ASSERT_EQ(log.ragdollPanel.size(), 1u);
  EXPECT_EQ(log.ragdollPanel[0].second, true);
  EXPECT_NEAR(log.ragdollPanel[0].first, 2.0, 0.02);
  ASSERT_EQ(log.driven.size(), 1u);
  EXPECT_NEAR(log.driven[0], 2.0, 0.02);
  EXPECT_EQ(s.seating->CurrentVehicleEnvironment(), VehicleEnvironment::Plane);
  ASSERT_EQ(log.completed.size(), 1u);
  EXPECT_EQ(log.completed[0].second, MiniGameType::AirPort) << "the type shown when the entry was asked for";
  // The cover is lifted before the completion is raised, so listeners act on a visible screen.
  EXPECT_FALSE(log.coveredAtComplete[0]) << "the fade has ended";
  EXPECT_TRUE(s.player->IsMovementEnabled()) << "the return gives the player back";
  EXPECT_TRUE(s.controller->IsSwitching()) << "the return is under way";

  // The return's swap, 1 s later: the airport side restored.
  s.RunTo(3.02);
  // The return was asked for at about 2 s, so its swap falls at about 3 s.
  EXPECT_FALSE(s.seatingRoot->ActiveSelf());
  EXPECT_TRUE(s.camera->IsOrthographic());
  EXPECT_EQ(movement->Speed(), runSpeed);
  EXPECT_FALSE(s.player->IsBusyForPet);
  EXPECT_FALSE(pacing->IsPaused());
  EXPECT_TRUE(InGamePanel::Instance()->ElementsShown());
  EXPECT_EQ(s.controller->currentMiniGameType, MiniGameType::AirPort);
  // The blend is still zero after the swap and comes back only with the end of the return, so the
  // cut to the airport's camera is not blended either.
  EXPECT_EQ(s.brain->DefaultBlend(), 0.0f);

  // And its end, 2 s after it was asked for.
  s.RunTo(4.02);
  ASSERT_EQ(log.ragdollPanel.size(), 2u);
  EXPECT_EQ(log.ragdollPanel[1].second, false);
  // The tolerance is twice that of the entry, since two waits of 2 s follow each other and each
  // can end up to a frame late.
  EXPECT_NEAR(log.ragdollPanel[1].first, 4.0, 0.04);
  ASSERT_EQ(log.completed.size(), 2u);
  EXPECT_EQ(log.completed[1].second, MiniGameType::Ragdoll);
  EXPECT_EQ(s.brain->DefaultBlend(), SwitchingRun::AirportBlend);
  EXPECT_FALSE(s.controller->IsSwitching());
  s.RunTo(4.5);
  // The switch is over at about 4 s, but the fade needs a little longer to disappear.
  EXPECT_FALSE(SwitchingRun::FadeShown());
  EXPECT_EQ(log.switched, std::vector<std::string>{"Ragdoll"}) << "a return reports no switch";
  EXPECT_EQ(s.run.world().Time().timeScale, 0.0f);
}

TEST(MiniGameControllerTest, WhereTheSeatingGameIsPlayedDecidesItsSignalsAndTheGateRestarted) {
  const struct {
    const char* name;
    VehicleEnvironment asked;
    VehicleEnvironment played;
    // Counts the signal sent with the request. It follows the vehicle asked for, so None gives 0
    // here although the game is then played in the plane.
    std::size_t flightStarts;
    std::size_t driven;
    // Follows the vehicle played in: both cases that end up in the plane restart the gate, and the
    // bus does not.
    bool gateRestarted;
  } cases[] = {
      {"plane", VehicleEnvironment::Plane, VehicleEnvironment::Plane, 1, 1, true},
      {"none plays in the plane", VehicleEnvironment::None, VehicleEnvironment::Plane, 0, 1, true},
      {"bus", VehicleEnvironment::Bus, VehicleEnvironment::Bus, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a run of its own, because a finished round trip leaves changed gates and a
    // changed vehicle behind.
    SwitchingRun s;
    GateController* entered = s.Gate("a1.gate.1");
    GateController* other = s.Gate("a1.gate.2");
    ASSERT_NE(entered, nullptr);
    ASSERT_NE(other, nullptr);
    // Both gates are made busy first, since a restart shows only as this flag being cleared. The
    // second gate is the control.
    entered->IsGateBusy = true;
    other->IsGateBusy = true;
    SwitchLog log;
    s.Listen(log);
    s.controller->SwitchMiniGame(MiniGameType::Ragdoll, c.asked, "a1.gate.1");
    // Covers the 2 s of the entry and the 2 s of the return, with half a second to spare.
    s.RunTo(4.5);
    EXPECT_EQ(s.seating->CurrentVehicleEnvironment(), c.played);
    EXPECT_EQ(log.flightStarted.size(), c.flightStarts);
    EXPECT_TRUE(log.flightPanel.empty());
    EXPECT_EQ(log.driven.size(), c.driven);
    EXPECT_EQ(log.completed.size(), 2u);
    EXPECT_EQ(!entered->IsGateBusy, c.gateRestarted);
    EXPECT_TRUE(other->IsGateBusy) << "no other gate restarts";
  }
}

TEST(MiniGameControllerTest, TheSeatingGameShowsTheVehiclesEnvironmentAndCameraUntilItsEnd) {
  for (const VehicleEnvironment vehicle : {VehicleEnvironment::Plane, VehicleEnvironment::Bus}) {
    SCOPED_TRACE(std::string(ToString(vehicle)));
    SwitchingRun s;
    engine::World& w = s.run.world();
    // The level's two vehicles' environments (hidden) and cameras, and a seat label of the bus.
    VehicleEnvironmentManager* environments[2] = {s.seating->_planeEnvironment.Get(), s.seating->_busEnvironment.Get()};
    // Uses the same order as the environments, plane at 0 and bus at 1, so one index picks both
    // and 1 - played is the other vehicle.
    engine::VirtualCamera* cameras[2] = {s.seating->_planeCam.Get(), s.seating->_busCam.Get()};
    for (int i = 0; i < 2; ++i) {
      ASSERT_NE(environments[i], nullptr);
      ASSERT_NE(cameras[i], nullptr);
      EXPECT_FALSE(environments[i]->GetGameObject().ActiveSelf());
    }
    ASSERT_FALSE(s.seating->_seatBubbles.empty());
    engine::GameObject& label = *s.seating->_seatBubbles.front().Get();
    EXPECT_FALSE(label.ActiveSelf());
    const int played = vehicle == VehicleEnvironment::Plane ? 0 : 1;
    // Recorded in the ending callback, because the same end hides the environment and lowers the
    // camera before RunTo returns. The starting values would fail the checks if the signal did not
    // come.
    bool shownAtEnd = false;
    int priorityAtEnd = -1;
    ScopedConnection ending = RagdollMiniGame::RagdollMiniGameEndingPropagation.Add(w.CurrentOwner(), [&] {
      shownAtEnd = environments[played]->GetGameObject().ActiveSelf();
      priorityAtEnd = cameras[played]->Priority();
    });
    SwitchLog log;
    s.Listen(log);
    s.controller->SwitchMiniGame(MiniGameType::Ragdoll, vehicle, "a1.gate.1");
    // Just after the start and the immediate end at 2 s, and well before the return's swap at 3 s.
    s.RunTo(2.1);
    EXPECT_TRUE(shownAtEnd);
    EXPECT_EQ(priorityAtEnd, RagdollMiniGame::PlayingCameraPriority);
    // The game still names the environment it was played in, even though that is hidden by now.
    EXPECT_EQ(s.seating->CurrentActiveEnvironment(), environments[played]);
    EXPECT_FALSE(environments[played]->GetGameObject().ActiveSelf()) << "hidden by the end";
    EXPECT_EQ(cameras[played]->Priority(), 0);
    EXPECT_FALSE(environments[1 - played]->GetGameObject().ActiveSelf());
    EXPECT_EQ(label.ActiveSelf(), vehicle == VehicleEnvironment::Bus) << "the seat labels are the bus's";
  }
}

TEST(MiniGameControllerTest, AReturnWithEveryBuildingOpenGainsExactlyOneLevelAndOneProgressStep) {
  const struct {
    const char* name;
    MiniGameType game;
    bool allOpen;
    std::int32_t gained;
  } cases[] = {
      {"seating, every building open", MiniGameType::Ragdoll, true, 1},
      {"seating, one building closed", MiniGameType::Ragdoll, false, 0},
      {"flight, every building open", MiniGameType::Flight, true, 1},
      {"flight, one building closed", MiniGameType::Flight, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The flight cases run with the management mini-game switched off by the remote settings; the
    // seating cases pass no settings.
    SwitchingRun s(c.game == MiniGameType::Flight ? R"({"managementMinigameEnabled":false})" : "");
    // Set once the level is in play, so that its loading cannot change the count afterwards. With
    // 12 buildings in total the open cases get 12 and gain a level, while the closed ones get 11
    // and gain nothing.
    BuildingControllerBase::ActivatedBuildingCount = BuildingControllerBase::TotalBuildingCount - (c.allOpen ? 0 : 1);
    // Both values are read before the request, so the checks compare differences and do not depend
    // on where the level starts.
    const std::int32_t level = PlayerData::Instance().PlayerLevel();
    const int progress = QorGmPlayerProgress::_progressLevel();
    SwitchLog log;
    s.Listen(log);
    if (c.game == MiniGameType::Flight)
      s.controller->SwitchMiniGame(MiniGameType::Flight, "a1.gate.1");
    else
      s.controller->SwitchMiniGame(MiniGameType::Ragdoll, VehicleEnvironment::Plane, "a1.gate.1");
    // The flight flies until its landing asks for the airport: asked for here once the entry is over.
    if (c.game == MiniGameType::Flight) {
      // A request made during a switch is ignored, so the return has to wait until the entry is
      // over.
      ASSERT_TRUE(s.run.sim().RunUntil([&] { return !s.controller->IsSwitching(); }, 6));
      s.controller->SwitchMiniGame(MiniGameType::AirPort, "");
    }
    // The seating game is left as soon as it can be; the return is over 2 s later.
    ASSERT_TRUE(s.run.sim().RunUntil([&] { return s.Now() - s.start > 2.5 && !s.controller->IsSwitching(); }, 6));
    EXPECT_EQ(s.controller->currentMiniGameType, MiniGameType::AirPort);
    EXPECT_EQ(PlayerData::Instance().PlayerLevel(), level + c.gained);
    // The progress step has to move together with the level, by the same amount.
    EXPECT_EQ(QorGmPlayerProgress::_progressLevel(), progress + c.gained);
  }
}

TEST(MiniGameControllerTest, TheFlightShowsItsRootFromTheSwapAndItsLandingReturnsThroughTheFlightForm) {
  SwitchingRun s(R"({"managementMinigameEnabled":false})");
  GateController* gate = s.Gate("a1.gate.1");
  // Made busy so that the restart after the flight can be seen.
  gate->IsGateBusy = true;
  // Two outside floors, one of them hidden before the flight.
  AirportMiniGame* airport = s.run.world().FindObjectOfType<AirportMiniGame>();
  engine::GameObject& plaza = s.run.world().CreateGameObject("Plaza", &airport->GetTransform());
  engine::GameObject& apron = s.run.world().CreateGameObject("Apron", &airport->GetTransform());
  // Hidden beforehand to show that the return does not restore the earlier state: it shows each
  // floor in the list, this one included.
  apron.SetActive(false);
  // Replaces the level's own list, so the flight works on these two floors alone.
  airport->_outsideFloors = {&plaza, &apron};
  SwitchLog log;
  s.Listen(log);
  s.controller->SwitchMiniGame(MiniGameType::Flight, "a1.gate.1");
  // The flight's panel comes on with the request itself, unlike that of the seating game, which
  // waits until the switch ends at 2 s.
  EXPECT_EQ(log.flightPanel, (std::vector<std::pair<double, bool>>{{0.0, true}}));
  EXPECT_EQ(log.flightStarted, std::vector<double>{0.0});
  EXPECT_EQ(log.switched, std::vector<std::string>{"Flight"});
  EXPECT_TRUE(s.player->IsMovementEnabled()) << "the flight form leaves the player's control alone";
  s.RunTo(1.02);
  EXPECT_TRUE(s.flightRoot->ActiveSelf());
  EXPECT_FALSE(s.camera->IsOrthographic());
  EXPECT_EQ(s.controller->currentMiniGameType, MiniGameType::Flight);
  EXPECT_FALSE(plaza.ActiveSelf()) << "the flight hides the outside floors";
  EXPECT_FALSE(apron.ActiveSelf());
  s.RunTo(2.1);
  // Still the one entry from the request, so the end of the switch does not turn the panel off.
  EXPECT_EQ(log.flightPanel.size(), 1u) << "the plane flies on once the switch is over";
  // The landing's end asks for the airport in the flight form.
  s.controller->SwitchMiniGame(MiniGameType::AirPort, "");
  // Without a vehicle the request takes the flight form, which turns the panel off and reports the
  // airport's start inside the call, before the swap.
  ASSERT_EQ(log.flightPanel.size(), 2u);
  EXPECT_EQ(log.flightPanel[1].second, false);
  EXPECT_EQ(log.airportStarted.size(), 1u);
  // The return was asked for at about 2.1 s, so its swap is due at about 3.1 s and its end at
  // about 4.1 s. The later check at 4.7 s also leaves time for the fade to go.
  s.RunTo(3.2);
  EXPECT_FALSE(s.flightRoot->ActiveSelf());
  EXPECT_TRUE(s.camera->IsOrthographic());
  EXPECT_FALSE(gate->IsGateBusy) << "back from the flight, the gate boards again";
  EXPECT_TRUE(plaza.ActiveSelf()) << "and shows them all again";
  EXPECT_TRUE(apron.ActiveSelf());
  s.RunTo(4.7);
  EXPECT_FALSE(SwitchingRun::FadeShown());
  EXPECT_EQ(s.brain->DefaultBlend(), SwitchingRun::AirportBlend);
  EXPECT_TRUE(log.ragdollPanel.empty());
  // This is also why leaveAtStart did not interfere and the test could ask for the return itself.
  EXPECT_TRUE(log.completed.empty()) << "the flight form raises no completion";
}

TEST(MiniGameControllerTest, ARequestWhileASwitchIsUnderWayIsIgnoredWithOneLogLine) {
  SwitchingRun s;
  SwitchLog log;
  s.Listen(log);
  s.controller->SwitchMiniGame(MiniGameType::Ragdoll, VehicleEnvironment::Plane, "a1.gate.1");
  // The two extra requests fall on either side of the swap at 1 s, at 0.5 s and 1.5 s, and use
  // both forms of the call, so neither the phase nor the form lets one through.
  s.RunTo(0.5);
  s.controller->SwitchMiniGame(MiniGameType::Flight, "a1.gate.2");
  s.RunTo(1.5);
  s.controller->SwitchMiniGame(MiniGameType::AirPort, VehicleEnvironment::Plane, "");
  // The text looked for names the switch under way and not the game asked for, so both refused
  // requests match it.
  int ignored = 0;
  for (const std::string& line : s.run.world().GetLog().CapturedTexts(engine::LogType::Info))
    if (line.find("was asked for while the switch to Ragdoll is under way; it is ignored") != std::string::npos)
      ++ignored;
  EXPECT_EQ(ignored, 2);
  // The one start comes from the accepted plane request. The refused flight would have raised a
  // second one and switched on its panel.
  EXPECT_EQ(log.flightStarted.size(), 1u);
  EXPECT_TRUE(log.flightPanel.empty());
  EXPECT_EQ(log.switched, std::vector<std::string>{"Ragdoll"});
  s.RunTo(4.5);
  // The refused request named the second gate, which must not have replaced the remembered one.
  EXPECT_EQ(s.run.world().FindObjectOfType<AirportMiniGame>()->LastUsedLandingGateId, "a1.gate.1");
  ASSERT_EQ(log.completed.size(), 2u) << "one entry and one return";
  ASSERT_EQ(log.ragdollPanel.size(), 2u);
  EXPECT_FALSE(s.controller->IsSwitching());
  EXPECT_EQ(s.controller->currentMiniGameType, MiniGameType::AirPort);
}

TEST(MiniGameControllerTest, AReturnToTheAirportWhileTheAirportIsShownEndsTheFade) {
  SwitchingRun s;
  SwitchLog log;
  s.Listen(log);
  // Nothing has to be swapped here, yet the fade still closes and has to be opened again, or the
  // screen would stay covered.
  s.controller->SwitchMiniGame(MiniGameType::AirPort, VehicleEnvironment::None, "");
  s.RunTo(1.9);
  // At 1.9 s the cover is still closed, so this request takes the same 2 s as a real switch.
  EXPECT_TRUE(SwitchingRun::FadeCovered());
  EXPECT_TRUE(s.controller->IsSwitching());
  s.RunTo(2.02);
  EXPECT_FALSE(s.controller->IsSwitching());
  s.RunTo(2.5);
  EXPECT_FALSE(SwitchingRun::FadeShown());
  // With no game left there is nothing to complete, so a listener that acts on completions is not
  // called.
  EXPECT_TRUE(log.completed.empty());
  EXPECT_TRUE(log.ragdollPanel.empty());
}

TEST(MiniGameControllerTest, TheHomeButtonEndsTheSeatingGameOnlyWhileItsRootIsShown) {
  SwitchingRun s;
  SwitchLog log;
  s.Listen(log);
  HomeButtonElement::OnHomeButtonClicked.Raise();
  EXPECT_TRUE(log.ending.empty()) << "the seating root is hidden";
  // Shown by hand, without a switch, which proves that the button looks at the root and not at the
  // current type, still AirPort here.
  s.seatingRoot->SetActive(true);
  HomeButtonElement::OnHomeButtonClicked.Raise();
  // No frame runs in this test after the setup, so the ending is raised directly by the button's
  // signal.
  EXPECT_EQ(log.ending.size(), 1u);
  EXPECT_TRUE(s.controller->IsSwitching()) << "its end asks for the airport";
  s.seatingRoot->SetActive(false);
  HomeButtonElement::OnHomeButtonClicked.Raise();
  // Still the one ending from before, as the root is hidden again.
  EXPECT_EQ(log.ending.size(), 1u);
}

TEST(MiniGameControllerTest, EachSetOfTheOverFlightFlagIsUndoneFiveSecondsOfRealTimeLater) {
  SwitchingRun s;
  SwitchLog log;
  s.Listen(log);
  // The sets fall at 0 s, 3 s and 5.5 s. Each starts its own countdown of 5 s and does not extend
  // an earlier one, so the resets are due at 5 s, 8 s and 10.5 s.
  s.controller->SetIsOverFlight(true);
  s.RunTo(3);
  s.controller->SetIsOverFlight(true);
  s.RunTo(4.9);
  EXPECT_TRUE(s.controller->IsOverFlight());
  s.RunTo(5.1);
  // The second set was only 2 s old when the reset at 5 s cleared the flag.
  EXPECT_FALSE(s.controller->IsOverFlight()) << "the first set's reset, though set again in between";
  s.RunTo(5.5);
  // Set while the countdown from 3 s is still running. That one ends at 8 s, so this set lasts 2.5
  // s instead of 5 s.
  s.controller->SetIsOverFlight(true);
  s.RunTo(7.9);
  EXPECT_TRUE(s.controller->IsOverFlight());
  s.RunTo(8.1);
  EXPECT_FALSE(s.controller->IsOverFlight()) << "the second set's reset clears the third set too";
}

}  // namespace
}  // namespace airport
