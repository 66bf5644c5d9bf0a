// The main tutorial: the numbered steps that walk a new player through the first airport, from the
// first ticket pile to the first flight.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "progression/tutorials/TutorialManagerBase.h"
#include "progression/tutorials/TutorialType.h"

namespace airport {

class BuildingContainer;
class BuildingControllerBase;
class CollectibleBulkBehaviour;
class GateController;
class ZoneChangeTrigger;

/// The step is `PlayerData.TutorialStep` (0 to MaxTutorialStep), the only saved state: each
/// start plays the saved step again, so a building bought or a price covered meanwhile passes on
/// at once. In tutorial mode the manager advances its own steps; in mission mode only the mission
/// chain changes the step (and raises QuestPropagation::PlayTutorialStepPropagation to play it),
/// and the arrows stay off.
///
/// Steps: 0 fills the tutorial pile (first start) and moves on; 1 waits for the first ticket
/// picked up; 2 builds the first check-in; then collecting for and building the first waiting
/// area (3, 4), the first security lane (5, 6), the second waiting area (7, 8) and the first gate
/// (9, 10); 11 waits for a pilot door to open; 12 for the flight to start; 13 records the first
/// flight and removes the component. Each stage reveals the buy zones of its list; all of them
/// are hidden at starts up to step 11, and the first travel pad is switched off then.
class MainTutorialManager final : public TutorialManagerBase {
  ENGINE_COMPONENT(MainTutorialManager, "MainTutorialManager")

 public:
  static constexpr std::int32_t FirstGateStep = 10;
  static constexpr std::int32_t GingerStep = 11;
  static constexpr std::int32_t PilotDoorStep = 12;
  static constexpr std::int32_t MaxTutorialStep = 13;
  /// The tickets put into the tutorial pile at the first start.
  static constexpr int kTutorialPieces = 4;
  /// After the level's piles have restored their saved pieces, real seconds.
  static constexpr float kFillDelay = 0.3f;
  /// The hand's delay at step 1, and the completed signal's delay after step 11 starts (real seconds).
  static constexpr float kDragHandDelay = 1.0f;
  static constexpr float kGateCompletedDelay = 2.0f;
  static constexpr float kCircleOffset = 3.0f;

  /// Raised 2 s of real time after step 11 starts, each time it is played.
  static inline engine::StaticEvent<> FirstGateBuildingTutorialCompletedPropagation;

  MainTutorialManager() = default;
  MainTutorialManager(const MainTutorialManager& other);

  /// Plays the step in `PlayerData.TutorialStep`.
  void PlayTutorial();
  /// Tutorial mode: the next step, played at once. Nothing in mission mode.
  void IncreaseTutorialStep();
  /// The mission chain's signal: plays the current step unless a hand animation runs.
  void PlayTutorialStepPropagation();

  /// The building the player is asked to build, and the one collected for (none before).
  [[nodiscard]] BuildingContainer* CurrentBuilding() const;
  [[nodiscard]] BuildingContainer* TutorialBuilding() const;
  /// The tutorial ticket pile (found among the children when created).
  [[nodiscard]] CollectibleBulkBehaviour* TutorialTicketBulk() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

  using BuildingList = std::vector<engine::Handle<BuildingControllerBase>>;

  engine::Handle<engine::GameObject> _tutorialMoneyTransform;
  engine::Handle<engine::GameObject> _firstCheckInCircle;
  engine::Handle<BuildingContainer> _firstCheckIn;
  engine::Handle<BuildingContainer> _firstWaitingArea;
  engine::Handle<BuildingContainer> _firstSecurity;
  engine::Handle<BuildingContainer> _secondWaitingArea;
  engine::Handle<BuildingContainer> _firstGate;
  BuildingList _afterCheckInZones;
  BuildingList _afterFirstWaitingAreaZones;
  BuildingList _afterSecurityZones;
  BuildingList _afterSecondWaitingAreaZones;
  BuildingList _afterGateZones;
  BuildingList _altAfterCheckInZones;
  BuildingList _altAfterFirstWaitingAreaZones;
  BuildingList _altAfterSecurityZones;
  BuildingList _altAfterSecondWaitingAreaZones;
  BuildingList _altAfterGateZones;
  std::vector<engine::Handle<ZoneChangeTrigger>> _zoneChangeTriggers;

  static void ResetStatics() { FirstGateBuildingTutorialCompletedPropagation.Clear(); }

 private:
  /// Reveals the buy zones of the first `count` lists (normal or alternative onboarding).
  void RevealZones(int count);
  void HideZones();
  void BuildingTutorial(BuildingContainer* container);
  void CollectTicketTutorial(BuildingContainer* container);
  void OnBuildingOpened();
  void OnTicketAnimationEnded();
  void OnPilotDoorOpened(GateController& gate);
  void OnFlightStarted();
  void FillTutorialPile();
  static void PlayHand(TutorialType type, const char* caption);
  void Point(engine::GameObject* target, float offsetY);

  engine::Handle<CollectibleBulkBehaviour> _tutorialTicketBulk;
  engine::Handle<BuildingContainer> _tutorialBuilding;
  engine::Handle<BuildingContainer> _currentBuilding;

  engine::ScopedConnection _firstTicket;
  engine::ScopedConnection _collecting;
  engine::ScopedConnection _buildingOpened;
  engine::ScopedConnection _pilotDoor;
  engine::ScopedConnection _flightGame;
  engine::ScopedConnection _pilotFlight;
  engine::ScopedConnection _playStep;

  ENGINE_STATIC_RESET(MainTutorialManager, ResetStatics);
};

}  // namespace airport
