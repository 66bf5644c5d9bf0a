// The movement part of a character; path-following kinds move through their agent instead.
#pragma once

#include "engine/core/Component.h"

namespace airport {

class CharacterControllerBase;

class CharacterMovementController : public engine::Component {
 public:
  void Awake() override {}
  /// Caches the character controller of the object; subclasses call the base first.
  void OnEnable() override;
  void OnDisable() override {}
  /// One step of movement, called by the move state while the airport is shown.
  virtual void MovementUpdate() {}

  [[nodiscard]] CharacterControllerBase* GetCharacterControllerBase() const { return _characterControllerBase; }

 protected:
  CharacterMovementController() = default;
  CharacterMovementController(const CharacterMovementController& other) : engine::Component(other) {}

  CharacterControllerBase* _characterControllerBase = nullptr;  ///< same object
};

}  // namespace airport
