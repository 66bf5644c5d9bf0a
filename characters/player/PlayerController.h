// The player: the one character steered by touch, with the stacks it carries and its contact trigger.
#pragma once

#include "characters/base/CharacterControllerBase.h"
#include "characters/tickets/CollectibleType.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"

namespace airport {

class PlayerGingerController;
class PlayerMovementController;
class PlayerModelController;
class PlayerTrigger;
class TicketStackBehaviour;
class BaggageStackBehaviour;
class HamburgerBoxStackBehaviour;
class CoffeeBoxStackBehaviour;
class StoreItemStackBehaviour;

/// A drag begin runs the player (while movement is on); a drag end puts it to work when it stands
/// on a building that made itself its working building, and to idle otherwise.
class PlayerController final : public CharacterControllerBase {
  ENGINE_COMPONENT(PlayerController, "PlayerController")

 public:
  PlayerController() = default;
  PlayerController(const PlayerController& other)
      : CharacterControllerBase(other),
        FreeShopItemStackBehaviour(other.FreeShopItemStackBehaviour),
        ClothingStoreItemStackBehaviour(other.ClothingStoreItemStackBehaviour) {}

  /// The player of the running world (the level's), or null. The one found is kept while it is
  /// active in that world; only then is the world searched again.
  [[nodiscard]] static PlayerController* Find();
  static void ResetStatics() { _found = {}; }

  [[nodiscard]] PlayerMovementController* GetPlayerMovementController() const { return _movement; }
  [[nodiscard]] PlayerModelController* GetPlayerModelController() const { return _model; }
  [[nodiscard]] PlayerGingerController* GetPlayerGingerController() const { return _ginger; }
  [[nodiscard]] PlayerTrigger* GetPlayerTrigger() const { return _trigger; }
  [[nodiscard]] TicketStackBehaviour* GetTicketStackBehaviour() const { return _ticketStack; }
  [[nodiscard]] BaggageStackBehaviour* GetBaggageStackBehaviour() const { return _baggageStack; }
  [[nodiscard]] HamburgerBoxStackBehaviour* GetHamburgerBoxStackBehaviour() const { return _hamburgerBoxStack; }
  [[nodiscard]] CoffeeBoxStackBehaviour* GetCoffeeBoxStackBehaviour() const { return _coffeeBoxStack; }
  /// The goods stack of a store kind (content); null when the content names none.
  [[nodiscard]] StoreItemStackBehaviour* GetStoreItemStack(StoreType storeType) const;

  /// The player's two goods stacks, set in the content.
  engine::Handle<StoreItemStackBehaviour> FreeShopItemStackBehaviour;
  engine::Handle<StoreItemStackBehaviour> ClothingStoreItemStackBehaviour;

  /// The stray pet leaves the player alone while set.
  bool IsBusyForPet = false;

  /// In the work state on its working building.
  [[nodiscard]] bool IsWorking() const;
  [[nodiscard]] bool IsMovementEnabled() const { return _isMovementEnabled; }
  /// Off: the player goes idle and drags no longer start running (a drag end still acts).
  void ToggleMovement(bool isEnabled);
  /// The VIP drive takes the player along: control off, busy for the pet 0.1 s of real time
  /// later, the carried stacks stop swaying, and the player hides inside `targetParent` (at its
  /// origin, scale 0).
  void OnVIPMiniGameStarted(engine::Transform& targetParent);
  /// Back under the parent it had before the drive, at scale 1 and `targetDropPos`, control on,
  /// no longer busy for the pet, the stacks swaying again.
  void OnVIPMiniGameFinished(engine::Vector3 targetDropPos);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void OnDragBegin();
  void OnDragEnd();

  PlayerMovementController* _movement = nullptr;
  PlayerModelController* _model = nullptr;
  PlayerGingerController* _ginger = nullptr;
  PlayerTrigger* _trigger = nullptr;
  TicketStackBehaviour* _ticketStack = nullptr;
  BaggageStackBehaviour* _baggageStack = nullptr;
  HamburgerBoxStackBehaviour* _hamburgerBoxStack = nullptr;
  CoffeeBoxStackBehaviour* _coffeeBoxStack = nullptr;
  bool _isMovementEnabled = true;
  engine::Handle<engine::GameObject> _parentBeforeVipDrive;
  engine::Connection _dragBegin;
  engine::Connection _dragEnd;
  static inline engine::Handle<PlayerController> _found;
  ENGINE_STATIC_RESET(PlayerController, ResetStatics);
};

}  // namespace airport
