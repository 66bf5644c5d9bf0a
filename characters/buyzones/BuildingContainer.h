// The buy zone of a building: standing in it pays the price step by step, and the building opens
// when the last step's tickets land.
#pragma once

#include <cstdint>

#include "characters/buyzones/ActivationZoneBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "engine/routine/RoutineRunner.h"

namespace airport {

class BuildingControllerBase;
class BuildingInformation;
class BuildingUIElement;
class CharacterControllerBase;

/// On the building's object, with the building, its record and its label. The buy zone
/// (`_closedActivationZoneBehaviour`; the building's closed activation zone when the content names
/// none) completes its countdown: payment starts, one step per step time (1 / price scaled seconds,
/// never two in a frame), each paying up to the multiplier (1, 2, 3 or 6 by price) times the ticket
/// value through CollectibleManager::SpendTicket. A press pauses it; leaving stops it; an empty
/// balance or a shut spend gate stalls it until the player leaves and enters again. What was paid
/// stays paid. The label follows each step's landing tickets, and the first landing ticket of the
/// last step opens the building.
class BuildingContainer final : public engine::Component {
  ENGINE_COMPONENT(BuildingContainer, "BuildingContainer")

 public:
  /// A payment has started (the sound starts).
  static inline engine::StaticEvent<> OnTicketSpent;
  /// A payment has stopped (the sound stops).
  static inline engine::StaticEvent<> OnTicketSpentComplete;
  /// The price is paid and the building opens (up to once per ticket of the last step).
  static inline engine::StaticEvent<> OnBuildingActivated;
  /// The building's area is unlocked; once per building.
  static inline engine::StaticEvent<BuildingControllerBase&> OnAreaUnlocked;
  /// This building opened (once per ticket of the last step).
  engine::Event<> BuildingActivationSucceededPropagation;

  /// The haptic pattern of a payment: the medium impact every this many seconds.
  static constexpr float kSpendHapticInterval = 0.3f;
  /// The unlocked-area sprite's fall, and its wait before it goes (real time).
  static constexpr float kSpriteFall = 1.0f;
  static constexpr float kSpriteWait = 1.0f;

  /// The step multiplier for a full price: 6 from 400, 3 from 200, 2 from 100, else 1.
  [[nodiscard]] static std::int32_t MultiplierFor(std::int32_t price);

  /// Handler of the zone's completed countdown: starts the payment routine.
  void StartSpendTicketRoutine();
  /// Handler of the zone's exit, also run when the building opens: stops a payment (the haptic
  /// pattern and the sound with it). Nothing when no payment ran since the last stop.
  void StopSpendTicketRoutine(CharacterControllerBase* character);
  /// Opens the building (run by each landing ticket of the last step; the building opens once).
  void ActivateBuilding();
  /// The one-time area-unlock effect.
  void CheckUnlockedSpriteMovement();
  /// Pays the whole remaining price in one payment and opens the building, without the zone (the
  /// tests and tools that buy outright), raising BuildingActivationSucceededPropagation once.
  /// False, and nothing changed, when already open or when the price cannot be paid.
  bool TryBuy();

  [[nodiscard]] BuildingControllerBase* Building() const;
  [[nodiscard]] BuildingControllerBase* GetBuildingControllerBase() const { return Building(); }
  [[nodiscard]] BuildingInformation* GetBuildingInformation() const;
  [[nodiscard]] ActivationZoneBehaviour* ClosedActivationZoneBehaviour() const {
    return _closedActivationZoneBehaviour.Get();
  }
  /// A payment routine has run since the last stop (it may have stalled).
  [[nodiscard]] bool IsPaying() const { return !_activationRoutine.IsNone(); }
  [[nodiscard]] bool IsSpendingTicket() const { return _spendingTicket; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<ActivationZoneBehaviour> _closedActivationZoneBehaviour;

  static void ResetStatics() {
    OnTicketSpent.Clear();
    OnTicketSpentComplete.Clear();
    OnBuildingActivated.Clear();
    OnAreaUnlocked.Clear();
  }

 private:
  friend struct BuildingContainerSteps;
  /// The payment loop goes on: price left, tickets left, the spend gate open.
  [[nodiscard]] bool PaymentGoesOn() const;
  /// Pays one step; false when nothing could be paid (the purchase stalls).
  bool PayStep(std::int32_t multiplier, float stepTime);
  void UpdateLabel(std::int32_t remain);
  void EndSpending();

  engine::Handle<BuildingControllerBase> _building;
  engine::Handle<BuildingInformation> _information;
  engine::Handle<BuildingUIElement> _buildingUIElement;
  engine::RoutineId _activationRoutine;
  bool _spendingTicket = false;
  bool _unlocked = false;
  engine::ScopedConnection _zoneActivated;
  engine::ScopedConnection _zoneExit;

 public:
  ENGINE_STATIC_RESET(BuildingContainer, ResetStatics);
};

}  // namespace airport
