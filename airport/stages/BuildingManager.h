// Stage managers: the standing slots, waiting seats and building queues of one passenger stage.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "airport/stages/IndexVector3Pair.h"
#include "airport/stages/StageOwner.h"
#include "airport/stages/StageType.h"
#include "airport/stages/StandingAreaManager.h"
#include "airport/stages/WaitingAreaManager.h"
#include "characters/passengers/PassengerController.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace airport {

class BuildingControllerBase;

/// Registration gives a passenger a standing slot (its patience starts); a waiting routine moves
/// one standing passenger to a free seat every 0.1 s; a queue routine puts the earliest waiting or
/// standing passenger into the queue of a building whose back slot is free, after a short random
/// real-time wait. The building list of the queue routine is rebuilt every five passes, so a
/// building bought in play receives passengers within five passes.
class BuildingManager : public engine::Component, public StageOwner {
 public:
  [[nodiscard]] StageType OwnedStageType() const override { return _stageType; }
  [[nodiscard]] StageType GetStageType() const { return _stageType; }

  /// Hands a passenger to the stage.
  virtual void RegisterPassenger(PassengerController& passenger) = 0;
  /// Lets the passenger go (also when its patience runs out).
  virtual void RemovePassenger(PassengerController& passenger);
  /// Stops the routines and deactivates the manager; subscribed to the level's disposal.
  virtual void Dispose();
  [[nodiscard]] bool IsTherePlaceInStandingArea() const;
  /// Gives the passenger the first free standing slot and walks it there; none when there is none.
  std::optional<IndexVector3Pair> SetAvailablePoint(PassengerController& passenger);
  /// Puts the passenger into the building's queue when its back slot takes it.
  void RegisterToAnyQueue(BuildingControllerBase& building, PassengerController& passenger);

  [[nodiscard]] const std::vector<engine::Handle<BuildingControllerBase>>& StageBuildingControllers() const {
    return _stageBuildingControllers;
  }
  [[nodiscard]] WaitingAreaManager* GetWaitingAreaManager() const { return _waitingAreaManager.Get(); }
  [[nodiscard]] StandingAreaManager* GetStandingAreaManager() const { return _standingAreaManager.Get(); }
  /// The passengers held, in the order they were given a standing slot.
  [[nodiscard]] std::vector<PassengerController*> TotalStagePassengers() const;
  [[nodiscard]] bool Holds(const PassengerController& passenger) const;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  StageType _stageType = StageType::None;
  engine::Handle<WaitingAreaManager> _waitingAreaManager;
  engine::Handle<StandingAreaManager> _standingAreaManager;

 protected:
  BuildingManager() = default;
  BuildingManager(const BuildingManager& other);

  /// The queue routine's choices, which differ by stage.
  [[nodiscard]] virtual bool PassesBuildingFilter(const BuildingControllerBase& building) const = 0;
  [[nodiscard]] virtual bool PassesExtraBuildingTest(const BuildingControllerBase& building) const;
  [[nodiscard]] virtual std::size_t ChooseCandidate(std::size_t candidateCount);
  [[nodiscard]] virtual std::pair<float, float> EnqueueWaitRange() const { return {0.5f, 1.0f}; }
  /// A manager without waiting seats (a restaurant) does not look for them.
  [[nodiscard]] virtual bool UsesWaitingArea() const { return true; }
  /// The pause between two passes.
  [[nodiscard]] virtual engine::TimedWait PassPause() const { return engine::WaitForSeconds(0.1); }

  [[nodiscard]] const std::string& StandingRoutineKey() const { return _checkAvailablePlaceInStandingAreaRoutineKey; }

 private:
  struct StagePassenger {
    engine::Handle<PassengerController> passenger;
    engine::ScopedConnection patience;
  };
  static engine::Routine WaitingRoutine(engine::Handle<BuildingManager> self);
  static engine::Routine QueueRoutine(engine::Handle<BuildingManager> self);
  [[nodiscard]] std::vector<engine::Handle<BuildingControllerBase>> FilteredBuildings() const;
  [[nodiscard]] std::vector<PassengerController*> QueueCandidates() const;

  std::vector<StagePassenger> _totalStagePassengers;
  std::vector<engine::Handle<BuildingControllerBase>> _stageBuildingControllers;
  std::string _checkAvailablePlaceInWaitingAreaRoutineKey;
  std::string _checkAvailablePlaceInQueueRoutineKey;
  std::string _checkAvailablePlaceInStandingAreaRoutineKey;
  engine::ScopedConnection _levelDisposed;
};

/// The first stage: a passenger with no free standing slot goes back to the pool and generation
/// pauses until a slot frees (polled every second).
class CheckInManager final : public BuildingManager {
  ENGINE_COMPONENT(CheckInManager, "CheckInManager")

 public:
  void RegisterPassenger(PassengerController& passenger) override;

 protected:
  [[nodiscard]] bool PassesBuildingFilter(const BuildingControllerBase& building) const override;
  [[nodiscard]] engine::TimedWait PassPause() const override { return engine::EndOfFrame(); }

 private:
  static engine::Routine StandingAreaPoll(engine::Handle<CheckInManager> self);
};

class SecurityManager final : public BuildingManager {
  ENGINE_COMPONENT(SecurityManager, "SecurityManager")

 public:
  void RegisterPassenger(PassengerController& passenger) override;

 protected:
  [[nodiscard]] bool PassesBuildingFilter(const BuildingControllerBase& building) const override;
};

/// Gates take passengers only while they still have some to board; with more than three
/// candidates one of the earlier half is drawn.
class GateManager final : public BuildingManager {
  ENGINE_COMPONENT(GateManager, "GateManager")

 public:
  void RegisterPassenger(PassengerController& passenger) override;

 protected:
  [[nodiscard]] bool PassesBuildingFilter(const BuildingControllerBase& building) const override;
  [[nodiscard]] bool PassesExtraBuildingTest(const BuildingControllerBase& building) const override;
  [[nodiscard]] std::size_t ChooseCandidate(std::size_t candidateCount) override;
  [[nodiscard]] std::pair<float, float> EnqueueWaitRange() const override { return {0.2f, 1.0f}; }
};

}  // namespace airport
