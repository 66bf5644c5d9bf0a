// The stage pipeline: hands served passengers from one stage manager to the next.
#pragma once

#include <cstdint>
#include <vector>

#include "airport/stages/StageType.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "foundation/singletons/SingletonBehaviour.h"

namespace airport {

class BuildingControllerBase;
class BuildingManager;
class PassengerController;

/// What a hand-over after a stage draws: r in [0, 100], both ends included; a roll exactly on a
/// bound diverts nowhere.
enum class Diversion : std::int32_t { None = 0, Restaurant, VendingMachine, FreeShop, ClothingStore };

/// The managers are those active below the pipeline when it is created, in hierarchy order; the
/// first manager of a stage is used. Restaurants, stores and vending machines join the draw when
/// they exist; until then every draw declines and the passenger goes on to the next stage.
class PipelineManager final : public SingletonBehaviour<PipelineManager> {
  ENGINE_COMPONENT(PipelineManager, "PipelineManager")

 public:
  /// The share of opened buildings passed the threshold and the next airport may open.
  engine::Event<> NextAirportUnlocked;

  /// Hands a served passenger on; the caller has seen a free standing slot at the next stage.
  void TransferPassengerToNextStage(PassengerController& passenger);
  /// The manager of the stage after the passenger's; null when there is none.
  [[nodiscard]] BuildingManager* GetPassengerNextStage(const PassengerController& passenger) const;
  [[nodiscard]] BuildingManager* FirstManagerOf(StageType stage) const;
  /// The percentage of counted buildings that are open (0 when none counts); raises
  /// NextAirportUnlocked when it is strictly above the threshold and new airports are on.
  float CalculateAirportUnlockedPercentage();
  /// Exactly, in integers: opened x 100 > threshold x total (never with no counted building).
  [[nodiscard]] static bool IsAboveThreshold(std::int32_t opened, std::int32_t total, std::int32_t thresholdPercent);
  /// The diversion of a hand-over after `stage` for the roll `r`.
  [[nodiscard]] static Diversion DiversionFor(StageType stage, float r);
  [[nodiscard]] static StageType NextStage(StageType stage);

  [[nodiscard]] const std::vector<engine::Handle<BuildingManager>>& BuildingManagers() const { return _buildingManagers; }
  [[nodiscard]] const std::vector<engine::Handle<BuildingControllerBase>>& BuildingControllerBases() const {
    return _buildingControllerBases;
  }

  void Start() override;

 protected:
  void OnAwake() override;

 private:
  /// The draw of a hand-over; true when the passenger was diverted.
  bool TryHandleCustomers(StageType currentStage, PassengerController& passenger);

  std::vector<engine::Handle<BuildingManager>> _buildingManagers;
  std::vector<engine::Handle<BuildingControllerBase>> _buildingControllerBases;
};

}  // namespace airport
