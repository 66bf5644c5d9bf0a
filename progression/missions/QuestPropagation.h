// The mission signals gameplay raises; the active mission counts what it waits for.
#pragma once

#include <cstdint>

#include "airport/buildings/BuildingType.h"
#include "economy/restaurants/RestaurantTypes.h"
#include "economy/upgrades/UpgradeType.h"
#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"
#include "playerdata/records/EmployeeType.h"
#include "progression/missions/MissionStageType.h"

namespace airport {

/// Raise a signal only when it has subscribers (Raise checks nothing itself: test HasSubscribers()).
struct QuestPropagation {
  /// A building of that type and mission stage was opened.
  static inline engine::Event<BuildingType, MissionStageType> BuildingActivatedPropagation;
  /// One passenger or customer was served by a building of that type.
  static inline engine::Event<BuildingType> PassengerProgressPropagation;
  /// A cash desk took a customer's money, or a kitchen let a fed customer go.
  static inline engine::Event<MissionStageType, BuildingType> PassengerProgressCashKitchenDeskPropagation;
  /// A member of staff of that role was hired.
  static inline engine::Event<EmployeeType> HiredEmployeePropagation;
  /// A level of the upgrade track of that type was bought for that mission stage.
  static inline engine::Event<MissionStageType, UpgradeType> UpgradeEmployeePropagation;
  /// A restaurant table was cleaned.
  static inline engine::Event<MissionStageType> CleanedTablePropagation;
  /// A delivery of boxes into a restaurant's stock of that product has been stocked.
  static inline engine::Event<ProductType> RestaurantInventoryPropagation;
  /// A fatigued member of staff was woken.
  static inline engine::Event<> EmployeeWeakUpPropagation;
  /// The ticket balance grew by that many tickets.
  static inline engine::Event<std::int32_t> TicketCollectedPropagation;
  /// Passengers were driven in a mini-game of that stage (the seating game in the plane when it starts).
  static inline engine::Event<MissionStageType> PassengerDrivenPropagation;
  /// A tutorial-step mission completed and moved `PlayerData.TutorialStep` on: the main tutorial
  /// plays the new step.
  static inline engine::Event<> PlayTutorialStepPropagation;
  /// A seating-game passenger took a seat of that mission stage.
  static inline engine::Event<MissionStageType> RagdollPassengerPropagation;
  /// A VIP passenger boarded a shuttle.
  static inline engine::Event<> ShuttlePassengerPropagation;

  /// Drops every subscriber (a new run in the same process).
  static void ResetStatics() {
    BuildingActivatedPropagation.Clear();
    PassengerProgressPropagation.Clear();
    PassengerProgressCashKitchenDeskPropagation.Clear();
    HiredEmployeePropagation.Clear();
    UpgradeEmployeePropagation.Clear();
    CleanedTablePropagation.Clear();
    RestaurantInventoryPropagation.Clear();
    EmployeeWeakUpPropagation.Clear();
    TicketCollectedPropagation.Clear();
    PassengerDrivenPropagation.Clear();
    PlayTutorialStepPropagation.Clear();
    RagdollPassengerPropagation.Clear();
    ShuttlePassengerPropagation.Clear();
  }

  ENGINE_STATIC_RESET(QuestPropagation, ResetStatics);
};

}  // namespace airport
