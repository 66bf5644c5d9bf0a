// The controller of every walking figure: holds its four parts and ticks its state machine each frame.
#pragma once

#include "airport/buildings/BuildingControllerBase.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace airport {

class CharacterAnimationController;
class CharacterMovementController;
class CharacterModelController;
class CharacterStateController;

/// Parts are cached when the object is created (the model part may sit on a child) and live as
/// long as the object. Its Update is the character's only tick: one StateUpdate of the current state.
class CharacterControllerBase : public engine::Component {
 public:
  [[nodiscard]] CharacterAnimationController* GetCharacterAnimationController() const { return animation_; }
  [[nodiscard]] CharacterMovementController* GetCharacterMovementController() const { return movement_; }
  [[nodiscard]] CharacterStateController* GetCharacterStateController() const { return state_; }
  [[nodiscard]] CharacterModelController* GetCharacterModelController() const { return model_; }

  /// The building the character works at (or the player operates); set by buildings.
  [[nodiscard]] BuildingControllerBase* WorkingBuilding() const { return workingBuilding_.Get(); }
  void SetWorkingBuilding(BuildingControllerBase* building) { workingBuilding_ = building; }

  /// Subclasses call the base first in each handler.
  void Awake() override;
  void OnEnable() override {}
  void OnDisable() override {}
  void Update() override;

 protected:
  CharacterControllerBase() = default;
  CharacterControllerBase(const CharacterControllerBase& other) : engine::Component(other) {}

 private:
  CharacterAnimationController* animation_ = nullptr;
  CharacterMovementController* movement_ = nullptr;
  CharacterStateController* state_ = nullptr;
  CharacterModelController* model_ = nullptr;
  engine::Handle<BuildingControllerBase> workingBuilding_;
};

}  // namespace airport
