/*
 * Runs the main tutorial as a chain of steps whose number is saved in PlayerData. PlayTutorial
 * sets up the saved step: its zones, pointer, hand and the event that ends it. The handler of that
 * event disconnects itself and calls IncreaseTutorialStep, which saves the next number and calls
 * PlayTutorial again. Start enters the same way, so a restarted game resumes at its step, and a
 * step whose goal is already met passes on at once. The last step destroys the component.
 */
#include "progression/tutorials/MainTutorialManager.h"

#include <array>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/buildings/GateController.h"
#include "airport/generation/PassengerGenerator.h"
#include "airport/stages/PipelineManager.h"
#include "airport/travel/ZoneChangeTrigger.h"
#include "characters/buyzones/BuildingContainer.h"
#include "characters/tickets/AutoSaveManager.h"
#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "characters/tickets/CollectibleManager.h"
#include "characters/tickets/TicketStackBehaviour.h"
#include "economy/pilots/PilotManager.h"
#include "economy/records/BuildingInformation.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "minigames/switching/MiniGameController.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "playerdata/stats/PlayerStats.h"
#include "progression/missions/QuestPropagation.h"
#include "progression/tutorials/TutorialController.h"
#include "ui/camera/CameraManager.h"

namespace airport {

namespace {

constexpr float kCameraShot = 1.0f;

void StartPassengers() {
  if (PassengerGenerator* generator = PassengerGenerator::Instance()) generator->StartGeneration();
}

// Bought: in the saved state, or opened in this run.
bool IsBought(const BuildingContainer& container) {
  const BuildingInformation* info = container.GetBuildingInformation();
  const BuildingControllerBase* building = container.Building();
  return (info != nullptr && info->IsAvailable) || (building != nullptr && building->IsActivated);
}

}  // namespace

// Copies the scene references but no subscriptions or progress; the ticket pile is left out
// because Awake finds it among the copy's own children. A new reference field has to be added both
// here and in VisitFields.
MainTutorialManager::MainTutorialManager(const MainTutorialManager& other)
    : TutorialManagerBase(other),
      _tutorialMoneyTransform(other._tutorialMoneyTransform),
      _firstCheckInCircle(other._firstCheckInCircle),
      _firstCheckIn(other._firstCheckIn),
      _firstWaitingArea(other._firstWaitingArea),
      _firstSecurity(other._firstSecurity),
      _secondWaitingArea(other._secondWaitingArea),
      _firstGate(other._firstGate),
      _afterCheckInZones(other._afterCheckInZones),
      _afterFirstWaitingAreaZones(other._afterFirstWaitingAreaZones),
      _afterSecurityZones(other._afterSecurityZones),
      _afterSecondWaitingAreaZones(other._afterSecondWaitingAreaZones),
      _afterGateZones(other._afterGateZones),
      _altAfterCheckInZones(other._altAfterCheckInZones),
      _altAfterFirstWaitingAreaZones(other._altAfterFirstWaitingAreaZones),
      _altAfterSecurityZones(other._altAfterSecurityZones),
      _altAfterSecondWaitingAreaZones(other._altAfterSecondWaitingAreaZones),
      _altAfterGateZones(other._altAfterGateZones),
      _zoneChangeTriggers(other._zoneChangeTriggers) {}

BuildingContainer* MainTutorialManager::CurrentBuilding() const { return _currentBuilding.Get(); }
BuildingContainer* MainTutorialManager::TutorialBuilding() const { return _tutorialBuilding.Get(); }
CollectibleBulkBehaviour* MainTutorialManager::TutorialTicketBulk() const { return _tutorialTicketBulk.Get(); }

void MainTutorialManager::VisitFields(engine::FieldVisitor& v) {
  TutorialManagerBase::VisitFields(v);
  engine::Field(v, "_tutorialMoneyTransform", _tutorialMoneyTransform);
  engine::Field(v, "_firstCheckInCircle", _firstCheckInCircle);
  engine::Field(v, "_firstCheckIn", _firstCheckIn);
  engine::Field(v, "_firstWaitingArea", _firstWaitingArea);
  engine::Field(v, "_firstSecurity", _firstSecurity);
  engine::Field(v, "_secondWaitingArea", _secondWaitingArea);
  engine::Field(v, "_firstGate", _firstGate);
  engine::Field(v, "_afterCheckInZones", _afterCheckInZones);
  engine::Field(v, "_afterFirstWaitingAreaZones", _afterFirstWaitingAreaZones);
  engine::Field(v, "_afterSecurityZones", _afterSecurityZones);
  engine::Field(v, "_afterSecondWaitingAreaZones", _afterSecondWaitingAreaZones);
  engine::Field(v, "_afterGateZones", _afterGateZones);
  engine::Field(v, "_altAfterCheckInZones", _altAfterCheckInZones);
  engine::Field(v, "_altAfterFirstWaitingAreaZones", _altAfterFirstWaitingAreaZones);
  engine::Field(v, "_altAfterSecurityZones", _altAfterSecurityZones);
  engine::Field(v, "_altAfterSecondWaitingAreaZones", _altAfterSecondWaitingAreaZones);
  engine::Field(v, "_altAfterGateZones", _altAfterGateZones);
  engine::Field(v, "_zoneChangeTriggers", _zoneChangeTriggers);
}

void MainTutorialManager::Awake() {
  TutorialManagerBase::Awake();
  _tutorialTicketBulk = GetGameObject().GetComponentInChildren<CollectibleBulkBehaviour>(true);
}

void MainTutorialManager::OnEnable() {
  TutorialManagerBase::OnEnable();
  _playStep = QuestPropagation::PlayTutorialStepPropagation.Add(*this, [this] { PlayTutorialStepPropagation(); });
}

void MainTutorialManager::OnDisable() {
  TutorialManagerBase::OnDisable();
  // The running step may be any of them, so each subscription is dropped. Delayed calls are not
  // cancelled here; they hold a handle and do nothing once the component is gone.
  _flightGame.Disconnect();
  _pilotFlight.Disconnect();
  _firstTicket.Disconnect();
  _collecting.Disconnect();
  _buildingOpened.Disconnect();
  _pilotDoor.Disconnect();
  _playStep.Disconnect();
}

void MainTutorialManager::Start() {
  TutorialManagerBase::Start();
  // Hiding has to come before PlayTutorial, which reveals again the zones that the saved step has
  // already reached.
  if (PlayerData::Instance().TutorialStep() <= GingerStep) {
    HideZones();
    if (!_zoneChangeTriggers.empty())
      if (ZoneChangeTrigger* pad = _zoneChangeTriggers.front().Get()) pad->GetGameObject().SetActive(false);
  }
  PlayTutorial();
}

void MainTutorialManager::PlayTutorialStepPropagation() {
  const TutorialController* hands = TutorialController::Instance();
  // A hand on screen means that the step is already being shown, so the request is dropped instead
  // of setting it up twice. Without a controller the step is played.
  if (hands != nullptr && hands->ActiveTutorial()) return;
  PlayTutorial();
}

void MainTutorialManager::IncreaseTutorialStep() {
  // During a quest tutorial the saved step stands still: a goal that is reached neither advances
  // it nor replays it.
  if (IsQuestTutorialActive) return;
  PlayerData& data = PlayerData::Instance();
  // Saved first, because PlayTutorial switches on the saved number. The calls nest when goals are
  // already met: from step 3 with the cost covered and the building bought, step 5 is set up
  // before the first call returns.
  data.SetTutorialStep(data.TutorialStep() + 1);
  PlayTutorial();
}

void MainTutorialManager::PlayTutorial() {
  PlayerData& data = PlayerData::Instance();
  switch (data.TutorialStep()) {
    case 0:
      FillTutorialPile();
      // Written directly rather than through IncreaseTutorialStep, which would not advance during
      // a quest tutorial.
      data.SetTutorialStep(1);
      PlayTutorial();
      break;
    case 1: {
      Point(_tutorialMoneyTransform.Get(), kDefaultOffset);
      _firstTicket = TicketStackBehaviour::TicketAnimationEnded.Add(*this, [this] { OnTicketAnimationEnded(); });
      if (IsQuestTutorialActive) {
        PlayHand(TutorialType::Drag, "Drag To Move");
      } else {
        // The delayed hand does not hold up the step: the ticket subscription above is already
        // active while the delay runs.
        engine::TweenSystem::Of(GetWorld())
            .DelayedCall(kDragHandDelay, [self = engine::Handle<MainTutorialManager>(this)] {
              if (self.Get() != nullptr) PlayHand(TutorialType::Drag, "Drag To Move");
            });
      }
      break;
    }
    case 2:
      BuildingTutorial(_firstCheckIn.Get());
      PlayHand(TutorialType::Hold, "Stand On & Release To Build");
      break;
    // From here to FirstGateStep the steps go in pairs: one waits until the tickets cover a
    // building, the next until that building is opened. Both steps of a pair reveal the same
    // zones, since a restarted game may begin at either.
    case 3:
      PlayHand(TutorialType::Hold, "Stand On To Operate");
      Point(_firstCheckInCircle.Get(), kCircleOffset);
      RevealZones(1);
      CollectTicketTutorial(_firstWaitingArea.Get());
      break;
    case 4:
      RevealZones(1);
      BuildingTutorial(_firstWaitingArea.Get());
      break;
    case 5:
      RevealZones(2);
      CollectTicketTutorial(_firstSecurity.Get());
      break;
    case 6:
      RevealZones(2);
      BuildingTutorial(_firstSecurity.Get());
      break;
    case 7:
      RevealZones(3);
      CollectTicketTutorial(_secondWaitingArea.Get());
      break;
    case 8:
      RevealZones(3);
      BuildingTutorial(_secondWaitingArea.Get());
      break;
    case 9:
      RevealZones(4);
      CollectTicketTutorial(_firstGate.Get());
      break;
    case FirstGateStep:
      RevealZones(4);
      BuildingTutorial(_firstGate.Get());
      break;
    case GingerStep:
      RevealZones(5);
      // The door is listened for from now on, not from the delayed event below, so one that opens
      // during the delay is noticed.
      _pilotDoor =
          GateController::PilotDoorOpened.Add(*this, [this](GateController& gate) { OnPilotDoorOpened(gate); });
      engine::TweenSystem::Of(GetWorld())
          .DelayedCall(kGateCompletedDelay, [self = engine::Handle<MainTutorialManager>(this)] {
            if (self.Get() != nullptr) FirstGateBuildingTutorialCompletedPropagation.Raise();
          });
      break;
    case PilotDoorStep:
      // A flight can begin through the minigame or through a pilot; whichever comes first ends the
      // step, and the handler drops both subscriptions.
      _flightGame = MiniGameController::FlightGameStarted.Add(*this, [this] { OnFlightStarted(); });
      _pilotFlight = PilotManager::PilotStartedFlight.Add(*this, [this] { OnFlightStarted(); });
      break;
    case MaxTutorialStep:
      DisableIndicators(VerticalIndicator.Get(), HorizontalIndicator.Get());
      data.SetFirstFlightComplete(true);
      if (PipelineManager* pipeline = PipelineManager::Instance()) (void)pipeline->CalculateAirportUnlockedPercentage();
      // Destroying comes last, after the flag and the percentage. A finished game reaches this
      // case straight from Start, so the component removes itself on each later load.
      GetWorld().Destroy(*this);
      break;
    default: break;
  }
}

void MainTutorialManager::Point(engine::GameObject* target, float offsetY) {
  // The indicators keep their previous state, and the step goes on waiting for its event without a
  // pointer.
  if (target == nullptr) {
    GetWorld().GetLog().Warning("MainTutorialManager '" + GetGameObject().Name() + "': a step's target is not set");
    return;
  }
  EnableIndicators(&target->GetTransform(), VerticalIndicator.Get(), HorizontalIndicator.Get(), offsetY);
}

void MainTutorialManager::PlayHand(TutorialType type, const char* caption) {
  // The hand is only a hint: without a TutorialController the step still runs and ends on its own
  // event.
  if (TutorialController* hands = TutorialController::Instance()) hands->Play(type, {}, caption, true, 1.0f);
}

void MainTutorialManager::FillTutorialPile() {
  // Once the level's piles have restored their saved pieces: a pile restored full is not refilled.
  engine::TweenSystem::Of(GetWorld()).DelayedCall(kFillDelay, [self = engine::Handle<MainTutorialManager>(this)] {
    const MainTutorialManager* tutorial = self.Get();
    CollectibleBulkBehaviour* pile = tutorial != nullptr ? tutorial->_tutorialTicketBulk.Get() : nullptr;
    CollectibleManager* collect = CollectibleManager::Instance();
    if (pile == nullptr || collect == nullptr || !PlayerStats::HasStat("IsTutorialTicketsCollected")) return;
    // Neither a player who has collected the tutorial tickets nor a pile that still holds pieces
    // gets new ones.
    if (PlayerData::Instance().IsTutorialTicketsCollected() || pile->CurrentCollectibleCount() > 0) return;
    for (int i = 0; i < kTutorialPieces; ++i) collect->SpawnCollectible(pile);
    // Saved once after the loop, so the save holds the full set of pieces rather than a part of
    // it.
    pile->AutoSave();
  });
}

void MainTutorialManager::OnTicketAnimationEnded() {
  // Only the first finished ticket animation counts; later ones must not advance further steps.
  _firstTicket.Disconnect();
  IncreaseTutorialStep();
}

void MainTutorialManager::HideZones() {
  // Goes through the normal lists in both onboarding variants; the choice between normal and
  // alternative is made only in RevealZones.
  for (const BuildingList* list : {&_afterCheckInZones, &_afterFirstWaitingAreaZones, &_afterSecurityZones,
                                   &_afterSecondWaitingAreaZones, &_afterGateZones})
    for (const auto& h : *list)
      // A building already open keeps its look (hiding would put its lock sprite over it).
      if (BuildingControllerBase* building = h.Get(); building != nullptr && !building->IsActivated)
        building->ToggleActivationElements(false);
}

void MainTutorialManager::RevealZones(int count) {
  const bool alternative = GameConfig::AlternativeOnboarding().Value();
  const std::array<const BuildingList*, 5> normal{&_afterCheckInZones, &_afterFirstWaitingAreaZones,
                                                  &_afterSecurityZones, &_afterSecondWaitingAreaZones,
                                                  &_afterGateZones};
  const std::array<const BuildingList*, 5> alt{&_altAfterCheckInZones, &_altAfterFirstWaitingAreaZones,
                                               &_altAfterSecurityZones, &_altAfterSecondWaitingAreaZones,
                                               &_altAfterGateZones};
  // The reveal is cumulative: a count of 3 opens the lists after check-in, first waiting area and
  // security. A restarted game thus gets the earlier zones back too. The second condition keeps
  // the index inside the arrays.
  for (int i = 0; i < count && i < 5; ++i) {
    for (const auto& h : *(alternative ? alt : normal)[static_cast<std::size_t>(i)]) {
      BuildingControllerBase* building = h.Get();
      // Buildings that are not in use or sit under an inactive object are left as they are.
      if (building != nullptr && building->IsInUse && building->GetGameObject().ActiveInHierarchy())
        building->ToggleActivationElements(true);
    }
  }
}

void MainTutorialManager::BuildingTutorial(BuildingContainer* container) {
  if (container == nullptr) {
    GetWorld().GetLog().Error("MainTutorialManager '" + GetGameObject().Name() + "': a step's building is not set");
    return;
  }
  // An owned building raises no further opening to wait for, so the step passes on at once.
  // Passengers are started here as well, because OnBuildingOpened will not run for it.
  if (IsBought(*container)) {
    IncreaseTutorialStep();
    StartPassengers();
    return;
  }
  _currentBuilding = container;
  Point(&container->GetGameObject(), kDefaultOffset);
  // During a quest tutorial the pointer is shown but the camera is not moved.
  if (!IsQuestTutorialActive)
    if (CameraManager* camera = CameraManager::Instance())
      camera->SetTutorialVCamTarget(&container->GetTransform(), kCameraShot, true);
  // Subscribed on this container's own event, so opening some other building does not end the
  // step.
  _buildingOpened = container->BuildingActivationSucceededPropagation.Add(*this, [this] { OnBuildingOpened(); });
}

void MainTutorialManager::OnBuildingOpened() {
  // Disconnecting and hiding the indicators must come before IncreaseTutorialStep: that call may
  // already set up the next building step, and doing either afterwards would remove its new
  // subscription or pointer.
  _buildingOpened.Disconnect();
  DisableIndicators(VerticalIndicator.Get(), HorizontalIndicator.Get());
  IncreaseTutorialStep();
  StartPassengers();
}

void MainTutorialManager::CollectTicketTutorial(BuildingContainer* container) {
  if (container == nullptr) {
    GetWorld().GetLog().Error("MainTutorialManager '" + GetGameObject().Name() + "': a step's building is not set");
    return;
  }
  _tutorialBuilding = container;
  // The goal is the remaining cost: with 50 left to pay, 30 collected tickets keep waiting and 50
  // are enough. A building without information counts as covered, so the tutorial cannot get stuck
  // on it.
  const auto covered = [container] {
    const BuildingInformation* info = container->GetBuildingInformation();
    return info == nullptr || AutoSaveManager::CollectedTicketAmount() >= info->RemainCost();
  };
  if (covered()) {
    IncreaseTutorialStep();
    return;
  }
  // The callback keeps a handle because the building may be gone when a ticket lands; in that case
  // the step advances instead of waiting forever.
  engine::Handle<BuildingContainer> building(container);
  _collecting = TicketStackBehaviour::TicketAnimationEnded.Add(*this, [this, building] {
    const BuildingInformation* info = building.Get() != nullptr ? building.Get()->GetBuildingInformation() : nullptr;
    // Checked again after each ticket animation, since the remaining cost and the collected amount
    // can both have changed.
    if (info != nullptr && AutoSaveManager::CollectedTicketAmount() < info->RemainCost()) return;
    // Dropped before advancing, because a later collecting step reached from that call stores its
    // own subscription in the same field.
    _collecting.Disconnect();
    IncreaseTutorialStep();
  });
}

void MainTutorialManager::OnPilotDoorOpened(GateController& gate) {
  _pilotDoor.Disconnect();
  // A gate without a door object still advances the step, just without pointer and camera. The
  // pointer set here stays on through the next step until OnFlightStarted hides it.
  if (engine::GameObject* entrance = gate.PilotDoor()) {
    Point(entrance, kDefaultOffset);
    if (CameraManager* camera = CameraManager::Instance())
      camera->SetTutorialVCamTarget(&entrance->GetTransform(), kCameraShot, false);
  }
  IncreaseTutorialStep();
}

void MainTutorialManager::OnFlightStarted() {
  DisableIndicators(VerticalIndicator.Get(), HorizontalIndicator.Get());
  _flightGame.Disconnect();
  _pilotFlight.Disconnect();
  // Must stay the last statement: the step it leads to can destroy this component.
  IncreaseTutorialStep();
}

}  // namespace airport
